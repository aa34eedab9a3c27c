#include "signal_mapping.h"

namespace tevo {

namespace {

// A run of values that select consecutive sources.
struct Family {
    int32_t first;
    int32_t count;
    uint32_t select;  // source of the first value
    uint32_t invert;
};

// Absolute values only; the own-camera values are made absolute first.
// clang-format off
constexpr Family kFamilies[] = {
    {4, 1, 20, 0},   // GND; VCC is its inverse
    {5, 1, 20, 1},
    {10, 8, 8, 0},   // GPI 0 to 7 passed through
    {20, 8, 8, 1},
    {30, 4, 16, 0},  // front GPI 0 to 3 passed through
    {40, 4, 16, 1},
    {50, 4, 0, 0},   // the generators of camera 0 (A)
    {60, 4, 0, 1},
    {54, 4, 4, 0},   // camera 1 (B)
    {64, 4, 4, 1},
    {68, 4, 21, 0},  // camera 2 (C); its inverses lie 8 above, not 10
    {76, 4, 21, 1},
    {72, 4, 25, 0},  // camera 3 (D)
    {80, 4, 25, 1},
};
// clang-format on

constexpr int kCameras = 4;
constexpr int32_t kGenerators[kCameras] = {50, 54, 68, 72};
constexpr int32_t kInvertedGenerators[kCameras] = {60, 64, 76, 80};

}  // namespace

int32_t absoluteSource(int32_t value, int camera) {
    if (camera < 0 || camera >= kCameras) return value;
    if (value >= 0 && value <= 3) return kGenerators[camera] + value;
    if (value >= 6 && value <= 9) return kInvertedGenerators[camera] + (value - 6);
    return value;
}

std::optional<SelectorSetting> selectorSetting(int32_t value, int camera) {
    const int32_t absolute = absoluteSource(value, camera);
    for (const Family& f : kFamilies)
        if (absolute >= f.first && absolute - f.first < f.count)
            return SelectorSetting{f.select + static_cast<uint32_t>(absolute - f.first), f.invert};
    return std::nullopt;
}

std::optional<uint32_t> inputSelectIndex(int32_t source) {
    if (source >= 0 && source <= 7) return static_cast<uint32_t>(source);
    if (source >= 16 && source <= 19) return static_cast<uint32_t>(source - 8);
    return std::nullopt;
}

}  // namespace tevo

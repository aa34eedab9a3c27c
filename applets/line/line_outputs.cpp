#include "line_outputs.h"

#include <iterator>

namespace tevo::line {

namespace {

constexpr int kMaxCameras = 4;

// Camera k's signals lie at 2000 + 10k: ExSync, ExSync2 and flash at 0 to
// 2, LVAL and FVAL at 7 and 8; they select 1 + 5k on.
constexpr int32_t kCameraSignals = 2000;
constexpr uint32_t kCameraSelect = 1;
constexpr int32_t kCameraOffsets[] = {0, 1, 2, 7, 8};
// Camera k's line and frame transfer start and end lie at 2100 + 10k and
// select 33 + 4k on.
constexpr int32_t kTransferSignals = 2100;
constexpr uint32_t kTransferSelect = 33;
constexpr int32_t kTransferCount = 4;
// GPI n lies at 1001 + 10n and front GPI n right after GPI 7, as if it were
// GPI 8 + n; they select 21 + n on.
constexpr int32_t kInputSignals = 1001;
constexpr int32_t kInputCount = 12;
constexpr uint32_t kInputSelect = 21;
constexpr int32_t kStride = 10;

constexpr int32_t kCam0Exsync = 2000, kCam0Exsync2 = 2001, kCam0Flash = 2002, kCam0LineStart = 2100;

// clang-format off
constexpr int32_t kStartSources[kBoardSelectors] = {
    kCam0Flash, kCam0Exsync2, kCam0Exsync, kVcc, kVcc, kVcc, kVcc, kVcc,  // GPO 0 to 7
    kCam0Flash, kCam0Exsync2,                                             // front GPO 0 and 1
    kCam0Exsync, kCam0LineStart,                                          // analyzers
    kCam0Exsync, kCam0Flash,                                              // custom signal events
};
// clang-format on
// The two-camera designs drive GPO 4 to 6 from camera 1's flash, ExSync2
// and ExSync.
constexpr int32_t kTwoCameraStart[] = {kCam0Flash + kStride, kCam0Exsync2 + kStride, kCam0Exsync + kStride};
constexpr int kTwoCameraFirst = kGpo0 + 4;

}  // namespace

int32_t startSource(const AppletConstants& c, int selector) {
    if (selector < 0 || selector >= kBoardSelectors) return kVcc;
    if (c.cameras == 2 && selector >= kTwoCameraFirst && selector < kTwoCameraFirst + 3)
        return kTwoCameraStart[selector - kTwoCameraFirst];
    return kStartSources[selector];
}

BoardSelections startSelections(const AppletConstants& c) {
    BoardSelections selections{};
    for (int n = 0; n < kBoardSelectors; ++n) selections[static_cast<std::size_t>(n)] = {startSource(c, n), kHigh};
    return selections;
}

std::optional<SelectorSetting> outputMapping(int32_t signal, int32_t polarity, int cameras) {
    if (signal == kGnd) return SelectorSetting{0, 0};
    if (signal == kVcc) return SelectorSetting{0, 1};
    const uint32_t invert = polarity == kLow ? 1 : 0;
    const int present = cameras < kMaxCameras ? cameras : kMaxCameras;

    if (signal >= kInputSignals && signal < kInputSignals + kInputCount * kStride &&
        (signal - kInputSignals) % kStride == 0)
        return SelectorSetting{kInputSelect + static_cast<uint32_t>((signal - kInputSignals) / kStride), invert};

    if (signal >= kCameraSignals && signal < kCameraSignals + present * kStride) {
        const int32_t camera = (signal - kCameraSignals) / kStride, offset = (signal - kCameraSignals) % kStride;
        constexpr uint32_t kPerCamera = std::size(kCameraOffsets);
        for (uint32_t i = 0; i < kPerCamera; ++i)
            if (kCameraOffsets[i] == offset)
                return SelectorSetting{kCameraSelect + static_cast<uint32_t>(camera) * kPerCamera + i, invert};
        return std::nullopt;
    }

    if (signal >= kTransferSignals && signal < kTransferSignals + present * kStride) {
        const int32_t camera = (signal - kTransferSignals) / kStride, offset = (signal - kTransferSignals) % kStride;
        if (offset >= kTransferCount) return std::nullopt;
        return SelectorSetting{kTransferSelect + static_cast<uint32_t>(camera * kTransferCount + offset), invert};
    }
    return std::nullopt;
}

}  // namespace tevo::line

// The sources of the camera control signals and of the board outputs: how
// a value of a signal table reaches a selector of the trigger process.
#ifndef TEVO_SIGNAL_MAPPING_H
#define TEVO_SIGNAL_MAPPING_H

#include <cstdint>
#include <optional>

namespace tevo {

// What one selector of the design takes: the source (0 to 28) and whether
// it is inverted.
struct SelectorSetting {
    uint32_t select;
    uint32_t invert;

    bool operator==(const SelectorSetting&) const = default;
};

// A value written through camera k, made absolute: the camera's own
// generators (0 to 3, inverted 6 to 9) become the values that name camera
// k's generators; every other value stays as it is.
int32_t absoluteSource(int32_t value, int camera);

// The selector setting of a value written through camera k; none for a
// value that names no source.
std::optional<SelectorSetting> selectorSetting(int32_t value, int camera);

// The select index of a board input as the trigger inputs of both families
// take it: GPI 0 to 7 (values 0 to 7) keep their number, front GPI 0 to 3
// (values 16 to 19) follow as 8 to 11. None for any other value.
std::optional<uint32_t> inputSelectIndex(int32_t source);

}  // namespace tevo

#endif

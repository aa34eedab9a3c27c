#ifndef TEVO_DESIGNS_DESIGN_BINDING_H
#define TEVO_DESIGNS_DESIGN_BINDING_H

#include <climits>
#include <cstddef>
#include <cstdint>
#include <span>

namespace tevo {

// ---- Design parameter list -------------------------------------------------
//
// The list is written as name templates and run shapes rather than name by
// name. A template holds placeholders "{x}" (one letter) that the loops of
// its run set; "{N}" is always the trigger process (the camera count).
// A run takes the next `templates` templates and walks its loops,
// outermost first; innermost it expands those templates in order.

struct NameLoop {
    enum Kind { Cameras, Numbers, Words };
    char placeholder;
    Kind kind;
    int count = 0;                             // Numbers: 0 .. count-1
    std::span<const char* const> words = {};   // Words, in order
};

struct NameTemplate {
    const char* text;
    int typeCode = 2;     // the value type code its callers pass (FgParamTypes)
    int firstCamera = 0;  // skipped while the camera {k} is below this
    int lastCamera = INT_MAX;  // ... or above this
};

struct NameRun {
    std::span<const NameLoop> loops;
    int templates;
};

struct DesignList {
    std::span<const std::span<const NameRun>> runs;               // parts, in order
    std::span<const std::span<const NameTemplate>> templates;     // consumed in order
};

// The runs must take exactly the templates there are; checked at compile time.
constexpr std::size_t consumedTemplates(std::span<const std::span<const NameRun>> parts) {
    std::size_t n = 0;
    for (auto part : parts)
        for (const auto& run : part) n += static_cast<std::size_t>(run.templates);
    return n;
}
constexpr std::size_t providedTemplates(std::span<const std::span<const NameTemplate>> parts) {
    std::size_t n = 0;
    for (auto part : parts) n += part.size();
    return n;
}

// ---- SDK parameters, descriptions, events ---------------------------------

// The caller's buffer of a description query holds this many characters:
// the area applets' longest text is 241 characters, the line-scan ones' 880.
inline constexpr std::size_t kDescriptionBufferSize = 242;
inline constexpr std::size_t kLineDescriptionBufferSize = 881;

struct SdkParameter {
    const char* name;
    int32_t id;
};

struct ParameterText {
    const char* name;
    const char* text;
};

// A design event that serves an FG_* event of camera {k}. Besides {k} and
// {N} the templates know {M}, the monitoring group of the camera.
struct InternalEvent {
    const char* designName;
    const char* fgName;
};

// Everything the register binding of one applet needs.
struct DesignBinding {
    int cameras;
    DesignList designList;
    // The FG_* list in index order: its segments one after the other.
    std::span<const std::span<const SdkParameter>> sdkParameters;
    // A name's description is its first entry in these tables, in order.
    std::span<const std::span<const ParameterText>> descriptions;
    std::span<const InternalEvent> internalEvents;
    // {M} is "MonitoringEvents_1_" from this camera on, "MonitoringEvents_"
    // before it.
    int secondMonitoringGroupFrom;
    std::size_t descriptionBufferSize = kDescriptionBufferSize;
};

namespace designs {
extern const DesignBinding kTetraFrameMosaicBinding;
extern const DesignBinding kTetraFrameTrichromeBinding;
extern const DesignBinding kTetraFrameMonoBinding;
extern const DesignBinding kBinaFrameMosaicBinding;
extern const DesignBinding kBinaFrameTrichromeBinding;
extern const DesignBinding kBinaFrameMonoBinding;
extern const DesignBinding kUnoFrameMosaicBinding;
extern const DesignBinding kUnoFrameTrichromeBinding;
extern const DesignBinding kUnoFrameMonoBinding;
extern const DesignBinding kTetraRowTrichromeBinding;
extern const DesignBinding kTetraRowMonoBinding;
extern const DesignBinding kBinaRowTrichromeBinding;
extern const DesignBinding kBinaRowMonoBinding;
extern const DesignBinding kUnoRowTrichromeBinding;
extern const DesignBinding kUnoRowMonoBinding;
}  // namespace designs

}  // namespace tevo

#endif

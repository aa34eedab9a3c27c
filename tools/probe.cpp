// Opens one applet plug-in on the simulated board the way the host does,
// prints what it learns, every parameter of every port with its value and
// access as the plug-in answers them after start-up, and closes it again.
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "grabcore_sim.h"
#include "plugin_api.h"

namespace {

// Query codes for the plug-in's Info entry; the first two answer text, and the third returns the
// port count as the call's result.
constexpr int kInfoAppletName = 0x1050;
constexpr int kInfoVersion = 0x1060;
constexpr int kInfoPortCount = 0x1200;
// Field parameters show this many leading elements.
constexpr int kFieldShown = 4;

// Asks Info for a text answer; a nonzero result or a null text gives a placeholder carrying the
// result, so result 5 prints '(none: 5)'.
std::string infoText(const sim::PluginApi& api, int code) {
    const char* text = nullptr;
    int result = api.Info(code, 0, 0, nullptr, &text);
    if (result != 0 || !text) return "(none: " + std::to_string(result) + ")";
    return text;
}

// Returns 2 so a bad command line differs from a failed probe, which main reports as 1.
int usage() {
    std::fprintf(stderr, "usage: probe <applet name | path to plug-in library> [flags]\n");
    return 2;
}

// Formats into a 64-byte buffer; snprintf cuts longer output to 63 characters.
std::string format(const char* pattern, auto... values) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

// Names the three access codes the table knows; any other code prints as its number, so 5 prints
// '5'.
std::string accessOf(int32_t access) {
    switch (access) {
        case 1: return "RO";
        case 3: return "RW";
        case 7: return "RWC";
        default: return std::to_string(access);
    }
}

// One parameter of one port, read through the typed get as a host reads it.
class Reader {
public:
    // Binds one port of one applet object so every read made by value goes to the same handle and
    // port.
    Reader(sim::PluginApi& api, Fg_Struct_s* fg, int port) : api_(api), fg_(fg), port_(port) {}

    // Chooses the read by the record's kind, so the type passed to the typed get matches the C
    // type of the buffer it fills.
    std::string value(const RegisterInfo& r) {
        switch (r.type) {
            case RI_UINT: return number<uint32_t>(r, FG_PARAM_TYPE_UINT32, "%" PRIu32);
            case RI_INT: return number<int32_t>(r, FG_PARAM_TYPE_INT32, "%" PRId32);
            case RI_UINT64: return number<uint64_t>(r, FG_PARAM_TYPE_UINT64, "%" PRIu64);
            case RI_INT64: return number<int64_t>(r, FG_PARAM_TYPE_INT64, "%" PRId64);
            case RI_DOUBLE: return number<double>(r, FG_PARAM_TYPE_DOUBLE, "%.12g");
            case RI_ENUM: return enumeration(r);
            case RI_STRING: return text(r);
            case RI_UINT_FIELD:
                return field<FieldParameterInt_s>(r, r.value.ufield.elementCount,
                                                  [](uint32_t v) { return std::to_string(v); });
            // Signed and unsigned fields share one element struct; this case reinterprets each
            // 32-bit element, so 0xFFFFFFFF shows as -1.
            case RI_INT_FIELD:
                return field<FieldParameterInt_s>(r, r.value.ifield.elementCount,
                                                  [](uint32_t v) { return std::to_string(static_cast<int32_t>(v)); });
            case RI_DOUBLE_FIELD:
                return field<FieldParameterDouble_s>(r, r.value.dfield.elementCount,
                                                     [](double v) { return format("%.12g", v); });
            default: return "(kind " + std::to_string(r.type) + ")";
        }
    }

private:
    int get(const RegisterInfo& r, void* value, FgParamTypes type) {
        // Every read passes the record's id and the bound port; callers treat any nonzero result
        // as failure.
        return api_.Fg_getParameterWithType(fg_, r.paramId, value, port_, type);
    }
    static std::string failed(int result) { return "(error " + std::to_string(result) + ")"; }

    template <typename T>
    std::string number(const RegisterInfo& r, FgParamTypes type, const char* pattern) {
        T value{};
        const int result = get(r, &value, type);
        // A nonzero result replaces the value with '(error N)'.
        return result ? failed(result) : format(pattern, value);
    }

    // Reads the value as int32 and, where the record lists it, appends its symbol, so value 2 with
    // symbol 'ON' at the matching entry shows '2 ON'.
    std::string enumeration(const RegisterInfo& r) {
        int32_t value = 0;
        if (int result = get(r, &value, FG_PARAM_TYPE_INT32)) return failed(result);
        std::string shown = std::to_string(value);
        const auto& e = r.value.enumeration;
        // Stops at once if the value array is null and skips entries without a symbol, leaving the
        // bare number as the fallback.
        for (int32_t i = 0; i < e.entryCount && e.entryValues; ++i)
            if (e.entryValues[i] == value && e.entrySymbols && e.entrySymbols[i])
                return shown + " " + e.entrySymbols[i];
        return shown;
    }

    std::string text(const RegisterInfo& r) {
        // The plug-in writes at most 256 bytes into a caller's buffer.
        char buffer[1024] = {};
        if (int result = get(r, buffer, FG_PARAM_TYPE_STRING)) return failed(result);
        // Forces a terminator in the last byte so append never reads past the buffer.
        buffer[sizeof buffer - 1] = '\0';
        return std::string("'").append(buffer).append("'");
    }

    // The first elements of a field, each read as one element.
    template <typename Element, typename Show>
    std::string field(const RegisterInfo& r, int32_t count, Show show) {
        // The count comes from the record, not from reads, so a field of 10 shows '10 entries:',
        // four values and ' ...'.
        std::string shown = std::to_string(count) + " entries:";
        for (int32_t i = 0; i < count && i < kFieldShown; ++i) {
            Element element{};
            // The index tells the plug-in which element to fill; a FIELD_ELEMENT read writes just
            // that element's value.
            element.index = static_cast<uint32_t>(i);
            const int result = get(r, &element, FG_PARAM_TYPE_FIELD_ELEMENT);
            shown.append(" ").append(result ? failed(result) : show(element.value));
        }
        return shown + (count > kFieldShown ? " ..." : "");
    }

    sim::PluginApi& api_;
    Fg_Struct_s* fg_;
    int port_;
};

struct Line {
    std::string group, name, id, access, value;
};

// The records of a port in tree order, each with the group it stands in.
void collect(const RegisterInfo* r, const std::string& group, Reader& reader, std::vector<Line>& lines) {
    // Groups only extend the path; their children are walked in array order, null slots are
    // skipped, and only non-group records become rows.
    if (r->type == RI_GROUP) {
        // Joins names with '/', so group 'Camera' inside 'Sensor' becomes 'Sensor/Camera'; a null
        // name adds an empty segment.
        const std::string path = (group.empty() ? "" : group + "/") + (r->name ? r->name : "");
        for (int32_t i = 0; i < r->value.group.childCount; ++i)
            if (r->value.group.children && r->value.group.children[i])
                collect(r->value.group.children[i], path, reader, lines);
        return;
    }
    // A missing identifier shows as an empty name; the value is read here, so each parameter is
    // queried once, in table order.
    lines.push_back({group, r->identifier ? r->identifier : "", std::to_string(r->paramId), accessOf(r->access),
                     reader.value(*r)});
}

void printPort(sim::PluginApi& api, Fg_Struct_s* fg, int port) {
    std::printf("\nport %d\n", port);
    // A null tree means no records came back for this port, so the plug-in's last error is printed
    // instead.
    const RegisterInfo* tree = api.Fg_getParameterInfo(fg, port);
    if (!tree) {
        std::printf("  (no parameter records: last error %d)\n", api.Fg_getLastErrorNumber(fg));
        return;
    }
    // The top level is chained newest first; the table keeps the
    // catalogue's own order.
    std::vector<const RegisterInfo*> top;
    // Follows next until null, then the loop below walks the collected pointers backwards.
    for (const RegisterInfo* r = tree; r; r = r->next) top.push_back(r);
    Reader reader(api, fg, port);
    std::vector<Line> lines;
    for (auto r = top.rbegin(); r != top.rend(); ++r) collect(*r, "", reader, lines);
    Line header{"group", "parameter", "id", "access", "value"};
    // Widths start at the header lengths and grow to the widest entry; the value column comes last
    // and needs no padding.
    std::size_t widths[4] = {header.group.size(), header.name.size(), header.id.size(), header.access.size()};
    for (const Line& l : lines) {
        widths[0] = std::max(widths[0], l.group.size());
        widths[1] = std::max(widths[1], l.name.size());
        widths[2] = std::max(widths[2], l.id.size());
        widths[3] = std::max(widths[3], l.access.size());
    }
    auto print = [&](const Line& l) {
        // The id column is right-aligned and the others left-aligned, each padded to the widths
        // found above.
        std::printf("  %-*s  %-*s  %*s  %-*s  %s\n", static_cast<int>(widths[0]), l.group.c_str(),
                    static_cast<int>(widths[1]), l.name.c_str(), static_cast<int>(widths[2]), l.id.c_str(),
                    static_cast<int>(widths[3]), l.access.c_str(), l.value.c_str());
    };
    print(header);
    for (const Line& l : lines) print(l);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) return usage();
    std::string path = argv[1];
    // A bare name becomes a library path, so 'BinaFrameMono' resolves to
    // TEVO_PLUGIN_DIR/libBinaFrameMono.so; anything containing a slash is used as given.
    if (path.find('/') == std::string::npos) path = std::string(TEVO_PLUGIN_DIR) + "/lib" + path + ".so";
    // atoi turns a non-numeric argument into 0; the flags go unchanged to the applet's start-up.
    const int flags = argc == 3 ? std::atoi(argv[2]) : 0;

    sim::PluginApi api;
    // On a failed load the loader's message is printed and nothing else is queried.
    if (!api.load(path)) {
        std::fprintf(stderr, "probe: %s\n", api.error.c_str());
        return 1;
    }
    // Asked before any applet object exists; the count bounds the port loop at the end.
    const int ports = api.Info(kInfoPortCount, 0, 0, nullptr, nullptr);
    std::printf("plug-in:          %s\n", path.c_str());
    std::printf("applet name:      %s\n", infoText(api, kInfoAppletName).c_str());
    std::printf("version:          %s\n", infoText(api, kInfoVersion).c_str());
    std::printf("port count:       %d\n", ports);

    sim::AppHandle handle;
    int error = 0;
    // Success is judged by handle.applet, not by the error value, which is printed either way.
    sim::openApplet(api, handle, simhost_device(), flags, &error);
    std::printf("Std_entry:        %s (error %d)\n", handle.applet ? "applet object created" : "failed", error);
    if (!handle.applet) return 1;
    std::printf("parameters:       %d\n", api.Fg_getNrOfParameter(handle.fg()));
    std::printf("last error:       %d\n", api.Fg_getLastErrorNumber(handle.fg()));
    std::printf("host calls:       %d\n", simhost_call_count());
    for (int port = 0; port < ports; ++port) printPort(api, handle.fg(), port);
    // Frees the applet object after every port is printed; the exit status is 0 only when this
    // returns 0.
    const int freed = api.Fg_FreeGrabber(handle.fg());
    std::printf("\nFg_FreeGrabber:   %d\n", freed);
    return freed == 0 ? 0 : 1;
}

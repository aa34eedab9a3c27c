/*
 * Reads the debug-module and output-format tables of one camera process from the design's text
 * parameters, then sets the camera simulator's start state and the Bayer pattern. DesignTexts
 * builds each name from the "Device1_Process<k>_" prefix and reads its text through the host. It
 * throws FG_HOST_UNUSABLE as a bare int when a name is unknown, a read fails or a text does not
 * fit. It remembers the name it read last, so startUpStep can log where a step stopped. Each
 * reader zeroes its table's counts first and raises them only after a record is read completely.
 */
#include "start_up.h"

#include <string>
#include <string_view>

#include "host_text.h"
#include "tevo/fg_error.h"
#include "tevo/logging.h"
#include "tevo/parameter_info.h"

namespace tevo {
namespace {

// The parameter id passed as is to applet.parameters().record to find the record whose published
// maximum follows the simulator's pixel rate.
constexpr int32_t kPixelFrequency = 30106;  // FG_CAMERASIMULATOR_PIXEL_FREQUENCY

// One FG_FORMAT word the design may name for an output-format input, with the format value and bit
// depth copied into the input.
struct FormatWord {
    std::string_view word;
    int32_t format;
    int32_t bits;
};

// Searched linearly by readOutputFormats; a word not listed here ends the step. The words are
// distinct, so at most one entry matches.
constexpr FormatWord kFormatWords[] = {
    {"FG_GRAY", 3, 8},      {"FG_GRAY10", 21, 10},  {"FG_GRAY12", 22, 12},  {"FG_GRAY14", 23, 14},
    {"FG_GRAY16", 1, 16},   {"FG_COL24", 2, 8},     {"FG_COL30", 5, 10},    {"FG_COL36", 7, 12},
    {"FG_COL42", 9, 14},    {"FG_COL48", 6, 16},    {"FG_RGBX32", 408, 8},  {"FG_RGBX40", 410, 10},
    {"FG_RGBX48", 412, 12}, {"FG_RGBX56", 414, 14}, {"FG_RGBX64", 416, 16},
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The descriptive texts of one camera process, read by name through the
// host. Remembers the name read last, for the failure message.
class DesignTexts {
public:
    // The prefix is built once; for example, process 2 gives "Device1_Process2_".
    DesignTexts(const FgKxWrapper& wrapper, int process)
        : wrapper_(wrapper), process_(process), prefix_("Device1_Process" + std::to_string(process) + "_") {}

    // "Device1_Process<k>_" + middle, and the record digit when one is given.
    std::string name(std::string_view middle, int record = -1) const {
        std::string n = prefix_;
        n += middle;
        // The record is appended as one character, so only 0 to 9 give a digit; count() keeps
        // record counts to one digit. For example, name("Debug_Name", 3) on process 2 gives
        // "Device1_Process2_Debug_Name3".
        if (record >= 0) n += static_cast<char>('0' + record);
        return n;
    }

    // The text of a design parameter, read at `dmaIndex`; -2031 when the
    // host does not know the name, refuses the read or ran past the buffer.
    std::string read(const std::string& name, int dmaIndex) {
        // Set before the lookup, so a read that fails still leaves its own name for the failure
        // message.
        last_ = name;
        // An id of zero or below counts as unknown.
        const int id = wrapper_.getParameterIdByName(name.c_str());
        if (id <= 0) throw static_cast<int>(FG_HOST_UNUSABLE);
        std::string text;
        if (readHostText([&](char* buffer) {
                return wrapper_.getUnwrappedParameterWithType(id, buffer, dmaIndex, FG_PARAM_TYPE_STRING);
            }, text) != 0)
            throw static_cast<int>(FG_HOST_UNUSABLE);
        return text;
    }
    // Without a DMA index, the process number is used as the index.
    std::string read(const std::string& name) { return read(name, process_); }

    // A text that goes into a record of kRecordTextSize characters.
    std::string record(const std::string& name, int dmaIndex) {
        std::string text = read(name, dmaIndex);
        // The text must be strictly shorter than kRecordTextSize, so a text of exactly that length
        // is refused too.
        if (text.size() >= kRecordTextSize) throw static_cast<int>(FG_HOST_UNUSABLE);
        return text;
    }
    std::string record(const std::string& name) { return record(name, process_); }

    // A count of records: one decimal digit, so every record has a
    // one-character index and fits the tables.
    int count(const std::string& name) {
        const std::string text = read(name);
        // For example, "3" gives 3 and "0" gives an empty table, while "", "12" or "a" throw.
        if (text.size() != 1 || !isDigit(text[0])) throw static_cast<int>(FG_HOST_UNUSABLE);
        return text[0] - '0';
    }

    // Exactly two decimal digits.
    int twoDigits(const std::string& name) {
        const std::string text = read(name);
        if (text.size() != 2 || !isDigit(text[0]) || !isDigit(text[1])) throw static_cast<int>(FG_HOST_UNUSABLE);
        // For example, "08" gives 8 and "16" gives 16, while "8" throws.
        return 10 * (text[0] - '0') + (text[1] - '0');
    }

    // Unlike read, an unknown name is not an error here; the host's id is returned unchecked.
    int selectId(const std::string& name) const { return wrapper_.getParameterIdByName(name.c_str()); }
    // startImagePath passes this reference's address to startUpStep, so it must stay valid while
    // texts lives.
    const std::string& last() const { return last_; }

private:
    // Only a reference is held, so the wrapper must outlive this object.
    const FgKxWrapper& wrapper_;
    int process_;
    std::string prefix_;
    std::string last_;
};

void readDebugModules(DesignTexts& texts, DebugModules& table) {
    // If a record fails midway, the count stays at the records completed before it, and the partly
    // filled entry is not counted.
    table.count = 0;
    const int count = texts.count(texts.name("Debug_Entries"));
    for (int i = 0; i < count; ++i) {
        DebugModule& module = table.entries[static_cast<std::size_t>(i)];
        module.name = texts.record(texts.name("Debug_Name", i));
        const std::string type = texts.record(texts.name("Debug_Type", i));
        // Only these two type texts are accepted; any other ends the step.
        if (type == "Inject")
            module.monitor = 0;
        else if (type == "InjectMonitor")
            module.monitor = 1;
        else
            throw static_cast<int>(FG_HOST_UNUSABLE);
        module.path = texts.record(texts.name("Debug_Path", i));
        table.count = i + 1;
    }
}

void readOutputFormats(DesignTexts& texts, OutputFormatTable& table) {
    table.inputCount = 0;
    // Both counts are zeroed before any read. If the max-bits read throws, maxBits stays 0 and no
    // input is counted.
    table.maxBits = 0;
    const int count = texts.count(texts.name("OutputFormat_FG_FORMAT_NoOfInputs"));
    table.maxBits = texts.twoDigits(texts.name("OutputFormat_FG_FORMAT_MaxBits"));
    for (int i = 0; i < count; ++i) {
        OutputFormatInput& input = table.inputs[static_cast<std::size_t>(i)];
        const std::string word = texts.record(texts.name("OutputFormat_FG_FORMAT_Input", i));
        const FormatWord* known = nullptr;
        for (const FormatWord& w : kFormatWords)
            if (w.word == word) known = &w;
        if (!known) throw static_cast<int>(FG_HOST_UNUSABLE);
        input.format = known->format;
        input.bits = known->bits;
        // Every process reads its input flags at DMA index 0.
        const std::string flag = texts.record(texts.name("OutputFormat_FG_FORMAT_InputFlag", i), 0);
        // A select is taken only when the flag text begins with '1'; an empty or other flag gives
        // no select and a selectId of 0.
        input.hasSelect = !flag.empty() && flag[0] == '1';
        // The select id is found by a name built from the input index under the same prefix; the
        // id is stored without a check.
        input.selectId = input.hasSelect
                             ? texts.selectId(texts.name("OutputFormat_Convert" + std::to_string(i) +
                                                         "_VirtualTrash_EnableTrash_Value"))
                             : 0;
        table.inputCount = i + 1;
    }
}

}  // namespace

void logStartUpFailure(AppletBase& applet, int process, const char* what, const std::string* last, int error) {
    using tools::logging::logMessage;
    // Both branches log at level 4. The first also names the design text where the step stopped.
    if (last)
        logMessage(applet.getDefaultLogger(), 4, "start-up of process ", process, ": ", what, " stopped at '", *last,
                   "' with error ", error);
    else
        logMessage(applet.getDefaultLogger(), 4, "start-up of process ", process, ": ", what, " failed with error ",
                   error);
}

void startImagePath(AppletBase& applet, int process) {
    const AppletConstants& c = applet.constants();
    ProcessState& s = applet.state(process);
    // One texts object serves both steps, so last() reports the most recent read across them.
    DesignTexts texts(applet, process);
    startUpStep(applet, process, "debug modules", [&] { readDebugModules(texts, s.debug); }, &texts.last());
    // Runs even when the debug step failed, because startUpStep catches the thrown error.
    startUpStep(applet, process, "output formats", [&] { readOutputFormats(texts, s.outputFormats); }, &texts.last());

    // Set from the constants whatever the two steps gave.
    s.simulator = startState(c).simulator;
    // When the record exists, its maximum is maxPixelRate divided by 1e6; for example, 250000000
    // publishes 250.
    if (RegisterInfo* record = applet.parameters().record(process, kPixelFrequency))
        record->value.f64.max = s.simulator.maxPixelRate / 1e6;
    // Only Bayer sensors change the pattern index here.
    if (c.sensor == Sensor::Bayer) s.bayerPatternIndex = 2;
}

}  // namespace tevo

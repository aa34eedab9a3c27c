// Simulated design runtime: parses the design description text (see
// torvel.h) and serves registers, events and the parameter list.
#include "torvel_sim.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// Each load hands out a pointer to one of these as the design handle. It holds everything parse
// read from the text.
struct fpga_design {
    std::string name, designUid, bitstreamUid;
    struct Param {
        std::string name;
        int type;
        int width;
        int writable;
        // This is the rest of the param line after the access word, with leading spaces trimmed,
        // so it may contain spaces. It is empty when nothing follows.
        std::string start;
    };
    struct Register {
        std::string name;
        int id;
        int width;
        int direction;
    };
    struct Event {
        std::string name;
        // record.name is left null during parsing and is pointed at Event::name once the whole
        // text is read.
        GlivEvent record;
    };
    std::vector<Param> params;
    // These are C views whose name and start pointers point into the strings in params. They are
    // built only after params is complete, so params must not change afterwards.
    std::vector<TorvelParam> paramViews;
    std::vector<Register> registers;
    // This is keyed by event index, and a repeated index overwrites the earlier event.
    std::map<int, Event> events;
};

namespace {

std::mutex gMutex;
// This holds designs that were loaded and not yet unloaded. Unload deletes only pointers found
// here.
std::set<fpga_design*> gLive;
// While this is nonzero, both load entry points return null.
std::atomic<int> gFailLoads{0};
std::atomic<int> gEventQueries{0};
std::atomic<int> gRegisterQueries{0};
std::atomic<int> gBadUnloads{0};
// This is the name given to the last GlivLoadGlivFileWithType call, recorded even when that load
// fails. It is empty for a null name.
std::string gLastFileName;

int typeCode(const std::string& word) {
    static const std::map<std::string, int> codes = {
        {"int32", TORVEL_INT32}, {"uint32", TORVEL_UINT32}, {"int64", TORVEL_INT64},
        {"uint64", TORVEL_UINT64}, {"double", TORVEL_DOUBLE}, {"string", TORVEL_STRING},
        {"uintfield", TORVEL_UINT_FIELD}, {"intfield", TORVEL_INT_FIELD}, {"doublefield", TORVEL_DOUBLE_FIELD}};
    auto it = codes.find(word);
    // 0 marks an unknown type word, and parse rejects the line.
    return it == codes.end() ? 0 : it->second;
}

// The runtime's direction codes: 0 read-only, 2 write-only, 3 read-write;
// -1 for a word that names none.
int directionCode(const std::string& word) {
    if (word == "ro") return 0;
    if (word == "wo") return 2;
    if (word == "rw") return 3;
    return -1;
}

// Returns null on any malformed line: a design that cannot be parsed is a
// design that cannot be loaded.
fpga_design* parse(const std::string& text) {
    auto design = std::make_unique<fpga_design>();
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // The carriage return is stripped so that CRLF text parses the same as LF text.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::istringstream in(line);
        std::string kind;
        in >> kind;
        if (kind == "design") {
            in >> design->name;
        } else if (kind == "design-uid") {
            in >> design->designUid;
        } else if (kind == "bitstream-uid") {
            in >> design->bitstreamUid;
        } else if (kind == "param") {
            fpga_design::Param p;
            std::string type, access;
            // The line needs a name, a type word, a numeric width and an access word, or the whole
            // text is rejected.
            if (!(in >> p.name >> type >> p.width >> access)) return nullptr;
            p.type = typeCode(type);
            if (p.type == 0 || (access != "ro" && access != "rw")) return nullptr;
            p.writable = access == "rw";
            // Example: "param Gain double 64 rw  1.5" leaves "  1.5" here, which is trimmed to
            // "1.5" below.
            std::getline(in, p.start);
            size_t first = p.start.find_first_not_of(' ');
            p.start = first == std::string::npos ? std::string() : p.start.substr(first);
            design->params.push_back(std::move(p));
        } else if (kind == "register") {
            fpga_design::Register r;
            std::string direction;
            if (!(in >> r.name >> r.id >> r.width >> direction)) return nullptr;
            r.direction = directionCode(direction);
            // Any direction word other than ro, wo or rw rejects the text.
            if (r.direction < 0) return nullptr;
            design->registers.push_back(std::move(r));
        } else if (kind == "event") {
            int index = 0, eventKind = 0;
            std::string name;
            // Negative indices are rejected. Words after the kind are ignored.
            if (!(in >> index >> name >> eventKind) || index < 0) return nullptr;
            design->events[index].name = name;
            design->events[index].record = GlivEvent{index, nullptr, 0, eventKind};
        } else {
            // An unknown keyword rejects the whole text. The unique_ptr frees the partial design
            // on this and every other null return.
            return nullptr;
        }
    }
    // A text without a "design" line is rejected even when everything else parsed.
    if (design->name.empty()) return nullptr;
    for (auto& [index, event] : design->events) event.record.name = event.name.c_str();
    // The views follow file order, and torvelSimParameter indexes them from 0.
    for (const auto& p : design->params)
        design->paramViews.push_back(TorvelParam{p.name.c_str(), p.type, p.width, p.writable, p.start.c_str()});
    return design.release();
}

// Null passes through untracked, so a failed parse leaves gLive unchanged.
fpga_design* track(fpga_design* design) {
    if (design) {
        std::lock_guard<std::mutex> lock(gMutex);
        gLive.insert(design);
    }
    return design;
}

// This searches by register id, not by position, and returns the first match when ids repeat.
const fpga_design::Register* findRegister(fpga_design* design, int id) {
    if (!design) return nullptr;
    for (const auto& r : design->registers)
        if (r.id == id) return &r;
    return nullptr;
}

}  // namespace

extern "C" {

fpga_design* GlivLoadDesignFromBuffer(const void* data, unsigned int size, int) {
    // Exactly size bytes are copied, so the buffer need not end in a NUL. The third argument is
    // ignored.
    if (gFailLoads || !data) return nullptr;
    return track(parse(std::string(static_cast<const char*>(data), size)));
}

fpga_design* GlivLoadGlivFileWithType(const char* fileName, int designType, int) {
    {
        std::lock_guard<std::mutex> lock(gMutex);
        gLastFileName = fileName ? fileName : "";
    }
    // Any design type other than 1879 makes the load fail. The file name is already recorded at
    // this point.
    if (gFailLoads || !fileName || designType != 1879) return nullptr;
    std::ifstream file(fileName, std::ios::binary);
    if (!file) return nullptr;
    std::ostringstream text;
    // The whole file is read into memory and parsed as one text.
    text << file.rdbuf();
    return track(parse(text.str()));
}

void GlivUnloadGlivFile(fpga_design* design) {
    if (!design) return;
    {
        std::lock_guard<std::mutex> lock(gMutex);
        // A pointer that is not live, whether already unloaded or never loaded, is counted and not
        // deleted.
        if (!gLive.erase(design)) {
            ++gBadUnloads;
            return;
        }
    }
    // The delete runs after the lock is released, once the design has left gLive.
    delete design;
}

int GlivGetNrOfRegister(fpga_design* design) {
    ++gRegisterQueries;
    return design ? static_cast<int>(design->registers.size()) : 0;
}

const char* GlivGetRegisterName(fpga_design* design, int number) {
    ++gRegisterQueries;
    // Register numbers are 1-based: 1 through the count. 0 gives null.
    if (!design || number < 1 || number > static_cast<int>(design->registers.size())) return nullptr;
    return design->registers[number - 1].name.c_str();
}

int GlivGetRegisterByName(fpga_design* design, const char* name) {
    ++gRegisterQueries;
    if (!design || !name) return -1;
    for (const auto& r : design->registers)
        if (r.name == name) return r.id;
    return -1;
}

int GlivGetRegisterBitRange(fpga_design* design, int registerId) {
    const auto* r = findRegister(design, registerId);
    // An unknown id has width 0.
    return r ? r->width : 0;
}

int GlivGetRegisterDirection(fpga_design* design, int registerId) {
    const auto* r = findRegister(design, registerId);
    // An unknown id gives -1, the same value directionCode uses for a word that names no
    // direction.
    return r ? r->direction : -1;
}

const GlivEvent* GlivGetEvent(fpga_design* design, int index) {
    ++gEventQueries;
    if (!design) return nullptr;
    auto it = design->events.find(index);
    // The pointer points into the design and stays usable until that design is unloaded.
    return it == design->events.end() ? nullptr : &it->second.record;
}

const char* torvelSimDesignName(fpga_design* design) { return design ? design->name.c_str() : nullptr; }
const char* torvelSimDesignUid(fpga_design* design) { return design ? design->designUid.c_str() : nullptr; }
const char* torvelSimBitstreamUid(fpga_design* design) { return design ? design->bitstreamUid.c_str() : nullptr; }

int torvelSimParameterCount(fpga_design* design) {
    return design ? static_cast<int>(design->paramViews.size()) : 0;
}

const TorvelParam* torvelSimParameter(fpga_design* design, int index) {
    // Parameter indices are 0-based, unlike GlivGetRegisterName's numbers.
    if (!design || index < 0 || index >= static_cast<int>(design->paramViews.size())) return nullptr;
    return &design->paramViews[index];
}

// Any nonzero value arms the failure. Only 0 clears it.
void torvelSimFailLoads(int fail) { gFailLoads = fail != 0; }

int torvelSimLiveDesigns(void) {
    std::lock_guard<std::mutex> lock(gMutex);
    return static_cast<int>(gLive.size());
}

int torvelSimBadUnloads(void) { return gBadUnloads; }

int torvelSimEventQueries(void) { return gEventQueries; }
int torvelSimRegisterQueries(void) { return gRegisterQueries; }

const char* torvelSimLastFileName(void) {
    // The copy is per thread, so the returned pointer survives later loads. It is overwritten by
    // the same thread's next call.
    static thread_local std::string copy;
    std::lock_guard<std::mutex> lock(gMutex);
    copy = gLastFileName;
    return copy.c_str();
}

}  // extern "C"

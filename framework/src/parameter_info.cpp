#include "tevo/parameter_info.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

char* copyText(const char* text) {
    if (!text) return nullptr;
    const size_t size = std::strlen(text) + 1;
    char* copy = new char[size];
    std::memcpy(copy, text, size);
    return copy;
}

// Frees a record with everything it points to; also serves half-built
// records, whose missing pointers are still null.
void freeRecord(const RegisterInfo* record) {
    if (!record) return;
    delete[] record->name;
    delete[] record->identifier;
    delete[] record->parentName;
    delete[] record->unit;
    switch (record->type) {
        case RI_GROUP:
            delete[] record->value.group.children;
            break;
        case RI_STRING:
            delete[] record->value.str.text;
            break;
        case RI_ENUM: {
            const auto& e = record->value.enumeration;
            for (int32_t i = 0; i < e.entryCount; ++i) {
                if (e.entryNames) delete[] e.entryNames[i];
                if (e.entrySymbols) delete[] e.entrySymbols[i];
            }
            delete[] e.entryNames;
            delete[] e.entryValues;
            delete[] e.entrySymbols;
            break;
        }
        default:
            break;
    }
    delete record;
}

struct RecordDeleter {
    void operator()(RegisterInfo* record) const { freeRecord(record); }
};
using RecordPtr = std::unique_ptr<RegisterInfo, RecordDeleter>;

RecordPtr newRecord(int type, const char* name, const char* identifier) {
    RecordPtr record(new RegisterInfo);
    std::memset(record.get(), 0, sizeof(RegisterInfo));
    record->type = type;
    record->name = copyText(name);
    record->identifier = copyText(identifier);
    return record;
}

RecordPtr newParameter(int type, const char* name, const char* identifier, int access, int attribute, int published,
                       const char* unit, int paramId, int port) {
    RecordPtr record = newRecord(type, name, identifier);
    record->access = access;
    record->attribute = attribute;
    record->published = published;
    record->paramId = paramId;
    record->port = port;
    record->unit = copyText(unit);
    return record;
}

// Appends a record to a group's children; `adopt` hands it to the store.
// Everything that can throw happens before the first change, so a failed
// add leaves the store untouched.
template <typename Adopt>
RegisterInfo* linkChild(RecordPtr record, RegisterInfo* parent, Adopt adopt) {
    auto& group = parent->value.group;
    const int32_t count = group.childCount;
    std::unique_ptr<RegisterInfo*[]> children(new RegisterInfo*[count + 1]);
    adopt(record.get());

    RegisterInfo* child = record.release();
    if (count > 0) std::copy(group.children, group.children + count, children.get());
    children[count] = child;
    delete[] group.children;
    group.children = children.release();
    group.childCount = count + 1;
    child->index = group.nextChildIndex++;
    return child;
}

}  // namespace

Fg_ParameterInfo::Fg_ParameterInfo(int ports)
    : portCount(std::max(ports, 0)),
      roots(portCount, nullptr),
      finalized(portCount, 0),
      owned(portCount) {}

Fg_ParameterInfo::~Fg_ParameterInfo() {
    for (int port = 0; port < portCount; ++port) destroy(port);
}

void Fg_ParameterInfo::init(int port) {
    if (port < 0 || port >= portCount) return;
    destroy(port);
    finalized[port] = 0;
}

void Fg_ParameterInfo::destroy(int port) {
    if (port < 0 || port >= portCount) return;
    for (const RegisterInfo* record : owned[port]) freeRecord(record);
    owned[port].clear();
    // The root was one of the freed records; keeping it would hand out a
    // dangling pointer.
    roots[port] = nullptr;
}

void Fg_ParameterInfo::finalize(int port) {
    if (port < 0 || port >= portCount) return;
    finalized[port] = 1;
}

RegisterInfo* Fg_ParameterInfo::getRegisterInfo(int port) const {
    if (port < 0 || port >= portCount) return nullptr;
    return roots[port];
}

RegisterInfo* Fg_ParameterInfo::getNextRegisterInfo(const RegisterInfo* current, int port) const {
    if (port < 0 || port >= portCount) return nullptr;
    return current ? current->next : roots[port];
}

bool Fg_ParameterInfo::accepts(int port) const { return port >= 0 && port < portCount && !finalized[port]; }

bool Fg_ParameterInfo::ownsGroup(const RegisterInfo* record, int port) const {
    return port >= 0 && port < portCount && owned[port].count(record) != 0 && record->type == RI_GROUP;
}

bool Fg_ParameterInfo::owns(const RegisterInfo* record) const {
    return std::any_of(owned.begin(), owned.end(), [record](const auto& port) { return port.count(record) != 0; });
}

void Fg_ParameterInfo::adopt(RegisterInfo* record, int port) { owned[port].insert(record); }

RegisterInfo* Fg_ParameterInfo::addGroupInfo(int port, RegisterInfo* parent, const char* name) {
    if (!accepts(port) || (parent && !ownsGroup(parent, port))) return nullptr;
    RecordPtr record = newRecord(RI_GROUP, name, nullptr);
    record->port = port;
    auto adoptInPort = [this, port](RegisterInfo* r) { adopt(r, port); };
    if (parent) {
        record->level = parent->level + 1;
        record->parentName = copyText(parent->name);
        return linkChild(std::move(record), parent, adoptInPort);
    }
    adoptInPort(record.get());
    RegisterInfo* group = record.release();
    group->next = roots[port];
    if (roots[port]) roots[port]->prev = group;
    roots[port] = group;
    return group;
}

// Every parameter kind is added the same way; `fill` sets its value area.
template <typename Fill>
RegisterInfo* Fg_ParameterInfo::addParameter(int kind, RegisterInfo* parent, const char* name, const char* identifier,
                                             int access, int attribute, int published, const char* unit, int paramId,
                                             int port, Fill fill) {
    if (!accepts(port) || !ownsGroup(parent, port)) return nullptr;
    RecordPtr record = newParameter(kind, name, identifier, access, attribute, published, unit, paramId, port);
    fill(record.get());
    return linkChild(std::move(record), parent, [this, port](RegisterInfo* r) { adopt(r, port); });
}

RegisterInfo* Fg_ParameterInfo::addInfoUInt(RegisterInfo* parent, const char* name, const char* identifier,
                                            uint32_t min, uint32_t max, uint32_t step, int access, int attribute,
                                            int published, const char* unit, int paramId, int port) {
    return addParameter(RI_UINT, parent, name, identifier, access, attribute, published, unit, paramId, port,
                        [&](RegisterInfo* r) {
                            r->value.u32 = {min, max, step};
                        });
}

RegisterInfo* Fg_ParameterInfo::addInfoInt(RegisterInfo* parent, const char* name, const char* identifier, int32_t min,
                                           int32_t max, int32_t step, int access, int attribute, int published,
                                           const char* unit, int paramId, int port) {
    return addParameter(RI_INT, parent, name, identifier, access, attribute, published, unit, paramId, port,
                        [&](RegisterInfo* r) {
                            r->value.i32 = {min, max, step};
                        });
}

RegisterInfo* Fg_ParameterInfo::addInfoUInt64(RegisterInfo* parent, const char* name, const char* identifier,
                                              uint64_t min, uint64_t max, uint64_t step, int access, int attribute,
                                              int published, const char* unit, int paramId, int port) {
    return addParameter(RI_UINT64, parent, name, identifier, access, attribute, published, unit, paramId, port,
                        [&](RegisterInfo* r) {
                            r->value.u64 = {min, max, step};
                        });
}

RegisterInfo* Fg_ParameterInfo::addInfoInt64(RegisterInfo* parent, const char* name, const char* identifier,
                                             int64_t min, int64_t max, int64_t step, int access, int attribute,
                                             int published, const char* unit, int paramId, int port) {
    return addParameter(RI_INT64, parent, name, identifier, access, attribute, published, unit, paramId, port,
                        [&](RegisterInfo* r) {
                            r->value.i64 = {min, max, step};
                        });
}

RegisterInfo* Fg_ParameterInfo::addInfoDouble(RegisterInfo* parent, const char* name, const char* identifier,
                                              double min, double max, double step, int access, int attribute,
                                              int published, const char* unit, int paramId, int port) {
    return addParameter(RI_DOUBLE, parent, name, identifier, access, attribute, published, unit, paramId, port,
                        [&](RegisterInfo* r) {
                            r->value.f64 = {min, max, step};
                        });
}

RegisterInfo* Fg_ParameterInfo::addInfoUIntField(RegisterInfo* parent, const char* name, const char* identifier,
                                                 int elementCount, uint32_t min, uint32_t max, uint32_t, int access,
                                                 int attribute, int published, const char* unit, int paramId,
                                                 int port) {
    return addParameter(RI_UINT_FIELD, parent, name, identifier, access, attribute, published, unit, paramId, port,
                        [&](RegisterInfo* r) {
                            r->value.ufield = {min, max, elementCount, 0, min};
                        });
}

RegisterInfo* Fg_ParameterInfo::addInfoIntField(RegisterInfo* parent, const char* name, const char* identifier,
                                                int elementCount, int32_t min, int32_t max, int32_t, int access,
                                                int attribute, int published, const char* unit, int paramId, int port) {
    return addParameter(RI_INT_FIELD, parent, name, identifier, access, attribute, published, unit, paramId, port,
                        [&](RegisterInfo* r) {
                            r->value.ifield = {min, max, elementCount, 0, min};
                        });
}

RegisterInfo* Fg_ParameterInfo::addInfoDoubleField(RegisterInfo* parent, const char* name, const char* identifier,
                                                   int elementCount, double min, double max, double, int access,
                                                   int attribute, int published, const char* unit, int paramId,
                                                   int port) {
    return addParameter(RI_DOUBLE_FIELD, parent, name, identifier, access, attribute, published, unit, paramId, port,
                        [&](RegisterInfo* r) {
                            r->value.dfield = {min, max, elementCount, 0, min};
                        });
}

RegisterInfo* Fg_ParameterInfo::addInfoString(RegisterInfo* parent, const char* name, const char* identifier,
                                              const char* initialText, int access, int attribute, int published,
                                              const char* unit, int paramId, int port) {
    return addParameter(RI_STRING, parent, name, identifier, access, attribute, published, unit, paramId, port,
                        [&](RegisterInfo* r) { r->value.str.text = copyText(initialText); });
}

RegisterInfo* Fg_ParameterInfo::addInfoEnum(RegisterInfo* parent, const char* name, const char* identifier,
                                            int entryCount, int access, int attribute, int published, const char* unit,
                                            int paramId, int port) {
    if (entryCount < 0) return nullptr;
    return addParameter(RI_ENUM, parent, name, identifier, access, attribute, published, unit, paramId, port,
                        [&](RegisterInfo* r) {
                            auto& e = r->value.enumeration;
                            e.entryCount = entryCount;
                            if (entryCount > 0) {
                                e.entryNames = new char*[entryCount]();
                                e.entryValues = new int32_t[entryCount]();
                                e.entrySymbols = new char*[entryCount]();
                            }
                        });
}

int Fg_ParameterInfo::addEnumNameValue(RegisterInfo* record, int entry, const char* text, int value,
                                       const char* symbol) {
    if (!record || !owns(record) || record->type != RI_ENUM) return -1;
    auto& e = record->value.enumeration;
    if (entry < 0 || entry >= e.entryCount || !e.entryNames || !e.entryValues || !e.entrySymbols) return -1;
    std::unique_ptr<char[]> newText(copyText(text));
    std::unique_ptr<char[]> newSymbol(copyText(symbol));
    delete[] e.entryNames[entry];
    delete[] e.entrySymbols[entry];
    e.entryNames[entry] = newText.release();
    e.entryValues[entry] = value;
    e.entrySymbols[entry] = newSymbol.release();
    return 0;
}

int Fg_ParameterInfo::setGroupIdentifier(RegisterInfo* group, const char* identifier) {
    if (!group || !owns(group) || group->type != RI_GROUP) return -1;
    char* copy = copyText(identifier);
    delete[] group->identifier;
    group->identifier = copy;
    return 0;
}

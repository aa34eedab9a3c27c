/*
 * Holds a tree of RegisterInfo records for each port. Root groups form a doubly linked list, and
 * each group keeps a growing array of children. Every record, copied text and array lives in the
 * port's arena, so destroy frees a port in one step. A set of owned record pointers per port lets
 * add calls check that a parent belongs to the port before linking. Enum entry arrays built from
 * library tables are cached in a separate arena and shared between records; a record gets its own
 * copy only when one of its entries is changed. finalize stops further adds to a port until init
 * resets it.
 */
#include "tevo/parameter_info.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

// Requests larger than this get a block of their own size.
constexpr std::size_t kBlockSize = 16 * 1024;

// Child arrays hold a power of two of at least four slots; the count alone
// tells when the next child needs a larger one.
int64_t childCapacity(int64_t count) {
    // For example, counts 1 to 4 give 4, 5 gives 8 and 9 gives 16.
    if (count <= 0) return 0;
    int64_t capacity = 4;
    while (capacity < count) capacity *= 2;
    return capacity;
}

}  // namespace

void* Fg_ParameterInfo::Arena::take(std::size_t size, std::size_t align) {
    // The offset is rounded up to the alignment, so used 13 with alignment 8 gives 16.
    std::size_t at = (used_ + align - 1) / align * align;
    // When the request does not fit, a new block is started and the rest of the old one is
    // abandoned; old blocks stay alive, so earlier pointers remain valid.
    if (blocks_.empty() || at + size > capacity_) {
        const std::size_t capacity = std::max(size, kBlockSize);
        blocks_.push_back(std::make_unique_for_overwrite<std::byte[]>(capacity));  // throws before any change
        used_ = 0;
        capacity_ = capacity;
        at = 0;
    }
    used_ = at + size;
    return blocks_.back().get() + at;
}

char* Fg_ParameterInfo::Arena::copy(const char* text) {
    if (!text) return nullptr;
    // The size includes the terminator; a null text stays null.
    const std::size_t size = std::strlen(text) + 1;
    char* copy = static_cast<char*>(take(size, 1));
    std::memcpy(copy, text, size);
    return copy;
}

char* Fg_ParameterInfo::Arena::copy(const char* text, std::size_t limit) {
    if (!text) return nullptr;
    // At most limit characters are copied and then terminated, so "abcdef" with limit 3 becomes
    // "abc".
    const std::size_t length = strnlen(text, limit);
    char* copy = static_cast<char*>(take(length + 1, 1));
    std::memcpy(copy, text, length);
    copy[length] = '\0';
    return copy;
}

void Fg_ParameterInfo::Arena::clear() {
    // Every pointer handed out by this arena is invalid afterwards.
    blocks_.clear();
    used_ = capacity_ = 0;
}

std::size_t Fg_ParameterInfo::RecordSet::slotOf(const RegisterInfo* record) const {
    const std::size_t mask = slots_.size() - 1;
    // The pointer's low bits are shifted out before the multiply; the search then probes linearly
    // to the record or the first empty slot, which needs a non-empty table with a free slot.
    std::size_t at = (reinterpret_cast<std::uintptr_t>(record) >> 3) * std::size_t{0x9E3779B1u} & mask;
    while (slots_[at] && slots_[at] != record) at = (at + 1) & mask;
    return at;
}

void Fg_ParameterInfo::RecordSet::insert(const RegisterInfo* record) {
    if (!record || contains(record)) return;
    // Grows when the table would be more than half full: the first insert makes 64 slots, and the
    // 33rd insert rehashes into 128.
    if (2 * (size_ + 1) > slots_.size()) {
        RecordSet grown;
        grown.slots_.assign(std::max<std::size_t>(64, 2 * slots_.size()), nullptr);
        for (const RegisterInfo* r : slots_)
            if (r) grown.slots_[grown.slotOf(r)] = r;
        grown.size_ = size_;
        *this = std::move(grown);
    }
    slots_[slotOf(record)] = record;
    ++size_;
}

bool Fg_ParameterInfo::RecordSet::contains(const RegisterInfo* record) const {
    // An empty table is tested first because slotOf needs at least one slot.
    return record && !slots_.empty() && slots_[slotOf(record)] == record;
}

void Fg_ParameterInfo::RecordSet::clear() {
    slots_.clear();
    size_ = 0;
}

char* Fg_ParameterInfo::text(int port, const char* text) {
    // While constantTexts is set the pointer is stored as given; otherwise the text is copied into
    // the port's arena.
    return constantTexts ? const_cast<char*>(text) : arenas[port].copy(text);
}

RegisterInfo* Fg_ParameterInfo::newRecord(int port, int type, const char* name, const char* identifier) {
    Arena& arena = arenas[port];
    auto* record = static_cast<RegisterInfo*>(arena.take(sizeof(RegisterInfo), alignof(RegisterInfo)));
    // Zeroing gives every link, count and value area a null or zero start.
    std::memset(record, 0, sizeof(RegisterInfo));
    record->type = type;
    record->name = text(port, name);
    record->identifier = text(port, identifier);
    record->port = port;
    return record;
}

// Everything that can throw happens before the first change, so a failed
// add leaves the forest untouched.
void Fg_ParameterInfo::linkChild(RegisterInfo* child, RegisterInfo* parent, int port) {
    auto& group = parent->value.group;
    const int32_t count = group.childCount;
    RegisterInfo** children = group.children;
    // The array is replaced only when count + 1 is above what count implies: at 4 children the
    // fifth moves them all into 8 slots, and the old array stays unused in the arena.
    if (count + int64_t{1} > childCapacity(count)) {
        const int64_t capacity = childCapacity(count + int64_t{1});
        children = static_cast<RegisterInfo**>(
            arenas[port].take(sizeof(RegisterInfo*) * static_cast<std::size_t>(capacity), alignof(RegisterInfo*)));
        if (count > 0) std::copy(group.children, group.children + count, children);
    }
    owned[port].insert(child);
    children[count] = child;
    group.children = children;
    group.childCount = count + 1;
    // Children are numbered from the group's nextChildIndex counter, not from their position in
    // the array.
    child->index = group.nextChildIndex++;
}

// A negative port count is treated as zero ports.
Fg_ParameterInfo::Fg_ParameterInfo(int ports)
    : portCount(std::max(ports, 0)),
      roots(portCount, nullptr),
      finalized(portCount, 0),
      owned(portCount),
      arenas(portCount) {}

Fg_ParameterInfo::~Fg_ParameterInfo() {
    for (int port = 0; port < portCount; ++port) destroy(port);
}

void Fg_ParameterInfo::init(int port) {
    if (port < 0 || port >= portCount) return;
    // Frees the port's records and reopens it for adds.
    destroy(port);
    finalized[port] = 0;
}

void Fg_ParameterInfo::destroy(int port) {
    if (port < 0 || port >= portCount) return;
    // Clearing owned means pointers into the freed arena are no longer recognised as groups of
    // this port.
    owned[port].clear();
    arenas[port].clear();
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
    // Only next links are followed, and only addGroupInfo sets them, for root groups; a null
    // current starts at the root.
    return current ? current->next : roots[port];
}

bool Fg_ParameterInfo::accepts(int port) const { return port >= 0 && port < portCount && !finalized[port]; }

bool Fg_ParameterInfo::ownsGroup(const RegisterInfo* record, int port) const {
    // Ownership is checked before the type is read, so a pointer the port does not own is never
    // dereferenced.
    return port >= 0 && port < portCount && owned[port].contains(record) && record->type == RI_GROUP;
}

int Fg_ParameterInfo::portOwning(const RegisterInfo* record) const {
    for (int port = 0; port < portCount; ++port)
        if (owned[port].contains(record)) return port;
    return -1;
}

RegisterInfo* Fg_ParameterInfo::addGroupInfo(int port, RegisterInfo* parent, const char* name) {
    if (!accepts(port) || (parent && !ownsGroup(parent, port))) return nullptr;
    // A refused port or a foreign parent gives null before any memory is taken.
    RegisterInfo* group = newRecord(port, RI_GROUP, name, nullptr);
    if (parent) {
        group->level = parent->level + 1;
        group->parentName = text(port, parent->name);
        linkChild(group, parent, port);
        return group;
    }
    owned[port].insert(group);
    // Root groups are pushed at the front, so adding A and then B lists B first.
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
    // Every parameter needs a parent group of this port; unlike groups, it cannot be a root.
    if (!accepts(port) || !ownsGroup(parent, port)) return nullptr;
    RegisterInfo* record = newRecord(port, kind, name, identifier);
    record->access = access;
    record->attribute = attribute;
    record->published = published;
    record->paramId = paramId;
    record->unit = text(port, unit);
    // The value area is filled before linking, so the record is complete once its parent can see
    // it.
    fill(record);
    linkChild(record, parent, port);
    return record;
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
                        [&](RegisterInfo* r) { r->value.str.text = text(port, initialText); });
}

RegisterInfo* Fg_ParameterInfo::addInfoEnum(RegisterInfo* parent, const char* name, const char* identifier,
                                            int entryCount, int access, int attribute, int published, const char* unit,
                                            int paramId, int port) {
    // Negative counts are refused; the entry arrays start with null names and symbols and zero
    // values.
    if (entryCount < 0) return nullptr;
    return addParameter(RI_ENUM, parent, name, identifier, access, attribute, published, unit, paramId, port,
                        [&](RegisterInfo* r) {
                            auto& e = r->value.enumeration;
                            e.entryCount = entryCount;
                            if (entryCount > 0) {
                                Arena& arena = arenas[port];
                                const auto n = static_cast<std::size_t>(entryCount);
                                e.entryNames = static_cast<char**>(arena.take(n * sizeof(char*), alignof(char*)));
                                e.entryValues = static_cast<int32_t*>(arena.take(n * sizeof(int32_t), alignof(int32_t)));
                                e.entrySymbols = static_cast<char**>(arena.take(n * sizeof(char*), alignof(char*)));
                                std::fill_n(e.entryNames, n, nullptr);
                                std::fill_n(e.entryValues, n, 0);
                                std::fill_n(e.entrySymbols, n, nullptr);
                            }
                        });
}

int Fg_ParameterInfo::addEnumNameValue(RegisterInfo* record, int entry, const char* text, int value,
                                       const char* symbol) {
    const int port = record ? portOwning(record) : -1;
    // The port comes from the owned sets, so a record of no port is refused.
    if (port < 0 || record->type != RI_ENUM) return -1;
    auto& e = record->value.enumeration;
    if (entry < 0 || entry >= e.entryCount || !e.entryNames || !e.entryValues || !e.entrySymbols) return -1;
    Arena& arena = arenas[port];
    // The texts are copied before ownEntries detaches any shared table, so the shared arrays are
    // never written.
    char* newText = arena.copy(text);
    char* newSymbol = arena.copy(symbol);
    ownEntries(record, port);
    e.entryNames[entry] = newText;
    e.entryValues[entry] = value;
    e.entrySymbols[entry] = newSymbol;
    return 0;
}

const Fg_ParameterInfo::TableEntries& Fg_ParameterInfo::tableEntries(const tevo::EnumTableEntry* rows, int count,
                                                                    std::size_t textLimit) {
    // Tables are cached by rows pointer, count and text limit, so repeated enum rows build their
    // arrays once.
    for (const TableEntries& t : tables)
        if (t.rows == rows && t.count == count && t.textLimit == textLimit) return t;
    const auto n = static_cast<std::size_t>(count);
    TableEntries t{rows, count, textLimit, nullptr, nullptr, nullptr};
    t.names = static_cast<char**>(tableArena.take(n * sizeof(char*), alignof(char*)));
    t.values = static_cast<int32_t*>(tableArena.take(n * sizeof(int32_t), alignof(int32_t)));
    t.symbols = static_cast<char**>(tableArena.take(n * sizeof(char*), alignof(char*)));
    for (std::size_t i = 0; i < n; ++i) {
        // Referenced, unless a text must be cut.
        const char* text = rows[i].text ? rows[i].text : "";
        // Scanning at most textLimit + 1 characters shows whether a text is too long without
        // reading all of it; with a limit of 255, a 300-character text is copied cut to 255.
        t.names[i] = strnlen(text, textLimit + 1) <= textLimit ? const_cast<char*>(text)
                                                               : tableArena.copy(text, textLimit);
        t.values[i] = rows[i].value;
        t.symbols[i] = const_cast<char*>(rows[i].symbol);
    }
    tables.push_back(t);
    return tables.back();
}

void Fg_ParameterInfo::ownEntries(RegisterInfo* record, int port) {
    auto& e = record->value.enumeration;
    // A record shares a table when its names array is one of the cached ones; only the pointer
    // arrays are copied, not the texts.
    const bool shared = std::any_of(tables.begin(), tables.end(),
                                    [&](const TableEntries& t) { return t.names == e.entryNames; });
    if (!shared || e.entryCount <= 0) return;
    Arena& arena = arenas[port];
    const auto n = static_cast<std::size_t>(e.entryCount);
    auto* names = static_cast<char**>(arena.take(n * sizeof(char*), alignof(char*)));
    auto* values = static_cast<int32_t*>(arena.take(n * sizeof(int32_t), alignof(int32_t)));
    auto* symbols = static_cast<char**>(arena.take(n * sizeof(char*), alignof(char*)));
    std::copy_n(e.entryNames, n, names);
    std::copy_n(e.entryValues, n, values);
    std::copy_n(e.entrySymbols, n, symbols);
    e.entryNames = names;
    e.entryValues = values;
    e.entrySymbols = symbols;
}

RegisterInfo* Fg_ParameterInfo::addInfoEnumTable(RegisterInfo* parent, const char* name, const char* identifier,
                                                 const tevo::EnumTableEntry* rows, int count, std::size_t textLimit,
                                                 int access, int attribute, int published, const char* unit,
                                                 int paramId, int port) {
    // A count of 0 with null rows is allowed; a positive count needs rows.
    if (count < 0 || (count > 0 && !rows)) return nullptr;
    // Checked here as well, so a refused add builds no cached table.
    if (!accepts(port) || !ownsGroup(parent, port)) return nullptr;
    const TableEntries* entries = count > 0 ? &tableEntries(rows, count, textLimit) : nullptr;
    return addParameter(RI_ENUM, parent, name, identifier, access, attribute, published, unit, paramId, port,
                        [&](RegisterInfo* r) {
                            auto& e = r->value.enumeration;
                            e.entryCount = count;
                            if (entries) {
                                e.entryNames = entries->names;
                                e.entryValues = entries->values;
                                e.entrySymbols = entries->symbols;
                            }
                        });
}

int Fg_ParameterInfo::setGroupIdentifier(RegisterInfo* group, const char* identifier) {
    const int port = group ? portOwning(group) : -1;
    if (port < 0 || group->type != RI_GROUP) return -1;
    // The identifier is always copied into the arena, even while constantTexts is set.
    group->identifier = arenas[port].copy(identifier);
    return 0;
}

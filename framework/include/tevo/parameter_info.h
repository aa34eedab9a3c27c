#ifndef TEVO_PARAMETER_INFO_H
#define TEVO_PARAMETER_INFO_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "tevo/applet_descriptor.h"
#include "tevo/host_types.h"

// Store of the parameter description records, one forest per port.
//
// The store owns every record and every text and array a record points
// to; texts given to the add operations are copied, except the entry texts
// of a static table (addInfoEnumTable) and texts added under ConstantTexts,
// which are referenced. Records never
// move, so pointers to them stay valid until their port is cleared or the
// store is destroyed. Each port keeps its records, texts and arrays in
// large blocks of its own, freed together with the port: a catalogue of
// thousands of enumeration entries costs a few allocations, not one per
// text; a text an entry replaces stays in its port's blocks until the port
// is cleared. Top-level records are groups, linked newest first through
// next/prev; every other record hangs in its parent's children array.
//
// A refused add (port out of range, finalized port, missing parent, or a
// parent that is not a group of the same port of this store) returns null
// and changes nothing; running out of memory throws std::bad_alloc and also
// leaves the store as it was. A parent is checked by identity before it is
// read, so a record of another port or store, or of the host, is refused
// without being touched: hanging a record under it would let one list own
// a record that another forest points to, or free an array the host owns.
class Fg_ParameterInfo {
public:
    explicit Fg_ParameterInfo(int portCount);
    ~Fg_ParameterInfo();
    Fg_ParameterInfo(const Fg_ParameterInfo&) = delete;
    Fg_ParameterInfo& operator=(const Fg_ParameterInfo&) = delete;

    int getPortCount() const { return portCount; }

    // Empties the port and lifts its finalized flag.
    void init(int port);
    // Frees every record of the port.
    void destroy(int port);
    // Makes the port refuse every further add.
    void finalize(int port);

    RegisterInfo* getRegisterInfo(int port) const;
    // The port's first top-level record for a null current, else current's next.
    RegisterInfo* getNextRegisterInfo(const RegisterInfo* current, int port) const;

    // A null parent makes a top-level group.
    RegisterInfo* addGroupInfo(int port, RegisterInfo* parent, const char* name);

    RegisterInfo* addInfoUInt(RegisterInfo* parent, const char* name, const char* identifier, uint32_t min,
                              uint32_t max, uint32_t step, int access, int attribute, int published,
                              const char* unit, int paramId, int port);
    RegisterInfo* addInfoInt(RegisterInfo* parent, const char* name, const char* identifier, int32_t min,
                             int32_t max, int32_t step, int access, int attribute, int published, const char* unit,
                             int paramId, int port);
    RegisterInfo* addInfoUInt64(RegisterInfo* parent, const char* name, const char* identifier, uint64_t min,
                                uint64_t max, uint64_t step, int access, int attribute, int published,
                                const char* unit, int paramId, int port);
    RegisterInfo* addInfoInt64(RegisterInfo* parent, const char* name, const char* identifier, int64_t min,
                               int64_t max, int64_t step, int access, int attribute, int published,
                               const char* unit, int paramId, int port);
    RegisterInfo* addInfoDouble(RegisterInfo* parent, const char* name, const char* identifier, double min,
                                double max, double step, int access, int attribute, int published,
                                const char* unit, int paramId, int port);

    // Field kinds keep the element count and a second copy of min; step is
    // accepted for symmetry and not stored.
    RegisterInfo* addInfoUIntField(RegisterInfo* parent, const char* name, const char* identifier,
                                   int elementCount, uint32_t min, uint32_t max, uint32_t step, int access,
                                   int attribute, int published, const char* unit, int paramId, int port);
    RegisterInfo* addInfoIntField(RegisterInfo* parent, const char* name, const char* identifier,
                                  int elementCount, int32_t min, int32_t max, int32_t step, int access,
                                  int attribute, int published, const char* unit, int paramId, int port);
    RegisterInfo* addInfoDoubleField(RegisterInfo* parent, const char* name, const char* identifier,
                                     int elementCount, double min, double max, double step, int access,
                                     int attribute, int published, const char* unit, int paramId, int port);

    RegisterInfo* addInfoString(RegisterInfo* parent, const char* name, const char* identifier,
                                const char* initialText, int access, int attribute, int published,
                                const char* unit, int paramId, int port);

    // The entries start empty (null texts, value 0); a negative count is refused.
    RegisterInfo* addInfoEnum(RegisterInfo* parent, const char* name, const char* identifier, int entryCount,
                              int access, int attribute, int published, const char* unit, int paramId, int port);

    // Fills (or replaces) one entry; a null symbol leaves the symbol null.
    // Returns 0, or -1 without a change for a record that is not an
    // enumeration of this store or an entry outside 0..entryCount-1.
    int addEnumNameValue(RegisterInfo* record, int entry, const char* text, int value, const char* symbol);
    // An enumeration whose entries are the first `count` rows of a static
    // table, texts cut to `textLimit` characters (null as empty), symbols as
    // they are. The table must outlive the store (a table of the library's
    // own constants): its texts are referenced, and every record of the
    // same rows shares one set of entry arrays, copied into the record's
    // port when addEnumNameValue changes an entry.
    RegisterInfo* addInfoEnumTable(RegisterInfo* parent, const char* name, const char* identifier,
                                   const tevo::EnumTableEntry* rows, int count, std::size_t textLimit, int access,
                                   int attribute, int published, const char* unit, int paramId, int port);

    // While one is alive, the add operations reference the texts they are
    // given instead of copying them: for a catalogue built from the
    // library's constant tables, which outlive the store.
    class ConstantTexts {
    public:
        explicit ConstantTexts(Fg_ParameterInfo& store) : store_(store), was_(store.constantTexts) {
            store.constantTexts = true;
        }
        ~ConstantTexts() { store_.constantTexts = was_; }
        ConstantTexts(const ConstantTexts&) = delete;
        ConstantTexts& operator=(const ConstantTexts&) = delete;

    private:
        Fg_ParameterInfo& store_;
        bool was_;
    };

    // Gives a group of this store a copy of an identifier (null clears it);
    // groups copied from the host's tree carry the host group's. Returns 0,
    // or -1 without a change for a record that is not a group of this store.
    int setGroupIdentifier(RegisterInfo* group, const char* identifier);

private:
    // Memory of one port, handed out in order and freed as a whole.
    class Arena {
    public:
        void* take(std::size_t size, std::size_t align);
        char* copy(const char* text);  // null stays null
        char* copy(const char* text, std::size_t limit);  // at most `limit` characters
        void clear();

    private:
        std::vector<std::unique_ptr<std::byte[]>> blocks_;
        std::size_t used_ = 0, capacity_ = 0;
    };

    // The records of one port, by identity: an open-addressed table, one
    // allocation for the thousands of records of a catalogue.
    class RecordSet {
    public:
        void insert(const RegisterInfo* record);  // throws before any change
        bool contains(const RegisterInfo* record) const;
        void clear();

    private:
        std::size_t slotOf(const RegisterInfo* record) const;
        std::vector<const RegisterInfo*> slots_;
        std::size_t size_ = 0;
    };

    // Entry arrays of a static table, shared by the records that show it.
    struct TableEntries {
        const tevo::EnumTableEntry* rows;
        int count;
        std::size_t textLimit;
        char** names;
        int32_t* values;
        char** symbols;
    };
    const TableEntries& tableEntries(const tevo::EnumTableEntry* rows, int count, std::size_t textLimit);
    // Gives an enumeration that shares a table's arrays copies of its own.
    void ownEntries(RegisterInfo* record, int port);

    // A text for a record of `port`: the caller's own under ConstantTexts,
    // else a copy in the port's blocks.
    char* text(int port, const char* text);

    bool accepts(int port) const;
    // True when `record` is a group created by this store for `port`.
    bool ownsGroup(const RegisterInfo* record, int port) const;
    // The port whose records include `record`; -1 for none.
    int portOwning(const RegisterInfo* record) const;
    RegisterInfo* newRecord(int port, int type, const char* name, const char* identifier);
    // Appends `child` to `parent`'s children, growing the array in powers of two.
    void linkChild(RegisterInfo* child, RegisterInfo* parent, int port);
    template <typename Fill>
    RegisterInfo* addParameter(int kind, RegisterInfo* parent, const char* name, const char* identifier, int access,
                               int attribute, int published, const char* unit, int paramId, int port, Fill fill);

    int portCount;
    std::vector<RegisterInfo*> roots;
    std::vector<unsigned char> finalized;
    // The records each port owns, by identity: freed with the port, and
    // what the parent checks ask.
    std::vector<RecordSet> owned;
    std::vector<Arena> arenas;
    std::vector<TableEntries> tables;  // few: one per static table shown
    Arena tableArena;                  // their arrays, kept with the store
    bool constantTexts = false;
};

#endif

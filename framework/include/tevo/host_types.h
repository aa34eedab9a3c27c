/* Plain types that cross the boundary between a plug-in, the host library,
 * the design runtime and the register library. One definition serves the
 * plug-ins and the simulated board alike. */
#ifndef TEVO_HOST_TYPES_H
#define TEVO_HOST_TYPES_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Opaque handles. The plug-in only ever reads and writes the first word of
 * an Fg_Struct_s, which holds the applet object. */
typedef struct Fg_Struct_s Fg_Struct_s;
typedef struct KXdevice KXdevice;
typedef struct fpga_design fpga_design;
typedef struct ShadingMaster ShadingMaster;

/* Value type codes of the typed set, get and free calls. */
typedef enum FgParamTypes {
    FG_PARAM_TYPE_INT32 = 1,
    FG_PARAM_TYPE_UINT32 = 2,
    FG_PARAM_TYPE_INT64 = 3,
    FG_PARAM_TYPE_UINT64 = 4,
    FG_PARAM_TYPE_DOUBLE = 5,
    FG_PARAM_TYPE_STRING = 6,
    FG_PARAM_TYPE_STRING_COPY = 22,
    FG_PARAM_TYPE_FIELD_BLOCK = 4096,
    FG_PARAM_TYPE_FIELD_ELEMENT = 4098
} FgParamTypes;

/* One element of a field parameter. */
typedef struct FieldParameterInt_s {
    uint32_t value;
    uint32_t index;
} FieldParameterInt_s;

/* One element of a double field parameter (12 bytes on i386). */
typedef struct FieldParameterDouble_s {
    double value;
    uint32_t index;
} FieldParameterDouble_s;

/* A block of a field parameter: 32-bit elements for codes 1 and 2, 64-bit
 * for 3 and 4, doubles for 5. */
typedef struct FieldParameterAccess {
    FgParamTypes vtype;
    uint32_t index;
    uint32_t count;
    void* values;
} FieldParameterAccess;

/* One LUT as it passes through the LUT-file parser. */
typedef struct LookupTable_s {
    int32_t* values;
    int32_t id;
    uint32_t nrOfElements;
    int32_t format;
    uint8_t number;
} LookupTable_s;

/* Record kinds of RegisterInfo.type. */
enum RegisterInfoKind {
    RI_GROUP = 0,
    RI_UINT = 1,
    RI_ENUM = 3,
    RI_STRING = 5,
    RI_DOUBLE = 6,
    RI_UINT_FIELD = 7,
    RI_DOUBLE_FIELD = 8,
    RI_UINT64 = 9,
    RI_INT = 11,
    RI_INT64 = 12,
    RI_INT_FIELD = 13
};

/* The parameter description record, shared word for word with the host in
 * both directions. On i386 it is 22 words: 64-bit values and doubles take
 * two words with 4-byte alignment. The i386 ABI already aligns them so
 * inside structures; pack(4) pins it there. Other targets keep their
 * natural alignment, so no member is ever misaligned. */
#if defined(__i386__)
#pragma pack(push, 4)
#endif
typedef struct RegisterInfo RegisterInfo;

typedef union RegisterInfoValue {
    struct { int32_t childCount; RegisterInfo** children; int32_t nextChildIndex; } group;
    struct { uint32_t min, max, step; } u32;
    struct { int32_t min, max, step; } i32;
    struct { uint64_t min, max, step; } u64;
    struct { int64_t min, max, step; } i64;
    struct { double min, max, step; } f64;
    struct { int32_t zero; char* text; } str;
    struct {
        int32_t entryCount;
        char** entryNames;
        int32_t* entryValues;
        int32_t unused11;
        int32_t unused12;
        char** entrySymbols;
    } enumeration;
    struct { uint32_t min, max; int32_t elementCount; int32_t zero; uint32_t min2; } ufield;
    struct { int32_t min, max; int32_t elementCount; int32_t zero; int32_t min2; } ifield;
    struct { double min, max; int32_t elementCount; int32_t zero; double min2; } dfield;
    uint32_t words[8];
} RegisterInfoValue;

struct RegisterInfo {
    int32_t type;
    int32_t index;
    char* name;
    char* identifier;
    int32_t access;
    int32_t attribute;
    int32_t published;
    int32_t paramId;
    RegisterInfoValue value;
    RegisterInfo* next;
    RegisterInfo* prev;
    int32_t level;
    char* parentName;
    char* unit;
    int32_t port;
};
#if defined(__i386__)
#pragma pack(pop)
#endif

/* Every word of the shared layout, pinned where it is shared: the i386
 * deliverable. Words 8 to 15 hold the kind's value area; each kind's
 * fields are pinned at the words the host reads them from. */
#if defined(__i386__) && defined(__cplusplus)
#define TEVO_WORD(member, word) static_assert(offsetof(RegisterInfo, member) == 4 * (word), #member " at word " #word)
static_assert(sizeof(RegisterInfo) == 88, "RegisterInfo is 22 words");
static_assert(alignof(RegisterInfo) == 4, "RegisterInfo needs only 4-byte alignment");
TEVO_WORD(type, 0);
TEVO_WORD(index, 1);
TEVO_WORD(name, 2);
TEVO_WORD(identifier, 3);
TEVO_WORD(access, 4);
TEVO_WORD(attribute, 5);
TEVO_WORD(published, 6);
TEVO_WORD(paramId, 7);
TEVO_WORD(value, 8);
TEVO_WORD(value.group.childCount, 8);
TEVO_WORD(value.group.children, 9);
TEVO_WORD(value.group.nextChildIndex, 10);
TEVO_WORD(value.u32.min, 8);
TEVO_WORD(value.u32.max, 9);
TEVO_WORD(value.u32.step, 10);
TEVO_WORD(value.i32.min, 8);
TEVO_WORD(value.i32.max, 9);
TEVO_WORD(value.i32.step, 10);
TEVO_WORD(value.u64.min, 8);
TEVO_WORD(value.u64.max, 10);
TEVO_WORD(value.u64.step, 12);
TEVO_WORD(value.i64.min, 8);
TEVO_WORD(value.i64.max, 10);
TEVO_WORD(value.i64.step, 12);
TEVO_WORD(value.f64.min, 8);
TEVO_WORD(value.f64.max, 10);
TEVO_WORD(value.f64.step, 12);
TEVO_WORD(value.str.zero, 8);
TEVO_WORD(value.str.text, 9);
TEVO_WORD(value.enumeration.entryCount, 8);
TEVO_WORD(value.enumeration.entryNames, 9);
TEVO_WORD(value.enumeration.entryValues, 10);
TEVO_WORD(value.enumeration.entrySymbols, 13);
TEVO_WORD(value.ufield.min, 8);
TEVO_WORD(value.ufield.max, 9);
TEVO_WORD(value.ufield.elementCount, 10);
TEVO_WORD(value.ufield.zero, 11);
TEVO_WORD(value.ufield.min2, 12);
TEVO_WORD(value.ifield.min, 8);
TEVO_WORD(value.ifield.max, 9);
TEVO_WORD(value.ifield.elementCount, 10);
TEVO_WORD(value.ifield.zero, 11);
TEVO_WORD(value.ifield.min2, 12);
TEVO_WORD(value.dfield.min, 8);
TEVO_WORD(value.dfield.max, 10);
TEVO_WORD(value.dfield.elementCount, 12);
TEVO_WORD(value.dfield.zero, 13);
TEVO_WORD(value.dfield.min2, 14);
TEVO_WORD(next, 16);
TEVO_WORD(prev, 17);
TEVO_WORD(level, 18);
TEVO_WORD(parentName, 19);
TEVO_WORD(unit, 20);
TEVO_WORD(port, 21);
#undef TEVO_WORD
#endif

/* Event record of the design runtime: word 1 the name, word 3 the kind. */
typedef struct GlivEvent {
    int32_t id;
    const char* name;
    int32_t reserved;
    int32_t kind;
} GlivEvent;

#ifdef __cplusplus
}
#endif

#endif

#ifndef TEVO_APPLET_DESCRIPTOR_H
#define TEVO_APPLET_DESCRIPTOR_H

#include <cstdint>

class FgKxWrapper;

namespace tevo {

// A row of a static enumeration table: display text, value, symbolic name.
struct EnumTableEntry {
    const char* text;
    int32_t value;
    const char* symbol;
};

struct EnumTable {
    const char* name;
    const EnumTableEntry* rows;
    int count;
};

// What Info answers for one applet beyond its identity.
struct AppletInfoData {
    int32_t code350;
    int32_t codeB00;  // 1 in the area applets, 0 in the line-scan applets
    const char* description;
    const char* category;
    const char* properties;
    // The version texts come from the applet's constants.
    const int32_t* datatypes;  // one per port
    // The tables whose symbolic names Info's name query knows, in the
    // order they are entered.
    const EnumTable* const* enumTables;
    int enumTableCount;
};

struct DesignBinding;     // design parameter list and SDK maps of the applet
struct AppletConstants;   // what sets the applet apart from the others

// Everything that differs between the fifteen plug-ins.
struct AppletDescriptor {
    const char* name;           // applet name, also the camera type
    int ports;                  // camera count
    const AppletInfoData* info; // null while the applet has no Info tables
    const DesignBinding* binding;
    const AppletConstants* constants;
    // Makes the applet object of the applet's class (area or line scan).
    FgKxWrapper* (*create)(const AppletDescriptor&);
};

struct EmbeddedBlock {
    const unsigned char* data;
    unsigned int size;
};

// Defined once per plug-in library (the plug-in's own translation unit).
const AppletDescriptor& thisApplet();
EmbeddedBlock embeddedDesign();
EmbeddedBlock embeddedIcon();
const char* embeddedDesignUid();
const char* embeddedBitstreamUid();

inline constexpr const char* kManufacturer = "Ostrel Works GmbH";

}  // namespace tevo

#endif

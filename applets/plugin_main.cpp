// The per-plug-in part: which applet this library is, and its embedded
// design and icon. Compiled once per plug-in with TEVO_APPLET set.
#include "tevo/applet_descriptor.h"

#include "designs/descriptors.h"

#ifndef TEVO_APPLET
#error "TEVO_APPLET must name the applet"
#endif

#define TEVO_CAT2(a, b) a##b
#define TEVO_CAT(a, b) TEVO_CAT2(a, b)

extern "C" {
extern const unsigned char rawGlivData[];
extern const unsigned char rawGlivDataEnd[];
extern const unsigned char appletIconData[];
extern const unsigned char appletIconDataEnd[];
}

namespace tevo {

const AppletDescriptor& thisApplet() { return designs::TEVO_CAT(k, TEVO_APPLET); }

EmbeddedBlock embeddedDesign() {
    return {rawGlivData, static_cast<unsigned int>(rawGlivDataEnd - rawGlivData)};
}

EmbeddedBlock embeddedIcon() {
    return {appletIconData, static_cast<unsigned int>(appletIconDataEnd - appletIconData)};
}

const char* embeddedDesignUid() { return TEVO_DESIGN_UID; }
const char* embeddedBitstreamUid() { return TEVO_BITSTREAM_UID; }

}  // namespace tevo

// The unit test executable stands in for one plug-in library, which defines
// its own embedded blocks; these small fixed ones take their place.
#include "tevo/applet_descriptor.h"

namespace tevo {
namespace {
constexpr unsigned char kIcon[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr unsigned char kDesign[] = {'g', 'l', 'i', 'v', 0, 1, 2, 3, 4, 5, 6};
}  // namespace

EmbeddedBlock embeddedIcon() { return {kIcon, sizeof kIcon}; }
EmbeddedBlock embeddedDesign() { return {kDesign, sizeof kDesign}; }
const char* embeddedDesignUid() { return "00000000-1111-2222-3333-444444444444"; }
const char* embeddedBitstreamUid() { return "55555555-6666-7777-8888-999999999999"; }

}  // namespace tevo

/* The register library: raw access to the registers of the board's loaded
 * design. The plug-ins link against it; the simulated board provides a
 * stand-in with the same interface. */
#ifndef TEVO_REGISTER_LIBRARY_H
#define TEVO_REGISTER_LIBRARY_H

#include "tevo/host_types.h"

#ifdef __cplusplus
extern "C" {
#endif

int TevoRegisterRead(KXdevice* device, unsigned int registerId, uint64_t* value);
int TevoRegisterWrite(KXdevice* device, unsigned int registerId, uint64_t value);

#ifdef __cplusplus
}
#endif

#endif

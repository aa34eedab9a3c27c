/* Register library interface (the simulated board's stand-in implements it). */
#ifndef TEVO_SIM_TEVO_HW_H
#define TEVO_SIM_TEVO_HW_H

#include "tevo/host_types.h"

#ifdef __cplusplus
extern "C" {
#endif

int TevoRegisterRead(KXdevice* device, unsigned int registerId, uint64_t* value);
int TevoRegisterWrite(KXdevice* device, unsigned int registerId, uint64_t value);

/* ---- Simulation extras ---- */
void tevoSimReset(void);
void tevoSimSetRegister(unsigned int registerId, uint64_t value);
uint64_t tevoSimGetRegister(unsigned int registerId);
/* Make every access to that register answer the error (0 clears). */
void tevoSimFailRegister(unsigned int registerId, int error);
int tevoSimAccessCount(void);

#ifdef __cplusplus
}
#endif

#endif

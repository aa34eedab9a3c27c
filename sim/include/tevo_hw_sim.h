/* Control interface of the simulated register library, for tests; the
 * library's own interface is tevo/register_library.h. */
#ifndef TEVO_SIM_TEVO_HW_SIM_H
#define TEVO_SIM_TEVO_HW_SIM_H

#include "tevo/register_library.h"

#ifdef __cplusplus
extern "C" {
#endif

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

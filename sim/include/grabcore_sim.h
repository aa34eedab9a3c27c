/* The simulated host library: the host entry points a plug-in binds, and a
 * control API through which tests inject faults, script values and read an
 * ordered log of the calls the plug-in made. */
#ifndef TEVO_SIM_GRABCORE_H
#define TEVO_SIM_GRABCORE_H

#include "tevo/host_types.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef uintptr_t SimWord;

/* ---- Host entry points (each may be left out of a variant build) ---- */
Fg_Struct_s* Fg_InitHandleSlaveAware(const char* glivName, KXdevice* device, fpga_design* design, int flags);
Fg_Struct_s* Fg_InitHandle(const char* glivName, KXdevice* device, fpga_design* design);
int Fg_getLastErrorNumber(Fg_Struct_s* fg);
int Fg_getParameterIdByName(Fg_Struct_s* fg, const char* name);
int Fg_setParameterWithType(Fg_Struct_s* fg, int id, const void* value, int dmaIndex, FgParamTypes type);
int Fg_getParameterWithType(Fg_Struct_s* fg, int id, void* value, int dmaIndex, FgParamTypes type);
int Fg_freeParameterStringWithType(Fg_Struct_s* fg, int id, void* value, int dmaIndex, FgParamTypes type);
const RegisterInfo* Fg_getParameterInfo(Fg_Struct_s* fg, int port);
int Fg_saveConfig(Fg_Struct_s* fg, const char* fileName);
int Fg_getAppletId(Fg_Struct_s* fg, SimWord a);
int Fg_getStatusEx(Fg_Struct_s* fg, SimWord a, SimWord b, SimWord c, SimWord d);
int Fg_AcquireEx(Fg_Struct_s* fg, SimWord a, SimWord b, SimWord c, SimWord d);
int Fg_stopAcquireEx(Fg_Struct_s* fg, SimWord a, SimWord b, SimWord c);
int Fg_getLastPicNumberEx(Fg_Struct_s* fg, SimWord a, SimWord b);
int Fg_getLastPicNumberBlockingEx(Fg_Struct_s* fg, SimWord a, SimWord b, SimWord c, SimWord d);
int Fg_FreeGrabber(Fg_Struct_s* fg);

/* ---- Control API ---- */

/* Forget logged calls, faults, hooks, scripted values, id overrides and
 * the custom record tree. */
void simhost_reset(void);

/* The board device handle the simulated host hands to Std_entry. */
KXdevice* simhost_device(void);

/* Make `call` (an entry point name) answer `result` when given `id`
 * (-1: any id). For the initialisation entries any non-zero result makes
 * them return no handle. Later calls for the same pair replace it. */
void simhost_fail(const char* call, int id, int result);
/* Make only the n-th call of `call` with `id` from now on (1: the next
 * one) answer `result`; the calls before and after it answer as usual. A
 * result of 0 removes it. */
void simhost_fail_nth(const char* call, int id, int n, int result);
/* The number Fg_getLastErrorNumber answers from now on (0 at reset). */
void simhost_set_last_error(int number);

/* A function the host runs on the caller's thread at the start of every
 * call of the entry point `call`, before the call is logged and without
 * holding the host's own lock. Tests use it to call back into the plug-in
 * from inside a host call, or to make a host call raise (an exception
 * thrown by the hook leaves the entry point). A null hook removes it. */
typedef void (*SimHostHook)(const char* call, void* context);
void simhost_set_hook(const char* call, SimHostHook hook, void* context);

/* Values the typed get answers for an id (any DMA index). */
void simhost_set_int(int id, int64_t value);
void simhost_set_double(int id, double value);
void simhost_set_string(int id, const char* value);
int64_t simhost_get_int(int id);
/* A status register of the design: the typed get answers `value`, and the
 * plug-in's writes to it are logged and answered but do not change it. */
void simhost_set_status(int id, int64_t value);
double simhost_get_double(int id);
/* Bounded copy of a stored string; returns 0, or -1 when there is none. */
int simhost_get_string(int id, char* buffer, unsigned int size);

/* Make the id lookup of one name answer `id` (e.g. 0: unknown). */
void simhost_set_id(const char* name, int id);
/* The id the host assigned to a design parameter, or -2070. */
int simhost_id_of(const char* name);
/* Bounded copy of the design parameter name of an id; returns 0, or -1
 * when the host gave the id to no name. */
int simhost_name_of(int id, char* buffer, unsigned int size);

/* Replace the host's record tree (port 0) with one the test built; null
 * goes back to the tree built from the design. The tree stays owned by
 * the caller. */
void simhost_set_parameter_info(const RegisterInfo* root);

/* Ordered log of calls made into the host. */
typedef struct SimHostCall {
    char call[40];
    int id;
    int dmaIndex;
    int type;
    int64_t value;      /* integer value written or read (flags for init) */
    double dvalue;      /* double value written or read */
    char text[128];     /* string argument or value, cut to fit */
    void* pointer;      /* handle or value pointer passed */
} SimHostCall;

int simhost_call_count(void);
/* Bounded copy of entry `index`; returns 0, or -1 out of range. */
int simhost_call(int index, SimHostCall* out);
/* Number of logged calls of one entry point. */
int simhost_count_of(const char* call);
void simhost_clear_calls(void);

/* Host handles created and not yet freed. */
int simhost_live_handles(void);
/* Strings handed out with type 22 and not yet released. */
int simhost_outstanding_strings(void);

#ifdef __cplusplus
}
#endif

#endif

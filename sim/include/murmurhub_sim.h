/* Control interface of the simulated logging dispatcher, for tests. The
 * dispatcher hands every logger name a handle of its own (unless two names
 * are made to share one) and records every message it receives. */
#ifndef MURMURHUB_SIM_H
#define MURMURHUB_SIM_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* A lookup leaves the level untouched for a name whose level is unset. */
#define MURMURHUB_SIM_LEVEL_UNSET (-1)

/* Level handed out for names without a level of their own (start: unset). */
void murmurhub_sim_set_default_level(int level);
/* Level handed out for one name; MURMURHUB_SIM_LEVEL_UNSET falls back to
 * the default. */
void murmurhub_sim_set_level(const char* name, int level);
/* From now on `name` is looked up with the handle of `existing`. */
void murmurhub_sim_share_handle(const char* name, const char* existing);
/* The handle of a name, made on first use as a lookup would. */
void* murmurhub_sim_handle(const char* name);

/* Registration seen so far: the instance passed, or null. */
void* murmurhub_sim_registered_instance(void);
int murmurhub_sim_registration_count(void);
int murmurhub_sim_withdrawal_count(void);
int murmurhub_sim_lookup_count(void);

/* Calls the registered level function for the name's handle. -1 when no
 * plug-in has registered. */
int murmurhub_sim_push_level(const char* name, unsigned level);
/* Calls the registered notification function. -1 when none is registered. */
int murmurhub_sim_destroy(void);

typedef struct MurmurhubSimMessage {
    void* handle;
    const char* logger; /* first name looked up under the handle */
    unsigned level;
    const char* text;
    unsigned length;
    void* extra;
} MurmurhubSimMessage;

/* Messages received, in order. The texts stay valid until the next clear. */
size_t murmurhub_sim_message_count(void);
int murmurhub_sim_message(size_t index, MurmurhubSimMessage* out);
void murmurhub_sim_clear(void);

#ifdef __cplusplus
}
#endif

#endif

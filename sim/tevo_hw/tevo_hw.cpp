// Simulated register library: a register file of 64-bit values.
#include "tevo_hw_sim.h"

#include <map>
#include <mutex>

namespace {
// Every entry point below locks this mutex before it touches the register table, the failure table
// or the access counter.
std::mutex gMutex;
std::map<unsigned int, uint64_t> gRegisters;
// This maps a register id to a nonzero error code. Reads and writes of that register return the
// code and leave the register alone.
std::map<unsigned int, int> gFailures;
// This counts only TevoRegisterRead and TevoRegisterWrite calls, failing ones included. The
// tevoSim helpers do not count.
int gAccesses = 0;

// The caller must already hold gMutex. The result is 0 when no failure is armed for the id.
int failure(unsigned int registerId) {
    auto it = gFailures.find(registerId);
    return it == gFailures.end() ? 0 : it->second;
}
}  // namespace

extern "C" {

int TevoRegisterRead(KXdevice*, unsigned int registerId, uint64_t* value) {
    std::lock_guard<std::mutex> lock(gMutex);
    // The count goes up before the failure and null checks, so refused accesses are counted too.
    ++gAccesses;
    if (int error = failure(registerId)) return error;
    // A failure armed on the register takes precedence over the null check. An id that was never
    // written reads as 0 and is inserted by the map lookup.
    if (!value) return -2070;
    *value = gRegisters[registerId];
    return 0;
}

int TevoRegisterWrite(KXdevice*, unsigned int registerId, uint64_t value) {
    std::lock_guard<std::mutex> lock(gMutex);
    ++gAccesses;
    if (int error = failure(registerId)) return error;
    gRegisters[registerId] = value;
    return 0;
}

void tevoSimReset(void) {
    std::lock_guard<std::mutex> lock(gMutex);
    gRegisters.clear();
    gFailures.clear();
    gAccesses = 0;
}

void tevoSimSetRegister(unsigned int registerId, uint64_t value) {
    std::lock_guard<std::mutex> lock(gMutex);
    gRegisters[registerId] = value;
}

// This uses find, so a query inserts nothing, is not counted and ignores armed failures.
uint64_t tevoSimGetRegister(unsigned int registerId) {
    std::lock_guard<std::mutex> lock(gMutex);
    auto it = gRegisters.find(registerId);
    return it == gRegisters.end() ? 0 : it->second;
}

void tevoSimFailRegister(unsigned int registerId, int error) {
    std::lock_guard<std::mutex> lock(gMutex);
    // An error of 0 disarms the register.
    if (error)
        gFailures[registerId] = error;
    else
        gFailures.erase(registerId);
}

int tevoSimAccessCount(void) {
    std::lock_guard<std::mutex> lock(gMutex);
    return gAccesses;
}

}  // extern "C"

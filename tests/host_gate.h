// Holds the first host call of one entry point on the thread that makes
// it until the test releases it, so a test can start a second call while
// the first is still inside the host.
#ifndef TEVO_TESTS_HOST_GATE_H
#define TEVO_TESTS_HOST_GATE_H

#include <atomic>
#include <future>

#include "grabcore_sim.h"

namespace testing_support {

class HostGate {
public:
    explicit HostGate(const char* call) : call_(call) { simhost_set_hook(call, hold, this); }
    ~HostGate() {
        release();
        simhost_set_hook(call_, nullptr, nullptr);
    }
    HostGate(const HostGate&) = delete;
    HostGate& operator=(const HostGate&) = delete;

    // Returns once a call is held.
    void waitEntered() { entered_.wait(); }
    void release() {
        if (!released_.exchange(true)) open_.set_value();
    }

private:
    static void hold(const char*, void* context) {
        auto* gate = static_cast<HostGate*>(context);
        if (!gate->armed_.exchange(false)) return;
        gate->enter_.set_value();
        gate->opened_.wait();
    }

    const char* call_;
    std::promise<void> enter_, open_;
    std::future<void> entered_ = enter_.get_future();
    std::shared_future<void> opened_ = open_.get_future().share();
    std::atomic<bool> armed_{true}, released_{false};
};

}  // namespace testing_support

#endif

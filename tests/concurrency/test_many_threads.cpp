// Several host threads on one applet object of either family at once:
// typed gets and sets, text copies handed out on one thread and returned on
// another, XML descriptions, name and event queries. Run under
// ThreadSanitizer too.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "grabcore_sim.h"
#include "plugin_fixture.h"

using testing_support::Plugin;

namespace {

// Eight threads run 200 rounds each against one applet object.
constexpr int kThreads = 8;
constexpr int kRounds = 200;

class ManyThreads : public testing::TestWithParam<const char*> {};

TEST_P(ManyThreads, OneAppletObjectServesEveryThread) {
    simhost_reset();
    Plugin plugin(GetParam());
    ASSERT_TRUE(plugin.open(simhost_device()));
    sim::PluginApi& api = plugin.api;
    Fg_Struct_s* fg = plugin.fg();
    // The design parameter's id comes from the host's name table, and it must be positive to
    // address it below.
    const int designId = simhost_id_of("Device1_Process0_Buffer_0_SensorWidth");
    ASSERT_GT(designId, 0);

    // Copies handed out by one thread, returned by another.
    std::mutex copiesMutex;
    std::vector<char*> copies;
    std::atomic<int> failures{0};
    // Worker failures only increment an atomic count, which is checked once after every thread has
    // joined.
    auto expect = [&](bool ok) {
        if (!ok) ++failures;
    };

    auto worker = [&](int t) {
        for (int round = 0; round < kRounds; ++round) {
            // The port varies with thread and round, so in one round the threads spread over ports
            // 0 to 3.
            const int dma = (t + round) % 4;
            uint32_t width = 0;
            expect(api.Fg_getParameterWithType(fg, 100, &width, dma, FG_PARAM_TYPE_UINT32) == 0 && width > 0);
            int32_t cameras = 0;
            expect(api.Fg_getParameterWithType(fg, 3070, &cameras, dma, FG_PARAM_TYPE_INT32) == 0 && cameras == 4);
            // A read-only refusal and a mirrored design parameter through the host.
            uint32_t one = 1;
            // Parameter 2000 is read-only, and the set must be refused with -12 on every thread.
            expect(api.Fg_setParameterWithType(fg, 2000, &one, dma, FG_PARAM_TYPE_UINT32) == -12);
            const uint32_t sensor = 1024 + 8 * static_cast<uint32_t>(t);
            // 2000000 plus the design id addresses the design parameter itself. Each thread writes
            // its own width, so the writes race.
            expect(api.Fg_setParameterWithType(fg, 2000000 + designId, &sensor, dma, FG_PARAM_TYPE_UINT32) == 0);

            char* copy = nullptr;
            expect(api.Fg_getParameterWithType(fg, 24108, &copy, dma, FG_PARAM_TYPE_STRING_COPY) == 0 && copy);
            {
                std::lock_guard<std::mutex> lock(copiesMutex);
                copies.push_back(copy);
                // At most four copies stay outstanding. Whichever thread pushes the fifth frees
                // the oldest copy, often one another thread obtained.
                if (copies.size() > 4) {
                    char* other = copies.front();
                    copies.erase(copies.begin());
                    expect(api.Fg_freeParameterStringWithType(fg, 24108, other, 0, FG_PARAM_TYPE_STRING_COPY) == 0);
                }
            }

            // t is below 20, so each thread fetches XML in the 10 rounds where round % 20 equals
            // t.
            if (round % 20 == t % 20) {
                unsigned int size = 0;
                expect(api.Fg_getParameterInfoXML(fg, dma, nullptr, &size) == 0 && size > 0);
                std::string xml(size, '\0');
                // The buffer holds exactly the size reported by the first call.
                expect(api.Fg_getParameterInfoXML(fg, dma, xml.data(), &size) == 0);
            }
            expect(api.Fg_getParameterIdByName(fg, "FG_WIDTH") == 100);
            expect(api.Fg_getNrOfParameter(fg) > 0);
        }
    };

    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) threads.emplace_back(worker, t);
    for (auto& thread : threads) thread.join();
    // After the join, the up to four copies still outstanding are returned here.
    for (char* copy : copies)
        EXPECT_EQ(api.Fg_freeParameterStringWithType(fg, 24108, copy, 0, FG_PARAM_TYPE_STRING_COPY), 0);
    EXPECT_EQ(failures.load(), 0);
}

INSTANTIATE_TEST_SUITE_P(Families, ManyThreads, testing::Values("TetraFrameMosaic", "TetraRowTrichrome"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace

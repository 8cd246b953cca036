/*
 * Checks the background queue in its two modes: held, where a test decides when work runs, and
 * threaded, where it runs away from the caller. A queued item has two parts, the work and a
 * follow-up that receives the work's error. The first test moves items through by hand with
 * RunHeld and Deliver; the second lets the thread run them and closes with Finish. The mode
 * belongs to the process, not to a test, so both tests set it before they queue.
 */
#include "device/background.h"

#include <gtest/gtest.h>

#include <numeric>
#include <thread>

#include "base/files.h"
#include "support/fake_device.h"

namespace zendalo::testing {
namespace {

TEST(BackgroundWork, HeldForTestsItRunsBetweenFramesAndItsFollowUpsInOrder) {
    background::SetHeld(true);
    std::vector<std::string> done;
    // The work records its name and the follow-up records "after" plus the name, so the list shows
    // which part ran when. An exception from the work reaches the follow-up as a pointer; success
    // gives a null one.
    const auto queue = [&](std::string name, bool fails = false) {
        background::Queue(
            [&done, name, fails] {
                if (fails) throw std::runtime_error(name + " failed");
                done.push_back(name);
            },
            [&done, name](std::exception_ptr error) {
                try {
                    if (error) std::rethrow_exception(error);
                    done.push_back("after " + name);
                } catch (const std::runtime_error& failure) {
                    done.push_back(failure.what());
                }
            });
    };
    queue("a");
    queue("b", true);
    queue("c");
    background::Deliver();
    EXPECT_TRUE(done.empty()) << "nothing runs before the frame that follows";

    background::RunHeld();
    EXPECT_EQ(done, (std::vector<std::string>{"a", "c"}));
    // The follow-up of "d" queues "e" during delivery, so "e" is still waiting until Finish runs
    // it and its follow-up.
    background::Queue([&] { done.push_back("d"); }, [&](std::exception_ptr) { queue("e"); });
    background::Deliver();
    EXPECT_EQ(done, (std::vector<std::string>{"a", "c", "after a", "b failed", "after c"}));

    background::RunHeld();
    background::Deliver();
    EXPECT_EQ(done.back(), "d") << "what a follow-up queues waits for the next frame";
    background::Finish();
    EXPECT_EQ(done, (std::vector<std::string>{"a", "c", "after a", "b failed", "after c", "d", "e", "after e"}));
}

TEST(BackgroundWork, OnItsThreadItRunsAwayFromTheCallerAndFinishesBeforeTheAppCloses) {
    background::SetHeld(false);
    const TemporaryFolder folder;
    const std::thread::id caller = std::this_thread::get_id();
    // The work alone writes `ran`, and the test reads it only after Finish.
    std::vector<int> ran, delivered;
    bool isAway = true;
    const std::string bytes(1 << 20, 'z');
    for (int i = 0; i < 200; ++i) {
        background::Queue(
            [&, i] {
                isAway = isAway && std::this_thread::get_id() != caller;
                ran.push_back(i);
                if (i % 50 == 0) files::Write(folder.path + "/" + std::to_string(i), bytes);
            },
            [&, i](std::exception_ptr error) {
                EXPECT_FALSE(error);
                EXPECT_EQ(std::this_thread::get_id(), caller);
                delivered.push_back(i);
            });
        if (i % 20 == 0) background::Deliver();
    }
    background::Finish();
    EXPECT_TRUE(isAway);
    std::vector<int> all(200);
    std::iota(all.begin(), all.end(), 0);
    EXPECT_EQ(ran, all);
    EXPECT_EQ(delivered, all);
    for (int i = 0; i < 200; i += 50) EXPECT_EQ(files::Read(folder.path + "/" + std::to_string(i)), bytes);
    background::SetHeld(true);
}

}  // namespace
}  // namespace zendalo::testing

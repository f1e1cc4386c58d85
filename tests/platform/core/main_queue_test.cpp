// Work posted to the main thread runs once, in order, at the next drain; work
// posted while a drain runs waits for the one after; posts from another
// thread arrive too.
#include "platform/core/main_queue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace tb {
namespace {

TEST(MainQueue, RunsEachPostOnceInOrderAtTheNextDrain) {
    MainQueue queue;
    std::vector<int> ran;
    queue.drain();  // nothing posted
    queue.post([&] { ran.push_back(1); });
    queue.post([&] {
        ran.push_back(2);
        queue.post([&] { ran.push_back(3); });  // while draining: the next drain
    });
    queue.drain();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    queue.drain();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    queue.drain();
    EXPECT_EQ(ran.size(), 3u);
    std::thread other([&] { queue.post([&] { ran.push_back(4); }); });
    other.join();
    queue.drain();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
}

}  // namespace
}  // namespace tb

/*
 * Checks that a handler list can be changed from inside one of its own handlers: removals take
 * effect at once, while a handler added during a call first runs on the next one.
 */
#include "platform/anim/HandlerList.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

using ::testing::ElementsAre;

TEST(HandlerList, HandlersMayChangeTheListWhileItIsCalled) {
    HandlerList<int>         list;
    std::vector<std::string> calls;
    HandlerId                second = 0;
    HandlerId                first  = list.Add([&](int n) {
        calls.push_back("first " + std::to_string(n));
        list.Remove(first);   // removes itself
        list.Remove(second);  // and a later one, which is then skipped
        list.Add([&](int m) { calls.push_back("added " + std::to_string(m)); });
    });
    // The first handler captures second by reference, so it sees the id assigned here, before the
    // first Invoke.
    second                          = list.Add([&](int n) { calls.push_back("second " + std::to_string(n)); });
    list.Add([&](int n) { calls.push_back("third " + std::to_string(n)); });

    list.Invoke(1);
    list.Invoke(2);
    EXPECT_THAT(calls, ElementsAre("first 1", "third 1", "third 2", "added 2"));
    EXPECT_FALSE(list.Remove(first));
    list.Clear();
    EXPECT_TRUE(list.Empty());
}

}  // namespace
}  // namespace engine

/*
 * Checks that writes made inside one WriteTogether call are kept or dropped as a whole. One test
 * kills a child process while its group is open and looks at the file from the parent. The other
 * finishes a group, nests one and throws out of one, then reopens the file to see what was kept.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "platform/store/MemoryKeyValueStore.h"
#include "platform/store/ScratchFolder.h"
#include "platform/store/SqliteKeyValueStore.h"

namespace {

using engine::SqliteKeyValueStore;
using engine::test::ScratchFolder;

// A coin credit and its record: the two keys of one group.
void Credit(engine::KeyValueStore& store) {
    // The group reads before it writes: 1000 + 6500 = 7500, whether 1000 was stored or came from
    // the fallback.
    store.SetInt("Money", store.GetInt("Money", 1000) + 6500);
    store.SetString("Paid", "local-1");
}

TEST(WriteTogetherTest, AKillInsideAGroupLeavesNoneOfItsWrites) {
    ScratchFolder folder;
    int           ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        SqliteKeyValueStore store(folder.Path());
        store.SetInt("Money", 1000);
        store.WriteTogether([&] {
            Credit(store);
            const char done = 1;
            // Sent after both writes but before the callback returns, so the parent's kill is sure
            // to land inside the group.
            if (write(ready[1], &done, 1) != 1) _exit(2);
            // Looped because pause returns after a handled signal.
            for (;;) pause();  // killed here, the group open
        });
        _exit(0);
    }
    // With this copy closed, the read below returns 0 instead of hanging if the child dies early.
    close(ready[1]);
    char done = 0;
    ASSERT_EQ(read(ready[0], &done, 1), 1);
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    close(ready[0]);
    ASSERT_TRUE(WIFSIGNALED(status));

    SqliteKeyValueStore store(folder.Path());
    EXPECT_EQ(store.GetInt("Money", -1), 1000) << "the write before the group is kept";
    EXPECT_FALSE(store.HasKey("Paid"));
}

TEST(WriteTogetherTest, AFinishedGroupIsKeptAndAThrowingOneRolledBack) {
    ScratchFolder folder;
    {
        SqliteKeyValueStore store(folder.Path());
        EXPECT_TRUE(store.WriteTogether([&] {
            Credit(store);
            EXPECT_EQ(store.GetInt("Money"), 7500) << "reads inside see the group's writes";
            EXPECT_TRUE(store.WriteTogether([&] { store.SetInt("Purchase", 1); })) << "a nested group joins";
        }));
        // The exception passes through WriteTogether to the caller, and Money must return to 7500.
        EXPECT_THROW(store.WriteTogether([&] {
            store.SetInt("Money", 0);
            throw std::runtime_error("broken off");
        }),
                     std::runtime_error);
        EXPECT_TRUE(store.WriteTogether([&] { store.SetInt("After", 1); })) << "the store takes groups again";
    }
    SqliteKeyValueStore store(folder.Path());
    EXPECT_EQ(store.GetInt("Money"), 7500);
    EXPECT_EQ(store.GetString("Paid"), "local-1");
    EXPECT_EQ(store.GetInt("Purchase"), 1);
    EXPECT_EQ(store.GetInt("After"), 1);
}

}  // namespace

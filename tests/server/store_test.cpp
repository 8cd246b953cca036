#include "server/store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <future>

#include "server/realtime_database.h"
#include "server/requests.h"
#include "support/fake_device.h"

namespace zendalo::server {
namespace {

using namespace std::chrono_literals;

void AddTrace(Sqlite& sql, const std::string& digest) {
    sql.Run("INSERT INTO traces VALUES ('a', 'iOS', '2024-05-01', ?, '{}')", {digest});
}

std::int64_t TraceCount(Store& store) {
    return std::get<std::int64_t>(store.Select("SELECT count(*) FROM traces", {}).at(0).at(0));
}

TEST(Store, ReadsGoOnWhileAWriteHoldsTheStoreAndSeeOnlyWhatIsCommitted) {
    const testing::TemporaryFolder folder;
    Store store(folder.path);
    store.Transact([](Sqlite& sql) { AddTrace(sql, "first"); });
    std::future<std::int64_t> read;
    store.Transact([&](Sqlite& sql) {
        AddTrace(sql, "second");
        read = std::async(std::launch::async, [&] { return TraceCount(store); });
        // Only a guard against a hang: the read needs nothing that the write holds.
        EXPECT_EQ(read.wait_for(20s), std::future_status::ready) << "the read waited for the write";
    });
    EXPECT_EQ(read.get(), 1);
    EXPECT_EQ(TraceCount(store), 2);
}

TEST(Store, WorkThatHoldsTheStorePastItsTimeIsRefusedAndChangesNothing) {
    const testing::TemporaryFolder folder;
    Store store(folder.path, 0);
    try {
        store.Transact([](Sqlite& sql) { AddTrace(sql, "late"); });
        ADD_FAILURE() << "the work was kept";
    } catch (const Refusal& refusal) {
        EXPECT_EQ(refusal.status, 503);
    }
    EXPECT_EQ(TraceCount(store), 0);
}

TEST(Store, TheFileAndItsJournalsAreTheServersUsersAloneWhateverTheFolder) {
    const testing::TemporaryFolder folder;
    const std::string shared = folder.path + "/shared", file = shared + "/server.sqlite";
    std::filesystem::create_directories(shared);
    std::filesystem::permissions(shared, std::filesystem::perms(0755));
    const mode_t usual = umask(022);
    const auto modes = [&] {
        std::vector<unsigned> all;
        for (const char* suffix : {"", "-wal", "-shm"}) {
            struct stat status{};
            all.push_back(stat((file + suffix).c_str(), &status) == 0 ? status.st_mode & 0777 : 0);
        }
        return all;
    };
    const std::vector<unsigned> private_{0600, 0600, 0600};
    {
        Store store(shared);
        store.Transact([](Sqlite& sql) { AddTrace(sql, "first"); });
        EXPECT_EQ(modes(), private_) << "a new file";
    }
    // As an older release left them.
    for (const char* suffix : {"", "-wal", "-shm"}) chmod((file + suffix).c_str(), 0644);
    {
        Store store(shared);
        store.Transact([](Sqlite& sql) { AddTrace(sql, "second"); });
        EXPECT_EQ(modes(), private_) << "files that were open to all";
    }
    umask(usual);
}

TEST(Store, TakesOverTheDatabaseOfTheLastRelease) {
    const testing::TemporaryFolder folder;
    const std::string story = '"' + std::string(longValueBytes, 's') + '"';
    {
        Sqlite old(folder.path + "/server.sqlite");
        old.Run("CREATE TABLE leaves (path TEXT PRIMARY KEY, json TEXT) WITHOUT ROWID");
        old.Run("INSERT INTO leaves VALUES ('/users/iOS/a/name/', '\"Mina\"'), ('/users/iOS/a/story/', ?)", {story});
    }
    Store store(folder.path);
    RealtimeDatabase database(store);
    const auto read = [&] {
        return database.Read(NodePath::Parse("users/iOS/a"), RealtimeDatabase::Priorities::Hidden).Dump();
    };
    EXPECT_EQ(read(), R"({"name":"Mina","story":)" + story + "}");
    const auto kept = store.Select("SELECT path FROM leaves WHERE json IS NOT NULL UNION ALL SELECT path FROM long_values", {});
    EXPECT_EQ(kept, (std::vector<Sqlite::Row>{{"/users/iOS/a/name/"}, {"/users/iOS/a/story/"}}))
        << "the long value lies apart";
    database.Write(NodePath::Parse("users/iOS/a"), {});
    EXPECT_EQ(read(), "null");
    EXPECT_TRUE(store.Select("SELECT * FROM long_values", {}).empty());
}

}  // namespace
}  // namespace zendalo::server

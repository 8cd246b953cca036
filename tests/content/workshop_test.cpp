#include "media/workshop.h"

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "base/files.h"
#include "support/playing.h"

namespace zendalo::testing {
namespace {

namespace fs = std::filesystem;

// A stopped builder's half-made files go when the next one opens the cache; a running builder's, and finished
// files, stay.
TEST(Workshop, OpeningDropsOnlyTheHalfMadeFilesOfABuilderThatIsGone) {
    const TemporaryFolder cache;
    constexpr int goneMaker = 999'999'999;  // Above any process id the kernel hands out.
    const struct {
        std::string name;
        bool isIdle, stays;
    } files[] = {
        {fmt::format("unfinished-{}-0a1b.mp4", goneMaker), true, false},
        {fmt::format("unfinished-{}-0a1b.ogg.wav", goneMaker), true, false},
        {fmt::format("unfinished-{}-2c3d.mp4", goneMaker), false, true},
        {fmt::format("unfinished-{}-4e5f.mp4", gettid()), true, true},
        {"0a1b.mp4", true, true},
    };
    for (const auto& file : files) {
        files::Write(cache.path + "/" + file.name, "bytes");
        if (file.isIdle)
            fs::last_write_time(cache.path + "/" + file.name, fs::file_time_type::clock::now() - std::chrono::hours(1));
    }

    content::Workshop::Open(ProjectFolder(), cache.path);
    for (const auto& file : files) EXPECT_EQ(files::Exists(cache.path + "/" + file.name), file.stays) << file.name;
    OpenWorkshop();
}

}  // namespace
}  // namespace zendalo::testing

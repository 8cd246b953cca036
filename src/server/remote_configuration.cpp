/*
 * Answers a fetch with lesson counts that are cached until inotify reports a change. Answer holds
 * the mutex throughout, since the counts, the watches and the event queue are shared between
 * requests. When watching fails, HasChanged reports true each time, so every request counts afresh
 * instead of serving stale numbers.
 */
#include "server/remote_configuration.h"

#include <fmt/core.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>

#include "server/requests.h"

namespace zendalo::server {
namespace {

/// The changes that can add, remove or alter a lesson; reading the files makes none of them.
constexpr std::uint32_t changeEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MODIFY | IN_CLOSE_WRITE |
                                       IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;

Json CountLessons(const Catalogue& catalogue) {
    // The app hands out lessons in order and never lowers a limit, so those after a gap do not count.
    const auto limit = [&](const std::string& kind, const std::string& language) {
        // With lessons 001, 002 and 004 the loop stops at the missing 003 and gives 2.
        int count = 0;
        while (catalogue.DescribeLesson({.language = language}, kind, fmt::format("{:03}", count + 1))) ++count;
        return std::to_string(count);
    };
    return Json::Of({
        {"zendalo_story_edu_session_limit", limit("StoryEdu", "korean")},
        {"zendalo_game_edu_session_limit", limit("GameEdu", "korean")},
        {"zendalo_story_edu_session_limit_eng", limit("StoryEdu", "english")},
        {"zendalo_story_edu_session_limit_khm", limit("StoryEdu", "khmer")},
    });
}

}  // namespace

RemoteConfiguration::RemoteConfiguration(const Catalogue& catalogue)
    : catalogue(catalogue), changes(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

RemoteConfiguration::~RemoteConfiguration() {
    if (changes >= 0) close(changes);
}

Json RemoteConfiguration::Answer(const Json& request) {
    // Called only for the check: a request without these texts is refused.
    for (const char* name : {"app_id", "app_instance_id"}) TextIn(request, name);
    const std::lock_guard lock(mutex);
    if (!entries || HasChanged()) {
        // Watched before counting, so that a change made while counting is seen next time.
        isWatching = Watch();
        entries = CountLessons(catalogue);
    }
    return Json::Of({{"entries", *entries}, {"state", "UPDATE"}});
}

bool RemoteConfiguration::Watch() {
    if (changes < 0) return false;
    for (const int watch : watched) inotify_rm_watch(changes, watch);
    watched.clear();
    // Called to empty the queue: removing a watch queues an event itself, which would look like a
    // change next time.
    HasChanged();

    std::vector<std::string> folders{catalogue.Folder()};
    // The first pass lists the catalogue's folder, the second only the folders that the first one
    // added.
    for (std::size_t level = 0, from = 0; level < 2; ++level) {
        const std::size_t to = folders.size();
        for (std::size_t i = from; i < to; ++i) {
            std::error_code error;
            for (const auto& entry : std::filesystem::directory_iterator(folders[i], error))
                if (entry.is_directory(error)) folders.push_back(entry.path());
        }
        from = to;
    }
    for (const std::string& folder : folders) {
        const int watch = inotify_add_watch(changes, folder.c_str(), changeEvents | IN_ONLYDIR);
        // The watches made so far stay in the list, so the next call removes them.
        if (watch < 0) return false;
        watched.push_back(watch);
    }
    return true;
}

// What the events say does not matter; reading them all makes one recount serve a whole burst of
// changes.
bool RemoteConfiguration::HasChanged() {
    alignas(inotify_event) char events[4096];
    bool hasChanged = !isWatching;
    while (changes >= 0 && read(changes, events, sizeof events) > 0) hasChanged = true;
    return hasChanged;
}

}  // namespace zendalo::server

#include "server/remote_configuration.h"

#include <fmt/core.h>

#include "server/requests.h"

namespace zendalo::server {

Json RemoteConfiguration(const Catalogue& catalogue, const Json& request) {
    for (const char* name : {"app_id", "app_instance_id"}) TextIn(request, name);

    // The app hands out lessons in order and never lowers a limit, so those after a gap do not count.
    const auto limit = [&](const std::string& kind, const std::string& language) {
        int count = 0;
        while (catalogue.DescribeLesson({.language = language}, kind, fmt::format("{:03}", count + 1))) ++count;
        return std::to_string(count);
    };
    const Json entries = Json::Of({
        {"zendalo_story_edu_session_limit", limit("StoryEdu", "korean")},
        {"zendalo_game_edu_session_limit", limit("GameEdu", "korean")},
        {"zendalo_story_edu_session_limit_eng", limit("StoryEdu", "english")},
        {"zendalo_story_edu_session_limit_khm", limit("StoryEdu", "khmer")},
    });
    return Json::Of({{"entries", entries}, {"state", "UPDATE"}});
}

}  // namespace zendalo::server

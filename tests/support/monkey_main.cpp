// Lets a small child loose on lessons, and reports what it broke.

#include <fmt/core.h>

#include <CLI/CLI.hpp>

#include "base/random.h"
#include "media/workshop.h"
#include "support/harness.h"
#include "support/monkey.h"

namespace zendalo::testing {
namespace {

/// A limit of a player rather than a fault of the app; CTest fails it all the same.
constexpr int handoverStatus = 2;

struct Options {
    MonkeyPlan plan;
    std::vector<std::string> lessons, screens;
    bool playsAll = false;
    std::string level;
};

/// Without a level, each lesson gets one of the three by the seed, so that a run over the catalogue sees them all.
std::string LevelFor(const Options& options, const std::string& lesson) {
    if (!options.level.empty()) return options.level;
    Random random(fmt::format("{} {}", options.plan.seed, lesson));
    return random.Pick(std::vector<std::string>{"A", "B", "C"});
}

/// Prints how a run went, and returns its exit status: 0, 1 for a fault of the app, or `handoverStatus` if the only
/// trouble was a player that could not take over from the child. `what` is the option that replays it.
int Report(const MonkeyPlan& plan, const std::string& what, const MonkeyOutcome& outcome) {
    const std::string name = what.substr(what.find(' ') + 1);
    const auto print = [&](const MonkeyFailure& failure, const char* trouble) {
        fmt::print(stderr, "zendalo-monkey: {}: seed {}, {} at level {}, {}, after {} of {} events{}: {}\n", trouble,
                   plan.seed, name, plan.level, failure.activity, failure.events, plan.events,
                   failure.isPlayersTurn ? ", then its player" : "", failure.error);
        fmt::print(stderr, "  to replay: zendalo-monkey --seed {} --events {} {} --level {} --language {}\n", plan.seed,
                   plan.events, what, plan.level, plan.language);
    };
    for (const MonkeyFailure& handover : outcome.handovers) print(handover, "its player could not take over");
    if (outcome.fault) {
        print(*outcome.fault, "fault");
        return 1;
    }
    fmt::print("{} at level {}: sound after {} events, at most {} in each activity\n", name, plan.level, outcome.played,
               plan.events);
    return outcome.handovers.empty() ? 0 : handoverStatus;
}

/// Plays the lessons and the screens, and returns the worst exit status.
int Play(const Options& options) {
    content::Workshop::Open(ProjectFolder(), ContentFolder() + "/cache");
    int status = 0;
    const auto note = [&status](int outcome) { status = outcome == 1 || status == 1 ? 1 : std::max(status, outcome); };
    std::size_t found = 0;
    for (const std::string& path : content::Lesson::AllPaths()) {
        const std::string name = content::Lesson::NameOf(path);
        if (!options.playsAll && std::ranges::count(options.lessons, name) == 0) continue;
        ++found;
        const content::Lesson lesson = content::Lesson::Load(path);
        if (std::ranges::count(lesson.Languages(), options.plan.language,
                               [](Language language) { return NameOf(language); }) == 0) {
            fmt::print("{} is not offered in {}\n", name, options.plan.language);
            continue;
        }
        MonkeyPlan plan = options.plan;
        plan.level = LevelFor(options, name);
        note(Report(plan, "--lesson " + name, RunMonkey(plan, lesson)));
    }
    if (found < options.lessons.size()) throw std::runtime_error("there is no such lesson");
    for (const std::string& group : MonkeyScreens()) {
        if (!options.playsAll && std::ranges::count(options.screens, group) == 0) continue;
        MonkeyPlan plan = options.plan;
        plan.level = LevelFor(options, group);
        note(Report(plan, "--screens " + group, RunMonkeyOnScreens(plan, group)));
    }
    return status;
}

}  // namespace
}  // namespace zendalo::testing

int main(int argc, char** argv) try {
    zendalo::testing::Options options;
    CLI::App command("Plays lessons as a small child would, on a virtual clock, against the real server.");
    command.add_option("--seed", options.plan.seed, "The same seed plays the same events");
    command.add_option("--events", options.plan.events, "In each activity of a lesson, or each screen");
    CLI::Option_group& what = *command.add_option_group("What to play");
    what.add_option("--lesson", options.lessons, "Such as story/7");
    what.add_option("--screens", options.screens, "The screens around the lessons: first-launch, home or parents")
        ->check(CLI::IsMember(zendalo::testing::MonkeyScreens()));
    what.add_flag("--all", options.playsAll, "Every lesson and every group of screens");
    what.require_option(1, 0);
    command.add_option("--level", options.level, "Without it, one chosen by the seed")
        ->check(CLI::IsMember({"A", "B", "C"}));
    command.add_flag("--trace", options.plan.isTraced, "Print each activity, with the events that it had");
    command.add_option("--language", options.plan.language)->check(CLI::IsMember({"english", "korean", "khmer"}));
    CLI11_PARSE(command, argc, argv);
    return zendalo::testing::Play(options);
} catch (const std::exception& error) {
    std::fprintf(stderr, "zendalo-monkey: %s\n", error.what());
    return 1;
}

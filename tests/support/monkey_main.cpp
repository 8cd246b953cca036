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
    std::vector<std::string> lessons;
    bool playsAll = false;
    std::string level;
};

/// Without a level, each lesson gets one of the three by the seed, so that a run over the catalogue sees them all.
std::string LevelFor(const Options& options, const std::string& lesson) {
    if (!options.level.empty()) return options.level;
    Random random(fmt::format("{} {}", options.plan.seed, lesson));
    return random.Pick(std::vector<std::string>{"A", "B", "C"});
}

void Print(const MonkeyPlan& plan, const std::string& lesson, const MonkeyFailure& failure, const char* what) {
    fmt::print(stderr, "zendalo-monkey: {}: seed {}, {} at level {}, {}, after {} of {} events{}: {}\n", what,
               plan.seed, lesson, plan.level, failure.activity, failure.events, plan.events,
               failure.isPlayersTurn ? ", then its player" : "", failure.error);
    fmt::print(stderr, "  to replay: zendalo-monkey --seed {} --events {} --lesson {} --level {} --language {}\n",
               plan.seed, plan.events, lesson, plan.level, plan.language);
}

/// Plays the lessons, and returns the exit status: 0, 1 for a fault of the app, or `handoverStatus` if the only
/// trouble was a player that could not take over from the child.
int Play(const Options& options) {
    content::Workshop::Open(ProjectFolder(), ContentFolder() + "/cache");
    int status = 0;
    std::size_t found = 0;
    for (const std::string& path : content::Lesson::AllPaths()) {
        const std::string name = content::Lesson::NameOf(path);
        if (!options.playsAll && std::ranges::count(options.lessons, name) == 0) continue;
        ++found;
        MonkeyPlan plan = options.plan;
        plan.level = LevelFor(options, name);
        const MonkeyOutcome outcome = RunMonkey(plan, content::Lesson::Load(path));
        for (const MonkeyFailure& handover : outcome.handovers)
            Print(plan, name, handover, "its player could not take over");
        if (outcome.fault) Print(plan, name, *outcome.fault, "fault");
        else
            fmt::print("{} at level {}: sound after {} events, at most {} in each activity\n", name, plan.level,
                       outcome.played, plan.events);
        if (outcome.fault) status = 1;
        else if (!outcome.handovers.empty() && status == 0) status = handoverStatus;
    }
    if (found < options.lessons.size()) throw std::runtime_error("there is no such lesson");
    return status;
}

}  // namespace
}  // namespace zendalo::testing

int main(int argc, char** argv) try {
    zendalo::testing::Options options;
    CLI::App command("Plays lessons as a small child would, on a virtual clock, against the real server.");
    command.add_option("--seed", options.plan.seed, "The same seed plays the same events");
    command.add_option("--events", options.plan.events, "In each activity: home, the gate, each question or round");
    CLI::Option_group& what = *command.add_option_group("What to play");
    what.add_option("--lesson", options.lessons, "Such as story/7");
    what.add_flag("--all", options.playsAll, "Every lesson");
    what.require_option(1, 0);
    command.add_option("--level", options.level, "Without it, one chosen by the seed")
        ->check(CLI::IsMember({"A", "B", "C"}));
    command.add_option("--language", options.plan.language)->check(CLI::IsMember({"english", "korean", "khmer"}));
    CLI11_PARSE(command, argc, argv);
    return zendalo::testing::Play(options);
} catch (const std::exception& error) {
    std::fprintf(stderr, "zendalo-monkey: %s\n", error.what());
    return 1;
}

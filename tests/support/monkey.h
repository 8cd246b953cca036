#pragma once

#include <optional>

#include "stories/lesson.h"

namespace zendalo::testing {

/// How a small child is let loose on one lesson. The same plan and lesson give the same run, event for event.
struct MonkeyPlan {
    std::uint64_t seed = 1;
    /// Spent in each activity that the child reaches: home, the parents' gate, the loading board, each question or
    /// game round, the score or the report; or each screen of a group.
    int events = 100;
    std::string level = "B";
    std::string language = "english";
    /// Prints each activity as the child leaves it, with the number of the event that it was at.
    bool isTraced = false;
};

/// Where a run went wrong: in which activity, after how many of the child's events there, and whether its own
/// player had taken over.
struct MonkeyFailure {
    std::string activity;
    int events = 0;
    bool isPlayersTurn = false;
    std::string error;
};

struct MonkeyOutcome {
    /// The child's events, over all activities.
    int played = 0;
    /// Activities whose player could not take over from where the child had left them, although the app could
    /// still play them again from the map.
    std::vector<MonkeyFailure> handovers;
    /// The first fault of the app: an error caught by its guard, a screen that stopped taking input, no way home,
    /// or a chapter that could not be cleared.
    std::optional<MonkeyFailure> fault;
};

/// Opens home with the lesson as its first chapter, and plays on it as a small child would: taps, drags, mashing,
/// long presses, Back, the session's Skip and Home, pausing, and the network coming and going. After its events in
/// an activity, that activity's own player finishes it, and the chapter must be cleared in the end.
MonkeyOutcome RunMonkey(const MonkeyPlan& plan, const content::Lesson& lesson);

/// The groups of screens that do not depend on a lesson: "first-launch", "home" and "parents".
const std::vector<std::string>& MonkeyScreens();
/// Lets the child loose on each screen of the group in turn, as the parent brings it up, with the same events as in
/// a lesson. After each, a player gets through what the child has left of it, and in the end the first chapter must
/// still be cleared through the map.
MonkeyOutcome RunMonkeyOnScreens(const MonkeyPlan& plan, const std::string& group);

}  // namespace zendalo::testing

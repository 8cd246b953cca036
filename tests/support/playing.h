#pragma once

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>

#include "data/drag_data.h"
#include "support/players.h"

namespace zendalo::testing {

/// The app in the first of some questions. They are built on the spot into a story lesson of their own, which the
/// child then reaches by the real road: the map, the download, the first video.
class Playing : TemporaryFolder, public Harness {
public:
    /// Each question is its entry in a lesson file, such as "{recipe: odd_one_out, theme: fruit}".
    /// With `draws`, the test belongs to a suite named Drawn... and can take screenshots.
    explicit Playing(const std::vector<std::string>& questions, const std::string& level = "A", bool draws = false);
    explicit Playing(const char* question, const std::string& level = "A", bool draws = false)
        : Playing(std::vector<std::string>{question}, level, draws) {}

    /// The first piece of the current step with that tag.
    Object& Piece(std::string_view tag) const;
    /// What is on disk for a question of the lesson.
    std::vector<UserDerivedQuestionData> StoredSteps(int questionIndex = 0) const;

private:
    static Options PublishInto(const std::string& folder, const std::vector<std::string>& questions, bool draws);
};

/// What the trace files on disk hold: the question types that they name, and the touch samples of one step, or of
/// every step, in the order of their files and sets.
struct StoredTraces {
    std::set<std::string> types;
    std::vector<DragData> samples;
};
StoredTraces ReadTraces(std::optional<int> derivedIndex = std::nullopt);
inline std::vector<DragData> StoredTrace(int derivedIndex) { return ReadTraces(derivedIndex).samples; }
/// For each stroke of one step's trace, the categories of its samples with repeats in a row taken as one: a stroke
/// judged while the finger was still down gives {its outcome, DragData::notSet}.
std::map<int, std::vector<int>> StrokeOutcomes(int derivedIndex);

/// Lets the recipes and the builder run in this process.
void OpenWorkshop();
/// Builds a lesson file's text into a catalogue in `folder`, as number 1 of its kind.
Harness::Options PublishLesson(const std::string& folder, EduSessionType kind, const std::string& source);

}  // namespace zendalo::testing

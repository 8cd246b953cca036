// The catalogue read as a course: what the built story lessons ask of a child, taken back out of their bundles.

#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <map>
#include <set>

#include "support/catalogue.h"

namespace zendalo::testing {
namespace {

using content::Lesson;
using enum QuestionCategory;

std::vector<std::pair<Lesson, std::vector<BuiltQuestion>>> Stories() {
    std::vector<std::pair<Lesson, std::vector<BuiltQuestion>>> stories;
    for (Lesson& lesson : AllLessons()) {
        if (!IsStory(lesson.kind)) continue;
        std::vector<BuiltQuestion> questions = BuiltQuestionsOf(lesson);
        stories.emplace_back(std::move(lesson), std::move(questions));
    }
    return stories;
}

TEST(Course, EachStoryAsksForEverySkillOnceAndUsesNoTypeTwice) {
    const std::set<QuestionCategory> reported{Discrimination, Numerical, SpacePerceptual,   Organizing,
                                              Memory,         Inference, VelocityPerceptual};
    for (const auto& [lesson, questions] : Stories()) {
        std::multiset<QuestionCategory> categories;
        std::set<std::string> types;
        for (const BuiltQuestion& question : questions) {
            categories.insert(question.category);
            EXPECT_TRUE(types.insert(question.type).second) << question.where << " repeats " << question.type;
        }
        std::multiset<QuestionCategory> expected(reported.begin(), reported.end());
        if (categories.contains(Creative)) expected.insert(Creative);
        EXPECT_EQ(categories, expected) << lesson.Name() << " must ask for each skill once";
    }
}

TEST(Course, EveryTypeComesBackInSeveralLessonsAndNoPuzzleRepeats) {
    std::map<std::string, int> lessonsOfType;
    std::map<std::string, std::string> puzzles;
    for (const auto& [lesson, questions] : Stories()) {
        for (const BuiltQuestion& question : questions) {
            ++lessonsOfType[question.type];
            const auto [earlier, isNew] = puzzles.emplace(question.type + ' ' + question.pictures, question.where);
            EXPECT_TRUE(isNew) << question.where << " shows the same puzzle as " << earlier->second;
        }
    }
    EXPECT_EQ(lessonsOfType.size(), 23u) << "every question type has a place in the course";
    for (const auto& [type, count] : lessonsOfType) {
        if (type != "DrawingQManager") EXPECT_GE(count, 3) << type;
    }
}

/// What a step asks of a child: what it shows to go by and its right answers, without the pictures that more than a
/// quarter of its recipe's steps share (plates, cards, legends, number badges), which tell no two puzzles apart.
class Subjects {
public:
    explicit Subjects(const std::vector<const BuiltQuestion*>& uses) {
        std::map<std::string, int> stepsWith, stepsShowing;
        int steps = 0;
        for (const BuiltQuestion* use : uses) {
            for (const auto& level : use->levels) {
                for (const BuiltStep& step : level) {
                    ++steps;
                    for (const std::string& name : Union(step)) ++stepsWith[name];
                    for (const std::string& name : std::set(step.all.begin(), step.all.end())) ++stepsShowing[name];
                }
            }
        }
        for (const auto& [name, count] : stepsWith) {
            if (4 * count > steps) furniture.insert(name);
        }
        for (const auto& [name, count] : stepsShowing) {
            if (4 * count > steps) scenery.insert(name);
        }
    }

    /// Everything the step shows, but for what a quarter of its recipe's steps show.
    std::multiset<std::string> Whole(const BuiltStep& step) const {
        std::multiset<std::string> whole = step.all;
        std::erase_if(whole, [&](const std::string& name) { return scenery.contains(name); });
        return whole;
    }

    std::multiset<std::string> Of(const BuiltStep& step) const {
        std::multiset<std::string> subject;
        for (const std::string& name : step.sample) subject.insert(name);
        for (const std::string& name : step.answers) subject.insert(name);
        std::erase_if(subject, [&](const std::string& name) { return furniture.contains(name); });
        return subject;
    }

private:
    std::set<std::string> furniture, scenery;

    static std::set<std::string> Union(const BuiltStep& step) {
        std::set<std::string> names(step.sample.begin(), step.sample.end());
        names.insert(step.answers.begin(), step.answers.end());
        return names;
    }
};

// A child plays one level through the course and remembers the puzzles met there: the same picture to make, the
// same order or the same things to remember, in a later step of the question or in any later question of the recipe
// at that level, is a repeat even when the rest of the question differs.
TEST(Course, NoStepRepeatsAStepOfAnEarlierQuestionOfItsRecipeAtItsLevel) {
    const auto stories = Stories();
    std::map<std::string, std::vector<const BuiltQuestion*>> uses;  // By recipe, in the order of delivery.
    for (const auto& [lesson, questions] : stories) {
        for (const BuiltQuestion& question : questions) uses[question.recipe].push_back(&question);
    }
    for (const auto& [recipe, questions] : uses) {
        const Subjects subjects(questions);
        for (int level = 0; level < 3; ++level) {
            std::map<std::multiset<std::string>, std::string> seen;  // What a step asks, and where it was first.
            for (const BuiltQuestion* question : questions) {
                std::map<std::multiset<std::string>, std::string> asked;
                for (const BuiltStep& step : question->levels.at(level)) {
                    const auto subject = subjects.Of(step);
                    if (subject.empty()) continue;
                    if (const auto earlier = seen.find(subject); earlier != seen.end()) {
                        ADD_FAILURE() << recipe << " in " << question->where << " at level " << "ABC"[level]
                                      << " repeats a step of " << earlier->second << ": "
                                      << fmt::format("{}", fmt::join(subject, " "));
                    }
                    asked.emplace(subject, question->where);
                }
                seen.merge(asked);
                // Within a question the steps share their subject more often (the same answer in another pattern):
                // a repeat there is a step that asks what an earlier one asked and shows all that it showed.
                std::set<std::pair<std::multiset<std::string>, std::multiset<std::string>>> shown;
                for (const BuiltStep& step : question->levels.at(level)) {
                    if (!shown.emplace(subjects.Of(step), subjects.Whole(step)).second) {
                        ADD_FAILURE() << recipe << " in " << question->where << " at level " << "ABC"[level]
                                      << " shows one of its own steps again";
                    }
                }
            }
        }
    }
}

TEST(Course, EveryStoryHasAGiftOfItsOwn) {
    std::map<std::string, std::string> gifts;
    for (const Lesson& lesson : AllLessons()) {
        if (!IsStory(lesson.kind)) continue;
        const auto [earlier, isNew] = gifts.emplace(lesson.source["gift"].Text(), lesson.Name());
        EXPECT_TRUE(isNew) << lesson.Name() << " has the gift of " << earlier->second;
    }
}

}  // namespace
}  // namespace zendalo::testing

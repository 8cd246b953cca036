// The catalogue read as a course: what the built story lessons ask of a child, taken back out of their bundles.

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

#pragma once

#include <array>
#include <set>

#include "frame/constants.h"
#include "stories/lesson.h"

namespace zendalo::testing {

/// The names of the pictures in one step of a built question, in no particular order.
struct BuiltStep {
    std::multiset<std::string> all;
    /// What the child is shown to go by (the sample, and what is shown before and after the step) and the right
    /// answers.
    std::multiset<std::string> sample, answers;
};

/// A question of a built story lesson, as its bundle holds it.
struct BuiltQuestion {
    std::string where;  ///< "story/7, question 3".
    std::string type;   ///< Its manager's class.
    std::string recipe;
    QuestionCategory category;
    /// The pictures of each step, in order: two questions that show the same are the same puzzle.
    std::string pictures;
    /// The steps of levels A, B and C.
    std::array<std::vector<BuiltStep>, 3> levels;
};

/// Reads the lesson's bundle from the built catalogue.
std::vector<BuiltQuestion> BuiltQuestionsOf(const content::Lesson& lesson);

/// Every lesson file, in the order in which a child gets them.
std::vector<content::Lesson> AllLessons();

}  // namespace zendalo::testing

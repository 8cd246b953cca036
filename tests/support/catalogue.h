#pragma once

#include "frame/constants.h"
#include "stories/lesson.h"

namespace zendalo::testing {

/// A question of a built story lesson, as its bundle holds it.
struct BuiltQuestion {
    std::string where;  ///< "story/7, question 3".
    std::string type;   ///< Its manager's class.
    QuestionCategory category;
    /// The pictures of each step, in order: two questions that show the same are the same puzzle.
    std::string pictures;
};

/// Reads the lesson's bundle from the built catalogue.
std::vector<BuiltQuestion> BuiltQuestionsOf(const content::Lesson& lesson);

/// Every lesson file, in the order in which a child gets them.
std::vector<content::Lesson> AllLessons();

}  // namespace zendalo::testing

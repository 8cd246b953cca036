#pragma once

#include "kit/question_kit.h"

// The layout of the questions in which one thing is hunted among others: the sample and the tally lie along the top,
// and the pieces roam the field below.

namespace zendalo::content::hunt {

inline constexpr Vec2 fieldCentre{0, -115}, fieldSize{1940, 670};

/// The field, in a new example of the manager, for all its steps.
Object& AddField(QuestionManager& manager, std::string name, Color color);

/// Shows the wanted thing, and returns the things of `wanted` + `others` pieces. The wanted ones come last, so that
/// they are drawn on top.
std::vector<std::string> AddQuarry(QuestionKit& kit, Step& step, int wanted, int others,
                                   Vec2 fieldTap = fieldCentre);

/// A row of `count` empty slots (child 0), and the markers that fill them (child 1).
Object& AddTally(Step& step, const std::string& thing, int count);

}  // namespace zendalo::content::hunt

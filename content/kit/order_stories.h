#pragma once

#include <span>
#include <string_view>
#include <utility>
#include <vector>

// The stories that order puzzles tell: a few cards that a child puts from first to last.

namespace zendalo::content {

/// The pictures of a story's cards, by their names in the Noto set, from first to last.
using Story = std::vector<std::string_view>;
/// Two pictures that a child takes for each other, though they differ.
using LookAlike = std::pair<std::string_view, std::string_view>;

/// Whether `story` holds `other`: all its pictures, and perhaps more. A child who has put one in order has as good as
/// done the other.
bool Holds(const Story& story, const Story& other);

/// Throws std::logic_error, naming the story, on the first of `stories` that cannot be put in one sensible order: one
/// with a picture twice, a card that is not one thing or two that are `lookAlikes`, one that another story of its
/// length holds, and any picture that comes before another in one story and after it in another, which would make a
/// cycle that a child could start anywhere.
void CheckStories(std::span<const Story> stories, std::span<const LookAlike> lookAlikes);

}  // namespace zendalo::content

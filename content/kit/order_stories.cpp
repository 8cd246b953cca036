/*
 * Checks that the stories can each be put in one order, and throws std::logic_error at the first
 * one that cannot. A story is tested by itself, then against those checked before it. Its
 * neighbouring cards then become links in one graph that the stories share, and a walk of that
 * graph at the end finds orders that contradict each other.
 */
#include "kit/order_stories.h"

#include <fmt/core.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "kit/question_kit.h"

namespace zendalo::content {

// Only membership counts, not order: a story of egg, chick, hen holds one of hen, egg. An empty
// `other` is held by every story.
bool Holds(const Story& story, const Story& other) {
    return std::ranges::all_of(other, [&](std::string_view picture) { return std::ranges::count(story, picture) > 0; });
}

void CheckStories(std::span<const Story> stories, std::span<const LookAlike> lookAlikes) {
    std::map<std::string_view, std::set<std::string_view>> after;
    std::vector<const Story*> checked;
    for (const Story& story : stories) {
        const std::set<std::string_view> pictures(story.begin(), story.end());
        if (pictures.size() != story.size())
            throw std::logic_error(fmt::format("the story of {} shows a picture twice", story.front()));
        for (const std::string_view picture : story) {
            if (!IsOneThing(std::string(picture)))
                throw std::logic_error(fmt::format("the card {} shows more than one thing", picture));
        }
        for (const auto& [one, other] : lookAlikes) {
            if (pictures.contains(one) && pictures.contains(other))
                throw std::logic_error(
                    fmt::format("the story of {} shows {} and {}, which look alike", story.front(), one, other));
        }
        // Both stories have passed the test for repeats, so with equal lengths, holding one way
        // means the same set of pictures, and the reverse need not be tested.
        for (const Story* other : checked) {
            if (other->size() == story.size() && Holds(story, *other))
                throw std::logic_error(fmt::format("two stories of order show {}", story.front()));
        }
        checked.push_back(&story);
        // Links between neighbours are enough, since the walk follows them onwards. Writing `i + 1
        // < size` rather than `i < size - 1` keeps an unsigned size of zero from wrapping round.
        for (std::size_t i = 0; i + 1 < story.size(); ++i) after[story[i]].insert(story[i + 1]);
    }
    // A depth-first walk that meets a picture still on its path has found a cycle.
    std::map<std::string_view, int> state;  // 1 while on the path, 2 when done.
    const std::function<void(std::string_view)> walk = [&](std::string_view picture) {
        state[picture] = 1;
        // Looking up a picture that ends its stories adds an empty set to `after`. Inserting into
        // a std::map leaves iterators and references valid, so the loops under way go on.
        for (const std::string_view next : after[picture]) {
            if (state[next] == 1) throw std::logic_error(fmt::format("the stories of order go round at {}", next));
            if (state[next] == 0) walk(next);
        }
        state[picture] = 2;
    };
    for (const auto& [picture, next] : after) {
        if (state[picture] == 0) walk(picture);
    }
}

}  // namespace zendalo::content

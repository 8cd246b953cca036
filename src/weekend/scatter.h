#pragma once

#include "base/random.h"
#include "runtime/object.h"
#include "runtime/physics.h"

// What the scatter-and-return games share: the pieces of a question are thrown into its columns in a random
// arrangement, and each makes its own drop areas where it lands.

namespace zendalo {

/// The landing columns of a question, in the order of its pieces, each with whether a piece has taken it. A
/// question's pieces stand at distinct x positions, so there is one column for each of them.
class ColumnMap {
public:
    std::vector<std::pair<Vec2, bool>> entries;

    void Add(Vec2 column) { entries.emplace_back(column, false); }
    /// One of the columns not yet taken, chosen evenly, and now taken. Throws when there is none.
    Vec2 TakeFree(Random& random) {
        std::vector<std::pair<Vec2, bool>*> free;
        for (auto& entry : entries) {
            if (!entry.second) free.push_back(&entry);
        }
        if (free.empty()) throw std::logic_error("every column of the question is taken");
        auto* taken = free.at(random.IndexIn(free));
        taken->second = true;
        return taken->first;
    }
};

/// An empty object below `group`, at a world position, with a box collider of that size and offset.
inline Object& AddDropArea(Object& group, std::string name, Vec3 position, const BoxCollider& like, Vec3 scale) {
    Object& area = group.AddChild(std::move(name));
    area.SetPosition(position);
    area.localScale = scale;
    auto& box = area.Add<BoxCollider>();
    box.size = like.size;
    box.offset = like.offset;
    return area;
}

/// Moves the object straight towards a world point for one frame, by at most 5 units a second, and sets its depth.
inline void StepTowards(Object& object, Vec2 target, float depth, float frameSeconds) {
    constexpr float unitsPerSecond = 5;
    object.SetPosition(Vec3(MoveTowards(Vec2(object.Position()), target, unitsPerSecond * frameSeconds), depth));
}

}  // namespace zendalo

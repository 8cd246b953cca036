#pragma once

#include <numeric>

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
    /// The column of the piece at `piece` in the order of Add, now taken. The first call deals the columns out,
    /// evenly among the ways in which, from two pieces on, none lands in its own column: each then has to be carried
    /// back, and no piece is in place before the child starts. Throws when that piece's column is taken.
    Vec2 TakeFor(std::size_t piece, Random& random) {
        if (dealt.size() != entries.size()) {
            dealt.resize(entries.size());
            std::iota(dealt.begin(), dealt.end(), std::size_t(0));
            const auto isMuddled = [&] {
                for (std::size_t i = 0; i < dealt.size(); ++i) {
                    if (dealt[i] == i) return false;
                }
                return true;
            };
            if (dealt.size() > 1) {
                do random.Shuffle(dealt);
                while (!isMuddled());
            }
        }
        auto& [column, isTaken] = entries.at(dealt.at(piece));
        if (isTaken) throw std::logic_error("a column of the question is taken twice");
        isTaken = true;
        return column;
    }

private:
    std::vector<std::size_t> dealt;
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

/*
 * Scores how alike two drawings are in shape, as the solid area they share divided by the area
 * that either covers. A Silhouette reduces a picture to a mask, its centre of mass and its reach;
 * Likeness lays two of them over each other on a common grid, and LikenessTurned repeats that for
 * each turn and mirror image. MirroredLikeness compares raw pixels instead, without centring or
 * turning.
 */
#include "kit/silhouette.h"

#include "runtime/picture.h"

namespace zendalo::content {
namespace {

/// Across the square in which two outlines are compared.
constexpr int gridCells = 80;
constexpr std::uint32_t solidAlpha = 128;

bool IsSolid(const Picture& picture, int x, int y) { return (picture.At(x, y) >> 24) >= solidAlpha; }

}  // namespace

Silhouette::Silhouette(const Asset<Sprite>& sprite) {
    const Picture picture = Picture::FromPng(sprite->Bytes());
    side = std::max(picture.width, picture.height);
    // The mask is square, with the longer side as its row length; cells beyond the shorter side
    // stay empty.
    solid.assign(static_cast<std::size_t>(side) * side, 0);
    Vec2 sum(0);
    int count = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (!IsSolid(picture, x, y)) continue;
            solid[static_cast<std::size_t>(y) * side + x] = 1;
            sum += Vec2(x, y);
            ++count;
        }
    }
    if (count == 0) throw std::logic_error("a silhouette of a blank picture");
    middle = sum / static_cast<float>(count);
    // A second pass, since the middle is known only now. The distance runs to a pixel's centre,
    // and the extra 1 takes in its corners, at most 0.71 away.
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            if (solid[static_cast<std::size_t>(y) * side + x])
                reach = std::max(reach, glm::length(Vec2(x, y) + 0.5f - middle) + 1);
        }
    }
}

bool Silhouette::IsSolidAt(Vec2 fromMiddle) const {
    const Vec2 at = middle + fromMiddle;
    const int x = static_cast<int>(std::floor(at.x)), y = static_cast<int>(std::floor(at.y));
    return x >= 0 && y >= 0 && x < side && y < side && solid[static_cast<std::size_t>(y) * side + x];
}

float Silhouette::Likeness(const Silhouette& other, float degrees, bool mirrored) const {
    // The grid spans the larger reach both ways: at a reach of 200 a cell is 400 / 80 = 5 pixels,
    // and the first column is sampled at -197.5.
    const float half = std::max(reach, other.reach), cell = 2 * half / gridCells;
    // The other's point that lies on this one's point `at`.
    const float radians = glm::radians(-degrees), cos = std::cos(radians), sin = std::sin(radians);
    int both = 0, either = 0;
    for (int row = 0; row < gridCells; ++row) {
        for (int column = 0; column < gridCells; ++column) {
            const Vec2 at = Vec2(column + 0.5f, row + 0.5f) * cell - half;
            Vec2 theirs(cos * at.x - sin * at.y, sin * at.x + cos * at.y);
            // Flipping after turning back means that the other is mirrored first and then turned.
            if (mirrored) theirs.x = -theirs.x;
            const bool mine = IsSolidAt(at), its = other.IsSolidAt(theirs);
            both += mine && its;
            either += mine || its;
        }
    }
    return either == 0 ? 0 : static_cast<float>(both) / static_cast<float>(either);
}

float Silhouette::LikenessTurned(const Silhouette& other, float stepDegrees) const {
    float best = 0;
    const int turns = static_cast<int>(std::ceil(360 / stepDegrees));
    for (int turn = 0; turn < turns; ++turn) {
        const float degrees = stepDegrees * static_cast<float>(turn);
        for (const bool mirrored : {false, true}) {
            // Each order samples the grid in a different frame and may score a little differently;
            // taking the larger makes the result symmetric.
            best = std::max({best, Likeness(other, degrees, mirrored), other.Likeness(*this, degrees, mirrored)});
        }
    }
    return best;
}

float MirroredLikeness(const Asset<Sprite>& one, const Asset<Sprite>& other) {
    const Picture a = Picture::FromPng(one->Bytes()), b = Picture::FromPng(other->Bytes());
    if (a.width != b.width || a.height != b.height) throw std::logic_error("pictures of different sizes compared");
    float best = 0;
    for (const bool across : {false, true}) {
        for (const bool upsideDown : {false, true}) {
            int both = 0, either = 0;
            for (int y = 0; y < a.height; ++y) {
                for (int x = 0; x < a.width; ++x) {
                    const bool mine = IsSolid(a, x, y);
                    const bool its = IsSolid(b, across ? b.width - 1 - x : x, upsideDown ? b.height - 1 - y : y);
                    both += mine && its;
                    either += mine || its;
                }
            }
            // Two blank pictures leave `either` at 0 and the result at 0.
            if (either > 0) best = std::max(best, static_cast<float>(both) / static_cast<float>(either));
        }
    }
    return best;
}

}  // namespace zendalo::content

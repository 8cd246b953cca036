#include "kit/silhouette.h"

#include "runtime/picture.h"

namespace zendalo::content {
namespace {

constexpr int gridCells = 80;
/// The grid reaches this many spreads from the middle, which holds any outline that is not a thin line.
constexpr float gridReach = 2.6f;
constexpr std::uint32_t solidAlpha = 128;

}  // namespace

Silhouette::Silhouette(const Asset<Sprite>& sprite) {
    const Picture picture = Picture::FromPng(sprite->Bytes());
    side = std::max(picture.width, picture.height);
    solid.assign(static_cast<std::size_t>(side) * side, 0);
    Vec2 sum(0);
    int count = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if ((picture.At(x, y) >> 24) < solidAlpha) continue;
            solid[static_cast<std::size_t>(y) * side + x] = 1;
            sum += Vec2(x, y);
            ++count;
        }
    }
    if (count == 0) throw std::logic_error("a silhouette of a blank picture");
    middle = sum / static_cast<float>(count);
    float squares = 0;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            if (solid[static_cast<std::size_t>(y) * side + x])
                squares += glm::dot(Vec2(x, y) - middle, Vec2(x, y) - middle);
        }
    }
    spread = std::max(1.f, std::sqrt(squares / static_cast<float>(count)));
}

bool Silhouette::IsSolidAt(Vec2 normalised, float scale) const {
    const Vec2 at = middle + normalised * scale;
    const int x = static_cast<int>(std::floor(at.x)), y = static_cast<int>(std::floor(at.y));
    return x >= 0 && y >= 0 && x < side && y < side && solid[static_cast<std::size_t>(y) * side + x];
}

float Silhouette::Likeness(const Silhouette& other, float degrees, bool mirrored, bool sizeCounts) const {
    int both = 0, either = 0;
    const float cell = 2 * gridReach / gridCells;
    // What lies at `at` in this one lies at `at` turned in the other, turned by `degrees`.
    const float radians = glm::radians(-degrees);
    const float cos = std::cos(radians), sin = std::sin(radians);
    for (int row = 0; row < gridCells; ++row) {
        for (int column = 0; column < gridCells; ++column) {
            const Vec2 at = Vec2(column + 0.5f, row + 0.5f) * cell - gridReach;
            Vec2 theirs(cos * at.x - sin * at.y, sin * at.x + cos * at.y);
            if (mirrored) theirs.x = -theirs.x;
            const bool mine = IsSolidAt(at, spread), its = other.IsSolidAt(theirs, sizeCounts ? spread : other.spread);
            both += mine && its;
            either += mine || its;
        }
    }
    return either == 0 ? 0 : static_cast<float>(both) / static_cast<float>(either);
}

float Silhouette::LikenessTurned(const Silhouette& other, float stepDegrees, bool mirrored, bool sizeCounts) const {
    float best = 0;
    for (float degrees = 0; degrees < 360; degrees += stepDegrees) {
        best = std::max(best, Likeness(other, degrees, false, sizeCounts));
        if (mirrored) best = std::max(best, Likeness(other, degrees, true, sizeCounts));
    }
    return best;
}

}  // namespace zendalo::content

namespace zendalo::content {

float MirroredLikeness(const Asset<Sprite>& one, const Asset<Sprite>& other) {
    const Picture a = Picture::FromPng(one->Bytes()), b = Picture::FromPng(other->Bytes());
    if (a.width != b.width || a.height != b.height) throw std::logic_error("pictures of different sizes compared");
    const auto isSolid = [](const Picture& picture, int x, int y) { return (picture.At(x, y) >> 24) >= solidAlpha; };
    float best = 0;
    for (const bool across : {false, true}) {
        for (const bool upsideDown : {false, true}) {
            int both = 0, either = 0;
            for (int y = 0; y < a.height; ++y) {
                for (int x = 0; x < a.width; ++x) {
                    const bool mine = isSolid(a, x, y);
                    const bool its = isSolid(b, across ? b.width - 1 - x : x, upsideDown ? b.height - 1 - y : y);
                    both += mine && its;
                    either += mine || its;
                }
            }
            if (either > 0) best = std::max(best, static_cast<float>(both) / static_cast<float>(either));
        }
    }
    return best;
}

}  // namespace zendalo::content

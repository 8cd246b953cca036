#include "kit/silhouette.h"

#include <gmock/gmock.h>

#include "kit/question_kit.h"
#include "support/playing.h"

namespace zendalo::testing {
namespace {

using namespace content;

/// A block of the builder's kind, drawn from an SVG path about its middle.
Asset<Sprite> Block(const char* path) {
    return Svg(Vec2(220), fmt::format(R"(<path d="{}" fill="#54aef5"/>)", path), {.origin = Vec2(-110)});
}

// Whether a child takes two pictures for one: a block and its copy turned over, a bar lying and a bar standing, are
// one block; a square and a star, or a heart and a triangle, are not, however they are turned.
TEST(Silhouettes, APictureTurnedOrFlippedIsLikeItselfAndNotLikeAnother) {
    OpenWorkshop();
    const auto likeness = [](const char* one, const char* other) {
        return Silhouette(Block(one)).LikenessTurned(Silhouette(Block(other)), 90);
    };
    const char* trapezoid = "M-50 -55H50L95 55H-95Z";
    const char* upsideDown = "M-95 -55H95L50 55H-50Z";
    const char* lying = "M-98 -32H98V32H-98Z";
    const char* standing = "M-32 -98H32V98H-32Z";
    const char* square = "M-80 -80H80V80H-80Z";
    const char* star = "M0 -87L22 -22H90L35 18L56 86L0 46L-56 86L-35 18L-90 -22H-22Z";
    const char* heart = "M0 75L-80 -5A46 46 0 0 1 0 -50A46 46 0 0 1 80 -5Z";
    const char* triangle = "M0 -65L95 65H-95Z";
    for (const auto& [one, other] : {std::pair{trapezoid, upsideDown}, {lying, standing}, {star, star}}) {
        SCOPED_TRACE(other);
        EXPECT_GT(likeness(one, other), 0.9f);
        EXPECT_FLOAT_EQ(likeness(one, other), likeness(other, one));
    }
    // As drawn, with no turn, the trapezoid and its upside-down copy differ.
    EXPECT_LT(Silhouette(Block(trapezoid)).Likeness(Silhouette(Block(upsideDown)), 0, false), 0.85f);
    for (const auto& [one, other] : {std::pair{square, star}, {heart, triangle}, {lying, square}}) {
        SCOPED_TRACE(other);
        EXPECT_LT(likeness(one, other), 0.8f);
    }
}

}  // namespace
}  // namespace zendalo::testing

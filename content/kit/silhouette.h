#pragma once

#include "runtime/sprite.h"

namespace zendalo::content {

/// The outline of a picture, as a child sees it in a shadow or a block: where it is solid, and nothing else. Two
/// silhouettes are compared with each centred on its middle; unless told that size counts, each is also scaled to the
/// same spread.
class Silhouette {
public:
    /// Of a sprite made by Svg or Noto.
    explicit Silhouette(const Asset<Sprite>& sprite);

    /// How much of the two outlines cover each other, from 0 (nothing) to 1 (the same), as they are drawn.
    float Likeness(const Silhouette& other, float degrees = 0, bool mirrored = false, bool sizeCounts = false) const;
    /// The best likeness over every turn, in steps of `stepDegrees`, and, when `mirrored`, every mirror image too:
    /// what a child who turns or flips the picture in the mind may find. Pictures drawn to one scale, such as blocks,
    /// can be compared with their size counting.
    float LikenessTurned(const Silhouette& other, float stepDegrees = 15, bool mirrored = true,
                         bool sizeCounts = false) const;

private:
    int side = 0;
    std::vector<char> solid;
    Vec2 middle;
    float spread = 1;

    /// At a point as many times `scale` pixels from the middle.
    bool IsSolidAt(Vec2 normalised, float scale) const;
};

}  // namespace zendalo::content

namespace zendalo::content {

/// How much the solid parts of two pictures of one size cover each other, from 0 to 1, where they are drawn, or, if
/// that is more, when one is mirrored across or upside down or both: a piece of a picture that is nearly the mirror
/// image of another piece of it reads as that piece.
float MirroredLikeness(const Asset<Sprite>& one, const Asset<Sprite>& other);

}  // namespace zendalo::content

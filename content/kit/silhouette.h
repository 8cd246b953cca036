#pragma once

#include "runtime/sprite.h"

namespace zendalo::content {

/// The outline of a picture, as a child sees it in a block or a shadow: where it is solid, and nothing else.
class Silhouette {
public:
    /// Of a sprite made by Svg or Noto. Silhouettes to be compared are drawn to one scale.
    explicit Silhouette(const Asset<Sprite>& sprite);

    /// How much the two outlines cover each other, from 0 (nothing) to 1 (the same), with their middles together, this
    /// one as drawn and the other turned by `degrees` and perhaps mirrored.
    float Likeness(const Silhouette& other, float degrees, bool mirrored) const;
    /// The best likeness over every turn in steps of `stepDegrees`, and every mirror image: what a child who turns or
    /// flips a picture in the mind may find. The same both ways round.
    float LikenessTurned(const Silhouette& other, float stepDegrees) const;

private:
    int side = 0;
    std::vector<char> solid;
    Vec2 middle;
    float reach = 1;  ///< How far from the middle the outline goes, in pixels.

    bool IsSolidAt(Vec2 fromMiddle) const;
};

/// How much the solid parts of two pictures of one size cover each other, from 0 to 1, where they are drawn, or, if
/// that is more, when one is mirrored across or upside down or both: a piece of a picture that is nearly the mirror
/// image of another piece of it reads as that piece.
float MirroredLikeness(const Asset<Sprite>& one, const Asset<Sprite>& other);

}  // namespace zendalo::content

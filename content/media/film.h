#pragma once

#include "runtime/audio.h"
#include "runtime/object.h"

namespace zendalo::content {

/// A video made from an inert object tree, built with the same kit as the screens. Its Images are drawn in tree
/// order, stretched to their rectangles, on the design canvas.
struct Film {
    struct Sound {
        Asset<AudioClip> clip;
        float start = 0;
        float volume = 1;
    };

    Object stage{"Stage"};
    float seconds = 0;
    /// Each one arranges some part of the stage for a moment.
    std::vector<std::function<void(float time)>> directions;
    std::vector<Sound> sounds;

    Film();

    /// The path of the finished MP4 file (1280 by 720, H.264 and AAC) in the cache.
    std::string Shoot();
};

}  // namespace zendalo::content

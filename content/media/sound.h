#pragma once

#include "frame/constants.h"
#include "runtime/audio.h"

namespace zendalo::content {

/// A piece of music or a sound effect, by its name in resources/tunes/.
Asset<AudioClip> Tune(const std::string& name);

/// Synthetic speech in English or Korean. `pitch` above 1 makes a smaller speaker.
Asset<AudioClip> Speech(const std::string& text, Language language, float pitch);

/// An Ogg Vorbis file as it is.
Asset<AudioClip> Recording(const std::string& path);

/// The same sound under a name by which the app asks for it.
Asset<AudioClip> Named(std::string name, const Asset<AudioClip>& clip);

}  // namespace zendalo::content

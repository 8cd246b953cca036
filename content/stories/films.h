#pragma once

#include "stories/lesson.h"

// Each film returns the path of an MP4 file in the cache.

namespace zendalo::content {

/// Throws what would stop StoryFilm, without filming: a speaker outside the cast, a picture that the set lacks, a
/// line too long to say in one scene.
void CheckScene(const Lesson& lesson, int sceneIndex, Language language);
/// One scene of a story: the cast in its place, one of them speaking, with a caption.
std::string StoryFilm(const Lesson& lesson, int sceneIndex, Language language);
std::string SplashFilm(Language language);
/// The farewell after every story.
std::string EndingFilm(Language language);
/// Half a second of scenery, in place of a story's videos where only its questions matter.
std::string StandInFilm();

}  // namespace zendalo::content

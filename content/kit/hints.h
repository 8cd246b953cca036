#pragma once

#include "kit/lines.h"
#include "kit/motion.h"
#include "runtime/audio.h"

// The pointing hand that shows a gesture to a child who cannot read. It plays each time its parent is shown, above
// every piece, and then fades. It should show how to answer, not what.

namespace zendalo::content {

/// Taps each place in turn.
Object& AddTapHint(Object& parent, const std::vector<Vec2>& places, float delay = 0.5f);
/// Presses at the first point, travels through the others and lets go; twice.
Object& AddDragHint(Object& parent, const std::vector<Vec2>& path, float delay = 0.5f);

/// Says the line in the child's language, `delay` seconds after each time it is shown.
Object& AddVoice(Object& parent, const Line& line, float delay);
/// A source on the object that holds the line in the child's language, for code to play.
AudioSource& AddSpeech(Object& object, const Line& line);

/// The hand alone, with its fingertip at the object's origin.
Object& AddHand(Object& parent, Vec2 at);

}  // namespace zendalo::content

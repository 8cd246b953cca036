#pragma once

#include "kit/lines.h"
#include "kit/motion.h"
#include "runtime/audio.h"

// The pointing hand that shows a gesture to a child who cannot read. It plays each time its parent is shown, above
// every piece, and then fades; the child's first press sends it away (GuideHand). It should show how to answer, not
// what.

namespace zendalo::content {

/// Taps each place in turn.
Object& AddTapHint(Object& parent, const std::vector<Vec2>& places, float delay = 0.5f);
/// Glides over every choice in turn, pieces of `pieceSize` at `places`, and then taps twice just under them: it shows
/// that a choice is tapped without pointing at a wrong one or giving the right one away.
Object& AddChoiceHint(Object& parent, const std::vector<Vec2>& places, Vec2 pieceSize, float delay = 0.5f);
/// The same, tapping at `tap`: for pieces that stand apart on open ground, between which a tap looks intended.
Object& AddChoiceHintAt(Object& parent, const std::vector<Vec2>& places, Vec2 tap, float delay = 0.5f);
/// Where the hand of a drag shows it.
enum class DragSide {
    /// Under the pieces, along their lowest row.
    Below,
    /// From the gap in their lowest row up past their tops: for pieces at the foot of the screen, under which the hand
    /// could not be seen.
    Up,
};
/// Glides over every piece in turn, pieces of `pieceSize` at `places`, and then presses beside them on the `side`,
/// drags a short way and lets go, twice: it shows that a piece is dragged without taking one, which would give away
/// where it goes or which pieces are wanted.
Object& AddPieceDragHint(Object& parent, const std::vector<Vec2>& places, Vec2 pieceSize,
                         DragSide side = DragSide::Below, float delay = 0.5f);
/// The same for pieces as they are laid out, in the parent's frame.
Object& AddPieceDragHint(Object& parent, const std::vector<const Object*>& pieces, DragSide side = DragSide::Below,
                         float delay = 0.5f);
/// Presses at the first point, travels through the others and lets go; twice. For gestures that pair nothing, such as
/// drawing or sliding a keeper.
Object& AddDragHint(Object& parent, const std::vector<Vec2>& path, float delay = 0.5f);

/// Says the line in the child's language, `delay` seconds after each time it is shown.
Object& AddVoice(Object& parent, const Line& line, float delay);
/// A source on the object that holds the line in the child's language, for code to play.
AudioSource& AddSpeech(Object& object, const Line& line);

/// How long the gesture of a hint made here lasts, from the moment that it starts.
float GestureSeconds(Object& hint);

/// The hand alone, with its fingertip at the object's origin.
Object& AddHand(Object& parent, Vec2 at);

}  // namespace zendalo::content

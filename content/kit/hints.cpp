/*
 * Builds the pointing hand of a hint and the spoken lines. A hint function works out where the
 * hand should go, drives a Gesture step by step, and ends with AddTo, which turns the collected
 * keys into an animated object. Each step of a Gesture starts when the one before it ends, so the
 * order of the calls is the order on the screen. The hints beside pieces first reduce them to
 * rectangles, from which the helpers pick a spot in or under the lowest row.
 */
#include "kit/hints.h"

#include "frame/guide_hand.h"
#include "frame/localized_components.h"
#include "kit/ui.h"

namespace zendalo::content {
namespace {

using enum Property;

// Press ends on this scale and its release starts from it, so the hand does not jump in size
// between the two.
constexpr float pressedScale = 0.82f;

/// Writes a hand's way as it goes.
class Gesture {
public:
    // The body gives x and y their first keys, which Hold relies on when it reads the last ones.
    // With a delay of 0.5 the hand rests at `start` from 0.5 to 0.75.
    Gesture(Vec2 start, float delay) : time(delay), start(start), appears(delay) { MoveTo(start, 0.25f); }

    // The first pair of keys repeats the last place at the present time. Press moves `time` on
    // without touching x and y, so without that pair the hand would already drift towards the next
    // place while it presses.
    void MoveTo(Vec2 place, float seconds, Ease ease = Ease::Smooth) {
        x.push_back({time, x.empty() ? place.x : x.back().value});
        y.push_back({time, y.empty() ? place.y : y.back().value});
        time += seconds;
        x.push_back({time, place.x, ease});
        y.push_back({time, place.y, ease});
    }

    void Hold(float seconds) { MoveTo({x.back().value, y.back().value}, seconds); }

    // Each call writes both ends of the change, so calls must alternate, beginning with true.
    // Moves made between the two are drawn with the hand still small, which makes them look like a
    // drag.
    void Press(bool isDown) {
        constexpr float seconds = 0.16f;
        scale.insert(scale.end(), {{time, isDown ? 1 : pressedScale}, {time + seconds, isDown ? pressedScale : 1}});
        time += seconds;
    }

    Object& AddTo(Object& parent) const {
        Object& hint = AddNode(parent, "Hint");
        MakeCanvas(hint, layer::hint);
        Object& gesture = Hidden(AddNode(hint, "Gesture"));
        auto& guide = hint.Add<GuideHand>();
        guide.gesture = gesture;
        // The hand must exist before Play, since AttachTo throws when a track names a child that
        // is not there.
        guide.hand = AddHand(gesture, start);
        // The fade out begins 0.1 seconds after the last step and takes 0.3, so the last key lies
        // at `time` + 0.4.
        Play(gesture,
             Clip()
                 .Animate("Hand", X, x)
                 .Animate("Hand", Y, y)
                 .Animate("Hand", Scale, scale)
                 .Animate("Hand", Opacity, {{appears, 0}, {appears + 0.2f, 1}, {time + 0.1f, 1}, {time + 0.4f, 0}}));
        return hint;
    }

private:
    // When the next step starts, in seconds from the start of the clip, with the delay included.
    float time;
    Vec2 start;
    // The delay as given, kept for the fade in because `time` has moved on by then.
    float appears;
    std::vector<Key> x, y, scale;
};

/// The pieces' lowest row, from left to right: those whose middles are as low as the lowest one's.
std::vector<Rect> LowestRow(const std::vector<Rect>& pieces) {
    if (pieces.empty()) throw std::logic_error("a hint beside pieces needs them");
    float lowest = pieces[0].Centre().y;
    for (const Rect& piece : pieces) lowest = std::min(lowest, piece.Centre().y);
    std::vector<Rect> row;
    for (const Rect& piece : pieces) {
        // Middles less than 1 apart count as one row: with the lowest at -200, a piece at -199.5
        // belongs to it and one at -199 does not. The lowest piece always qualifies, so the row is
        // never empty.
        if (piece.Centre().y < lowest + 1) row.push_back(piece);
    }
    // GapNearTheMiddle measures between neighbours in this list, so they must be neighbours on the
    // screen too.
    std::ranges::sort(row, {}, [](const Rect& piece) { return piece.min.x; });
    return row;
}

/// The middle of the gap in the lowest row that is nearest the middle of all the pieces; right of the piece when the
/// row has only one.
float GapNearTheMiddle(const std::vector<Rect>& pieces) {
    constexpr float beside = 30;
    const std::vector<Rect> row = LowestRow(pieces);
    float leftmost = pieces[0].Centre().x, rightmost = leftmost;
    for (const Rect& piece : pieces) {
        leftmost = std::min(leftmost, piece.Centre().x);
        rightmost = std::max(rightmost, piece.Centre().x);
    }
    const float middle = (leftmost + rightmost) / 2;
    float x = row.front().max.x + beside;
    for (std::size_t i = 1; i < row.size(); ++i) {
        const float gap = (row[i - 1].max.x + row[i].min.x) / 2;
        // The first gap always replaces the place beside the piece, and a later one must be
        // strictly nearer. Pieces 200 wide at -300, 0 and 300 have gaps at -150 and 150, equally
        // far from the middle 0, so -150 stays.
        if (i == 1 || std::abs(gap - middle) < std::abs(x - middle)) x = gap;
    }
    return x;
}

std::vector<Rect> RectsOf(const std::vector<Vec2>& places, Vec2 pieceSize) {
    std::vector<Rect> pieces;
    for (const Vec2 place : places) pieces.push_back(Rect::Around(place, pieceSize));
    return pieces;
}

std::vector<Vec2> MiddlesOf(const std::vector<Rect>& pieces) {
    std::vector<Vec2> middles;
    for (const Rect& piece : pieces) middles.push_back(piece.Centre());
    return middles;
}

/// Where a finger shows a gesture beside the pieces, touching none: just under the gap in the lowest row that is
/// nearest the middle, so that the hand, which hangs below its fingertip, covers no piece either.
Vec2 BesideThePieces(const std::vector<Rect>& pieces) {
    constexpr float below = 10;
    float bottom = pieces.at(0).min.y;
    // This looks at all pieces, not just the lowest row: a tall piece whose middle is higher may
    // still reach further down.
    for (const Rect& piece : pieces) bottom = std::min(bottom, piece.min.y);
    return {GapNearTheMiddle(pieces), bottom - below};
}

/// Glides over every piece in turn, and then to `rest`.
Gesture GlideOver(const std::vector<Vec2>& places, Vec2 rest, float delay) {
    // However many there are, the glide takes no longer than this.
    constexpr float sweepSeconds = 1.8f;
    // Nine places get 0.2 seconds each, three get the full 0.3. The pauses of half a glide come on
    // top: nine places take 1.8 seconds of gliding and 0.9 of resting.
    const float glideSeconds = std::min(0.3f, sweepSeconds / static_cast<float>(places.size()));
    Gesture gesture(rest, delay);
    for (const Vec2 place : places) {
        gesture.MoveTo(place, glideSeconds);
        gesture.Hold(glideSeconds / 2);
    }
    gesture.MoveTo(rest, 0.4f);
    return gesture;
}

}  // namespace

Object& AddVoice(Object& parent, const Line& line, float delay) {
    constexpr float leastDelay = 0.1f;  // The clip of the language is chosen in the object's first frame.
    Object& voice = AddNode(parent, "Voice");
    AddSpeech(voice, line);
    Play(voice, Clip().Call(std::max(delay, leastDelay), "", "Play"));
    return voice;
}

AudioSource& AddSpeech(Object& object, const Line& line) {
    auto& source = object.Add<AudioSource>();
    // One entry for each language, under its name; the source itself is given no clip here.
    auto& clips = object.Add<LocalizedAudioSource>().localizedAudioSourceInfos;
    for (const Language language : allLanguages) clips.push_back({NameOf(language), line.Voice(language)});
    return source;
}

Object& AddHand(Object& parent, Vec2 at) {
    Object& hand = AddImage(parent, "Hand", Art("hand"), at);
    // The pivot is the fingertip, so the tilt and the shrinking of a press leave it exactly on the
    // place it points at.
    hand.pivot = {0.36f, 0.94f};
    hand.SetLocalAngle(20);
    return hand;
}

Object& AddTapHint(Object& parent, const std::vector<Vec2>& places, float delay) {
    // Throws if there are no places. The hand starts on the first one, so the first move below is
    // a short rest there.
    Gesture gesture(places.at(0), delay);
    for (const Vec2 place : places) {
        gesture.MoveTo(place, 0.35f);
        gesture.Press(true);
        gesture.Press(false);
    }
    return gesture.AddTo(parent);
}

Object& AddChoiceHint(Object& parent, const std::vector<Vec2>& places, Vec2 pieceSize, float delay) {
    return AddChoiceHintAt(parent, places, BesideThePieces(RectsOf(places, pieceSize)), delay);
}

Object& AddChoiceHintAt(Object& parent, const std::vector<Vec2>& places, Vec2 tap, float delay) {
    Gesture gesture = GlideOver(places, tap, delay);
    for (int time = 0; time < 2; ++time) {
        gesture.Press(true);
        gesture.Press(false);
        gesture.Hold(0.2f);
    }
    return gesture.AddTo(parent);
}

namespace {

Object& AddRowDragHint(Object& parent, const std::vector<Rect>& pieces, DragSide side, float delay) {
    Vec2 from, to;
    if (side == DragSide::Below) {
        // Along the row towards the middle of the pieces, as far as one is wide, but not so far that it leaves them.
        float widest = 0, middle = 0;
        for (const Rect& piece : pieces) {
            widest = std::max(widest, piece.Size().x);
            middle += piece.Centre().x / static_cast<float>(pieces.size());
        }
        // Pieces 200 wide give a drag of 200, while 90 becomes 140 and 400 becomes 260.
        const float reach = std::clamp(widest, 140.f, 260.f);
        from = BesideThePieces(pieces);
        // With pieces 200 wide at -300, 0 and 300, the drag starts at -150, left of the middle 0,
        // and runs right to 50. The margin of 1 keeps a rounding error from turning a drag that
        // starts in the middle.
        to = from + Vec2(from.x > middle + 1 ? -reach : reach, 0);
    } else {
        constexpr float above = 70;
        const std::vector<Rect> row = LowestRow(pieces);
        float top = row[0].max.y;
        for (const Rect& piece : row) top = std::max(top, piece.max.y);
        // Any piece of the row would do for the height, as their middles differ by less than 1.
        from = {GapNearTheMiddle(pieces), row[0].Centre().y};
        to = {from.x, top + above};
    }
    Gesture gesture = GlideOver(MiddlesOf(pieces), from, delay);
    for (int time = 0; time < 2; ++time) {
        gesture.Press(true);
        gesture.MoveTo(to, 0.7f);
        gesture.Press(false);
        gesture.Hold(0.2f);
        // Brings the lifted hand back for the second drag. After that one it stays at `to` and
        // fades there.
        if (time == 0) gesture.MoveTo(from, 0.4f);
    }
    return gesture.AddTo(parent);
}

}  // namespace

Object& AddPieceDragHint(Object& parent, const std::vector<Vec2>& places, Vec2 pieceSize, DragSide side, float delay) {
    return AddRowDragHint(parent, RectsOf(places, pieceSize), side, delay);
}

Object& AddPieceDragHint(Object& parent, const std::vector<const Object*>& pieces, DragSide side, float delay) {
    std::vector<Rect> rects;
    for (const Object* piece : pieces) {
        // A turned piece reaches as far as its turned corners.
        const float turn = glm::radians(piece->LocalAngle());
        // The size of the upright box around the turned piece: 200 by 100 turned by 90 degrees
        // becomes 100 by 200. The absolute values make a turn to either side count alike.
        const float cos = std::abs(std::cos(turn)), sin = std::abs(std::sin(turn));
        const Vec2 size = piece->Size();
        rects.push_back(
            Rect::Around(piece->anchoredPosition, {size.x * cos + size.y * sin, size.x * sin + size.y * cos}));
    }
    return AddRowDragHint(parent, rects, side, delay);
}

// Works for hints made by Gesture::AddTo, whose child "Gesture" has a single state. Its keys begin
// after the hint's delay and end with the fade, so the length covers both.
float GestureSeconds(Object& hint) {
    const Animator& animator = hint.FindChild("Gesture")->Get<Animator>();
    return animator.controller->states.front().clip.length;
}

Object& AddDragHint(Object& parent, const std::vector<Vec2>& path, float delay) {
    constexpr float travelSeconds = 1.1f;
    // The legs share the travel time equally, whatever their lengths: five points make four legs
    // of 0.275 seconds. Several legs run at an even speed, so that the hand does not slow down at
    // every point between.
    const auto legs = static_cast<float>(path.size() - 1);
    Gesture gesture(path.at(0), delay);
    for (int time = 0; time < 2; ++time) {
        // A rest in the first round; in the second it carries the lifted hand back to the start.
        gesture.MoveTo(path[0], 0.4f);
        gesture.Press(true);
        for (std::size_t i = 1; i < path.size(); ++i)
            gesture.MoveTo(path[i], travelSeconds / legs, legs > 1 ? Ease::Linear : Ease::Smooth);
        gesture.Press(false);
    }
    return gesture.AddTo(parent);
}

}  // namespace zendalo::content

#include "kit/hints.h"

#include "frame/guide_hand.h"
#include "frame/localized_components.h"
#include "kit/ui.h"

namespace zendalo::content {
namespace {

using enum Property;

constexpr float pressedScale = 0.82f;

/// Writes a hand's way as it goes.
class Gesture {
public:
    Gesture(Vec2 start, float delay) : time(delay), start(start), appears(delay) { MoveTo(start, 0.25f); }

    void MoveTo(Vec2 place, float seconds, Ease ease = Ease::Smooth) {
        x.push_back({time, x.empty() ? place.x : x.back().value});
        y.push_back({time, y.empty() ? place.y : y.back().value});
        time += seconds;
        x.push_back({time, place.x, ease});
        y.push_back({time, place.y, ease});
    }

    void Hold(float seconds) { MoveTo({x.back().value, y.back().value}, seconds); }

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
        guide.hand = AddHand(gesture, start);
        Play(gesture,
             Clip()
                 .Animate("Hand", X, x)
                 .Animate("Hand", Y, y)
                 .Animate("Hand", Scale, scale)
                 .Animate("Hand", Opacity, {{appears, 0}, {appears + 0.2f, 1}, {time + 0.1f, 1}, {time + 0.4f, 0}}));
        return hint;
    }

private:
    float time;
    Vec2 start;
    float appears;
    std::vector<Key> x, y, scale;
};

/// Where a finger shows a gesture beside pieces of `pieceSize` at `places`, touching none: just under the gap in the
/// lowest row that is nearest the middle, so that the hand, which hangs below its fingertip, covers no piece either.
Vec2 BesideThePieces(const std::vector<Vec2>& places, Vec2 pieceSize) {
    constexpr float below = 10, beside = 30;
    if (places.empty()) throw std::logic_error("a hint beside pieces needs them");
    float leftmost = places[0].x, rightmost = leftmost, lowest = places[0].y;
    for (const Vec2 place : places) {
        leftmost = std::min(leftmost, place.x);
        rightmost = std::max(rightmost, place.x);
        lowest = std::min(lowest, place.y);
    }
    const float middle = (leftmost + rightmost) / 2;
    std::vector<float> row;
    for (const Vec2 place : places) {
        if (place.y < lowest + 1) row.push_back(place.x);
    }
    std::ranges::sort(row);
    float x = row.front() + pieceSize.x / 2 + beside;
    for (std::size_t i = 1; i < row.size(); ++i) {
        const float gap = (row[i - 1] + row[i]) / 2;
        if (i == 1 || std::abs(gap - middle) < std::abs(x - middle)) x = gap;
    }
    return {x, lowest - pieceSize.y / 2 - below};
}

/// Glides over every piece in turn, and then to `rest`.
Gesture GlideOver(const std::vector<Vec2>& places, Vec2 rest, float delay) {
    // However many there are, the glide takes no longer than this.
    constexpr float sweepSeconds = 1.8f;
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
    auto& clips = object.Add<LocalizedAudioSource>().localizedAudioSourceInfos;
    for (const Language language : allLanguages) clips.push_back({NameOf(language), line.Voice(language)});
    return source;
}

Object& AddHand(Object& parent, Vec2 at) {
    Object& hand = AddImage(parent, "Hand", Art("hand"), at);
    hand.pivot = {0.36f, 0.94f};
    hand.SetLocalAngle(20);
    return hand;
}

Object& AddTapHint(Object& parent, const std::vector<Vec2>& places, float delay) {
    Gesture gesture(places.at(0), delay);
    for (const Vec2 place : places) {
        gesture.MoveTo(place, 0.35f);
        gesture.Press(true);
        gesture.Press(false);
    }
    return gesture.AddTo(parent);
}

Object& AddChoiceHint(Object& parent, const std::vector<Vec2>& places, Vec2 pieceSize, float delay) {
    return AddChoiceHintAt(parent, places, BesideThePieces(places, pieceSize), delay);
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

Object& AddPieceDragHint(Object& parent, const std::vector<Vec2>& places, Vec2 pieceSize, float delay) {
    // Along the row, as far as a piece is wide, but not so far that it leaves the pieces behind.
    const float reach = std::clamp(pieceSize.x, 140.f, 260.f);
    const Vec2 from = BesideThePieces(places, pieceSize), to = from + Vec2(reach, 0);
    Gesture gesture = GlideOver(places, from, delay);
    for (int time = 0; time < 2; ++time) {
        gesture.Press(true);
        gesture.MoveTo(to, 0.7f);
        gesture.Press(false);
        gesture.Hold(0.2f);
        if (time == 0) gesture.MoveTo(from, 0.4f);
    }
    return gesture.AddTo(parent);
}

Object& AddPieceDragHint(Object& parent, const std::vector<const Object*>& pieces, float delay) {
    std::vector<Vec2> places;
    Vec2 largest(0);
    for (const Object* piece : pieces) {
        places.push_back(piece->anchoredPosition);
        largest = glm::max(largest, piece->Size());
    }
    return AddPieceDragHint(parent, places, largest, delay);
}

float GestureSeconds(Object& hint) {
    const Animator& animator = hint.FindChild("Gesture")->Get<Animator>();
    return animator.controller->states.front().clip.length;
}

Object& AddDragHint(Object& parent, const std::vector<Vec2>& path, float delay) {
    constexpr float travelSeconds = 1.1f;
    const auto legs = static_cast<float>(path.size() - 1);
    Gesture gesture(path.at(0), delay);
    for (int time = 0; time < 2; ++time) {
        gesture.MoveTo(path[0], 0.4f);
        gesture.Press(true);
        for (std::size_t i = 1; i < path.size(); ++i)
            gesture.MoveTo(path[i], travelSeconds / legs, legs > 1 ? Ease::Linear : Ease::Smooth);
        gesture.Press(false);
    }
    return gesture.AddTo(parent);
}

}  // namespace zendalo::content

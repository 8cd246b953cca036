#include "kit/hints.h"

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

    void Press(bool isDown) {
        constexpr float seconds = 0.16f;
        scale.insert(scale.end(), {{time, isDown ? 1 : pressedScale}, {time + seconds, isDown ? pressedScale : 1}});
        time += seconds;
    }

    Object& AddTo(Object& parent) const {
        Object& hint = AddNode(parent, "Hint");
        MakeCanvas(hint, layer::hint);
        AddHand(hint, start);
        Play(hint,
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

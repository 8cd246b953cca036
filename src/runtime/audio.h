#pragma once

#include "runtime/component.h"

namespace zendalo {

/// An Ogg Vorbis sound. Its length is stored with it, so the app's timing needs no sound device.
class AudioClip final : public AssetData {
public:
    AudioClip(float seconds, std::string ogg);

    float Seconds() const { return seconds; }

    static constexpr std::string_view kind = "sounds";
    std::string_view Kind() const override { return kind; }
    Json Describe(Linker&) const override { return Json::Of({{"seconds", seconds}}); }
    std::string_view Bytes() const override { return ogg; }

private:
    float seconds;
    std::string ogg;
};

/// Stereo samples of 16 bits, left and right by turns.
struct Samples {
    static constexpr int rate = 44100;
    std::vector<std::int16_t> values;
};

/// Where sounds go. This base is the silent one.
class Speaker {
public:
    /// A sound being played. Destroying it stops the sound.
    class Voice {
    public:
        virtual ~Voice() = default;
        /// How far the device has got; nothing when no sound is being made.
        virtual std::optional<double> Seconds() const { return std::nullopt; }
    };

    virtual ~Speaker() = default;

    virtual std::unique_ptr<Voice> Play(const Asset<AudioClip>&, float /*volume*/, bool /*loops*/) {
        return std::make_unique<Voice>();
    }
    virtual std::unique_ptr<Voice> Play(Samples) { return std::make_unique<Voice>(); }
    virtual void SetPaused(bool) {}
};

/// Plays one clip at a time, until it is stopped or hidden.
class AudioSource final : public Component {
public:
    static void Describe(Type<AudioSource>& type);

    Asset<AudioClip> clip;
    float volume = 1;
    bool loops = false;
    bool playsOnEnable = false;

    /// Starts `clip` from its beginning. Without a clip, or while hidden, it only stops.
    void Play();
    void PlayClip(Asset<AudioClip> other);
    void Stop();
    /// By the game clock: true from Play, for at least that frame, until the clip's end.
    bool IsPlaying() const;

private:
    std::unique_ptr<Speaker::Voice> voice;
    double endTime = 0;

    void OnEnable() override;
    void OnDisable() override { Stop(); }
};

}  // namespace zendalo

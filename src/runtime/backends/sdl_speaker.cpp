/*
 * Plays sounds through SDL_mixer by two routes: short clips and raw samples as chunks on channels,
 * long clips on its single music stream. The voice returned owns the mixer's object, so destroying
 * it stops the sound. Chunk voices refer to the speaker's clock and must not outlive the speaker.
 * Without a working device, OpenSpeaker returns the silent base instead.
 */
#include "runtime/backends/sdl_speaker.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>

namespace zendalo {
namespace {

constexpr int channelCount = 32;
constexpr int bufferSamples = 1024;
/// A longer clip is decoded while it plays, because decoding it whole would stall a frame.
constexpr float longestDecodedSeconds = 12;

// The reader does not copy the bytes, so the clip must outlive it.
SDL_RWops* ReaderOf(const AudioClip& clip) {
    return SDL_RWFromConstMem(clip.Bytes().data(), static_cast<int>(clip.Bytes().size()));
}

/// Wall time that stands still while the mixer is paused.
class MixerClock {
public:
    // While paused, the moment of pausing stands in for the present. After a pause from 5000 to
    // 8000 ms, `lost` is 3000, and at 9000 the clock shows 6 seconds.
    double Seconds() const { return static_cast<double>(pausedAt.value_or(SDL_GetTicks64()) - lost) / 1000; }

    void SetPaused(bool paused) {
        if (paused) pausedAt = SDL_GetTicks64();
        else if (pausedAt) lost += SDL_GetTicks64() - *std::exchange(pausedAt, std::nullopt);
    }

private:
    std::optional<Uint64> pausedAt;
    Uint64 lost = 0;
};

/// Freeing a chunk also halts the channel that plays it.
class ChunkVoice final : public Speaker::Voice {
public:
    ChunkVoice(const AudioClip& clip, const MixerClock& clock)
        : chunk(Mix_LoadWAV_RW(ReaderOf(clip), 1), Mix_FreeChunk), clock(clock) {}
    ChunkVoice(Samples given, const MixerClock& clock)
        : samples(std::move(given)),
          chunk(Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(samples.values.data()),
                                  static_cast<Uint32>(samples.values.size() * 2)),
                Mix_FreeChunk),
          clock(clock) {}

    void Start(float volume, bool loops) {
        // A sound that could not be loaded gives a silent voice, whose Seconds stays empty.
        if (!chunk) return;
        Mix_VolumeChunk(chunk.get(), static_cast<int>(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
        // The first -1 asks for any free channel. When all are busy the call fails, and
        // `startTime` stays empty.
        if (Mix_PlayChannel(-1, chunk.get(), loops ? -1 : 0) >= 0) startTime = clock.Seconds();
    }

    std::optional<double> Seconds() const override {
        return startTime ? std::optional(clock.Seconds() - *startTime) : std::nullopt;
    }

private:
    // Mix_QuickLoad_RAW uses these values in place, so they are declared before the chunk and
    // destroyed after it.
    Samples samples;
    std::unique_ptr<Mix_Chunk, void (*)(Mix_Chunk*)> chunk;
    const MixerClock& clock;
    std::optional<double> startTime;
};

/// The mixer streams one of these at a time; a new one takes over from the last.
class MusicVoice final : public Speaker::Voice {
public:
    MusicVoice(Asset<AudioClip> given, float volume, bool loops)
        : clip(std::move(given)), music(Mix_LoadMUSType_RW(ReaderOf(*clip), MUS_OGG, 1), Mix_FreeMusic) {
        Mix_VolumeMusic(static_cast<int>(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
        if (music) Mix_PlayMusic(music.get(), loops ? -1 : 0);
    }

private:
    // The music is read from the clip's bytes while it plays, so the clip is held here and
    // released after the music.
    Asset<AudioClip> clip;
    std::unique_ptr<Mix_Music, void (*)(Mix_Music*)> music;
};

class SdlSpeaker final : public Speaker {
public:
    SdlSpeaker() { Mix_AllocateChannels(channelCount); }
    ~SdlSpeaker() override {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    std::unique_ptr<Voice> Play(const Asset<AudioClip>& clip, float volume, bool loops) override {
        // Bytes that do not begin with Ogg's page marker get the base's silent voice.
        if (!clip->Bytes().starts_with("OggS")) return Speaker::Play(clip, volume, loops);
        if (clip->Seconds() > longestDecodedSeconds) return std::make_unique<MusicVoice>(clip, volume, loops);
        auto voice = std::make_unique<ChunkVoice>(*clip, clock);
        voice->Start(volume, loops);
        return voice;
    }

    std::unique_ptr<Voice> Play(Samples samples) override {
        auto voice = std::make_unique<ChunkVoice>(std::move(samples), clock);
        voice->Start(1, false);
        return voice;
    }

    void SetPaused(bool paused) override {
        clock.SetPaused(paused);
        // -1 means all channels. The music stream is not one of them and is paused on its own.
        paused ? Mix_Pause(-1) : Mix_Resume(-1);
        paused ? Mix_PauseMusic() : Mix_ResumeMusic();
    }

private:
    MixerClock clock;
};

}  // namespace

std::unique_ptr<Speaker> OpenSpeaker() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return std::make_unique<Speaker>();
    // The last 0 allows no change of format, so the mixer works in the format of Samples, which
    // are handed over unconverted.
    if (Mix_OpenAudioDevice(Samples::rate, AUDIO_S16SYS, 2, bufferSamples, nullptr, 0) == 0)
        return std::make_unique<SdlSpeaker>();
    // Balances the successful init above, since SDL counts them.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return std::make_unique<Speaker>();
}

}  // namespace zendalo

/*
 * Plays a source's clip through the current world's speaker, holding at most one voice, whose
 * release stops the sound. Whether it still plays is judged from the game clock and the clip's
 * stored length, never from the device.
 */
#include "runtime/audio.h"

#include "runtime/world.h"

namespace zendalo {

AudioClip::AudioClip(float seconds, std::string ogg) : seconds(seconds), ogg(std::move(ogg)) {
    constexpr float longestSeconds = 600;
    if (seconds < 0 || seconds > longestSeconds) throw std::runtime_error("the sound's length is out of range");
}

void AudioSource::Describe(Type<AudioSource>& type) {
    type.Field("clip", &AudioSource::clip);
    type.Field("volume", &AudioSource::volume);
    type.Field("loops", &AudioSource::loops);
    type.Field("playsOnEnable", &AudioSource::playsOnEnable);
    type.Method("Play", &AudioSource::Play);
    type.Method("Stop", &AudioSource::Stop);
}

void AudioSource::Play() {
    Stop();
    if (!clip || !IsEnabled() || !Owner().IsActive()) return;
    voice = World::Current().backends.speaker.Play(clip, volume, loops);
    endTime = Now() + clip->Seconds();
}

void AudioSource::PlayClip(Asset<AudioClip> other) {
    clip = std::move(other);
    Play();
}

void AudioSource::Stop() { voice.reset(); }

// With `<=`, a clip of 0 seconds still counts as playing while Now() equals the time it was
// started.
bool AudioSource::IsPlaying() const { return voice && (loops || Now() <= endTime); }

void AudioSource::OnEnable() {
    if (playsOnEnable) Play();
}

}  // namespace zendalo

/*
 * Makes clips of music and speech as Ogg Vorbis files. Tune and Speech let an outside program
 * write a WAV file next to the path that Cached hands them; Capture takes its samples and deletes
 * it, and Encode scales and compresses them. Recording then reads the finished file back as a
 * clip, whether it was just made or already in the cache. Tune and Speech need Workshop::Open to
 * have run first.
 */
#include "media/sound.h"

#include <fmt/core.h>
#include <sndfile.h>
#include <vorbis/vorbisenc.h>

#include "base/files.h"
#include "base/process.h"
#include "base/text.h"
#include "media/midi.h"
#include "media/workshop.h"

namespace zendalo::content {
namespace {

constexpr auto soundFont = "/usr/share/sounds/sf3/MuseScore_General_Lite.sf3";
constexpr float speechPeak = 0.85f;

struct Wave {
    int rate = 0, channels = 0;
    std::vector<float> samples;

    // Counts whole frames before multiplying by the channels, so a cut never parts left from
    // right: 0.5 seconds of stereo at 44100 Hz is 22050 frames, or 44100 samples.
    std::size_t CountFor(float seconds) const {
        return static_cast<std::size_t>(seconds * static_cast<float>(rate)) * channels;
    }
};

using SoundFile = std::unique_ptr<SNDFILE, int (*)(SNDFILE*)>;

SoundFile Open(const std::string& path, SF_INFO& info) {
    SoundFile file(sf_open(path.c_str(), SFM_READ, &info), sf_close);
    if (!file) throw std::runtime_error(path + " is not a sound file");
    return file;
}

/// Runs a program that writes a WAV file to `path`, and takes the samples.
Wave Capture(const std::vector<std::string>& command, const std::string& path) {
    Process::Run(command);
    SF_INFO info{};
    const SoundFile file = Open(path, info);
    Wave wave{info.samplerate, info.channels, std::vector<float>(info.frames * info.channels)};
    sf_readf_float(file.get(), wave.samples.data(), info.frames);
    files::Remove(path);
    return wave;
}

/// Writes Ogg Vorbis at the wave's own rate, always with the same stream serial, so that the same samples give the
/// same bytes.
void Encode(Wave wave, float peak, const std::string& path) {
    // The floor keeps silence from dividing by zero. Otherwise the loudest sample lands on `peak`:
    // to bring 0.5 to 0.85, everything is multiplied by 1.7.
    float loudest = 1e-4f;
    for (const float sample : wave.samples) loudest = std::max(loudest, std::abs(sample));
    for (float& sample : wave.samples) sample *= peak / loudest;

    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, wave.channels, wave.rate, 0.3f) != 0) {
        vorbis_info_clear(&info);
        throw std::runtime_error(fmt::format("cannot encode {} channels at {} Hz", wave.channels, wave.rate));
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    std::string bytes;
    const auto pages = [&](bool all) {
        ogg_page page;
        while (all ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
            bytes.append(reinterpret_cast<const char*>(page.header), page.header_len)
                .append(reinterpret_cast<const char*>(page.body), page.body_len);
        }
    };
    ogg_packet identity, comments, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &identity, &comments, &codebooks);
    for (ogg_packet* header : {&identity, &comments, &codebooks}) ogg_stream_packetin(&stream, header);
    // The Ogg mapping of Vorbis wants the sound to begin on a fresh page after the headers, so a
    // page that is not full is closed too.
    pages(true);

    const auto frames = static_cast<long>(wave.samples.size() / wave.channels);
    for (long done = 0;;) {
        const long count = std::min(1024L, frames - done);
        if (count > 0) {
            float** channels = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            for (long i = 0; i < count; ++i)
                for (int c = 0; c < wave.channels; ++c) channels[c][i] = wave.samples[(done + i) * wave.channels + c];
        }
        // A count of 0 tells the encoder that the sound has ended, so the loop goes round once
        // more after the last samples: 2500 frames pass as 1024, 1024, 452 and 0. The blocks still
        // held back come out below, before the break.
        vorbis_analysis_wrote(&dsp, static_cast<int>(count));
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                pages(false);
            }
        }
        if (count <= 0) break;
        done += count;
    }
    pages(true);
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    files::Write(path, bytes, files::Durability::Rebuildable);
}

/// A loop gets the ring of its last notes laid over its start; anything else fades out over `ringSeconds`.
void Cut(Wave& wave, float seconds, float ringSeconds, bool loops) {
    const std::size_t length = wave.CountFor(seconds), ring = wave.CountFor(ringSeconds);
    // Pads with silence when the synthesizer stopped sooner, so that the indices below stay in
    // range.
    wave.samples.resize(length + ring);
    for (std::size_t i = 0; i < ring; ++i) {
        float& sample = wave.samples[length + i];
        sample *= 1 - static_cast<float>(i) / static_cast<float>(ring);
        // The remainder lets a ring longer than the loop wrap round it. A loop of 4 seconds with a
        // ring of 1.5 has its samples from 4 to 5.5 added to those from 0 to 1.5, and is then cut
        // to 4.
        if (loops) wave.samples[i % length] += sample;
    }
    if (loops) wave.samples.resize(length);
}

}  // namespace

Asset<AudioClip> Recording(const std::string& path) {
    SF_INFO info{};
    // Opened only to fill `info` and to reject what is no sound; the file closes again at once.
    Open(path, info);
    std::string bytes = files::Read(path);
    const std::string name = NameFor(bytes);
    auto clip = std::make_shared<AudioClip>(static_cast<float>(info.frames) / static_cast<float>(info.samplerate),
                                            std::move(bytes));
    clip->name = name;
    return clip;
}

Asset<AudioClip> Tune(const std::string& name) {
    // Read once, on the first call, and kept for the whole run, as EntryOf returns a reference
    // into it.
    static const auto tunes = Yaml::LoadTable("resources/tunes");
    const Yaml& tune = EntryOf(tunes, name, "tune");
    const Midi midi = ToMidi(tune);
    const bool loops = tune.Flag("loops");
    const float ring = tune.Number("ring", loops ? 1.5f : 0.35f), volume = tune.Number("volume", 0.6f);
    return Recording(
        Cached(fmt::format("tune {} {} {} {}", loops, ring, volume, midi.bytes), "ogg", [&](const std::string& path) {
            const std::string score = path + ".mid", raw = path + ".wav";
            files::Write(score, midi.bytes, files::Durability::Rebuildable);
            Wave wave = Capture({"fluidsynth", "-niq", "-o", "synth.dynamic-sample-loading=1", "-r", "44100", "-O",
                                 "float", "-F", raw, soundFont, score},
                                raw);
            files::Remove(score);
            Cut(wave, midi.seconds, ring, loops);
            Encode(std::move(wave), volume, path);
        }));
}

Asset<AudioClip> Speech(const std::string& text, Language language, float pitch) {
    return Recording(
        Cached(fmt::format("speech {} {} {}", NameOf(language), pitch, text), "ogg", [&](const std::string& path) {
            // It is spoken slowly and then played faster, which raises the voice and keeps a child's pace.
            const std::string raw = path + ".wav";
            // A pitch of 1.25 stretches the speech 1.31 times here; played 1.25 times as fast, it
            // ends at 1.05 times its natural length.
            const std::vector<std::string> english{
                "flite", "-voice", "slt", "--setf", fmt::format("duration_stretch={}", 1.05f * pitch),
                "-t",    text,     "-o",  raw};
            // The `--` keeps a text that begins with a dash from being read as an option.
            const std::vector<std::string> korean{"espeak-ng", "-v", "ko+f3", "-s", fmt::format("{:.0f}", 165 / pitch),
                                                  "-w",        raw,  "--",    text};
            Wave wave = Capture(language == Language::Korean ? korean : english, raw);
            // Only the stated rate changes, not the samples: 16000 Hz at pitch 1.25 becomes 20000.
            wave.rate = static_cast<int>(static_cast<float>(wave.rate) * pitch);
            Encode(std::move(wave), speechPeak, path);
        }));
}

Asset<AudioClip> Named(std::string name, const Asset<AudioClip>& clip) {
    // A copy, since others may hold the clip under its old name.
    auto copy = std::make_shared<AudioClip>(*clip);
    copy->name = std::move(name);
    return copy;
}

}  // namespace zendalo::content

/*
 * Decodes MP4 files with libav in one of two ways. On a thread, a worker reads the whole sound,
 * then fills a short queue of pictures that TakeFrame empties. On demand, TakeFrame itself decodes
 * up to the time it is asked for. Both pull decoded frames from a PictureReader and convert just
 * those they may show. A bad file raises an exception inside the reader, which the stream catches
 * and reports through HasFailed.
 */
#include "runtime/backends/av_videos.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <thread>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace zendalo {
namespace {

// These libav functions take the pointer's address in order to null it, so the deleter hands them
// the address of its own copy.
template <class T, void (*release)(T**)>
using Owned = std::unique_ptr<T, decltype([](T* pointer) { release(&pointer); })>;

constexpr double longestSeconds = 1200;

void Require(bool isGood) {
    if (!isGood) throw std::runtime_error("the video cannot be played");
}

/// Decodes the picture track or the sound track of a file, frame by frame. Throws on a bad file.
class TrackReader {
public:
    TrackReader(const std::string& path, AVMediaType type) {
        // The file comes off the network, so it may not choose another format or make libav open further files.
        AVDictionary* options = nullptr;
        av_dict_set(&options, "protocol_whitelist", "file", 0);
        AVFormatContext* opened = nullptr;
        // The `file:` prefix keeps a colon in the path from being read as the end of a protocol's
        // name.
        avformat_open_input(&opened, ("file:" + path).c_str(), av_find_input_format("mp4"), &options);
        // libav leaves the options it did not use in the dictionary, so it is freed whether or not
        // the file opened.
        av_dict_free(&options);
        file.reset(opened);
        Require(opened != nullptr);

        const AVCodec* codec = nullptr;
        const int index = av_find_best_stream(opened, type, -1, -1, &codec, 0);
        // A missing track is no error here. The decoder stays null, so callers must ask HasTrack
        // before Next.
        if (index < 0) return;
        track = opened->streams[index];
        // The last sample in the index must end within the file, so a file that was cut short is
        // refused now and not halfway through. An empty index asks for entry -1, which gives null
        // and is refused too.
        const AVIndexEntry* last = avformat_index_get_entry(track, avformat_index_get_entries_count(track) - 1);
        Require(last && last->pos + last->size <= avio_size(opened->pb) && Seconds() <= longestSeconds);
        decoder.reset(avcodec_alloc_context3(codec));
        Require(decoder && avcodec_parameters_to_context(decoder.get(), track->codecpar) >= 0);
        // Set before the decoder opens, so that it refuses larger pictures itself.
        decoder->max_pixels = std::int64_t{Picture::maxSide} * Picture::maxSide;
        Require(avcodec_open2(decoder.get(), codec, nullptr) >= 0);
    }

    bool HasTrack() const { return track != nullptr; }
    // Durations count in ticks of the track's time base: 90000 ticks of 1/30000 second are 3
    // seconds.
    double Seconds() const { return static_cast<double>(track->duration) * av_q2d(track->time_base); }
    double TimeOf(const AVFrame& decoded) const {
        return static_cast<double>(decoded.best_effort_timestamp) * av_q2d(track->time_base);
    }

    /// Valid until the next call; null at the end.
    AVFrame* Next() {
        // Asks for a frame before feeding more, since one packet can yield several and a full
        // decoder takes no input. EAGAIN means that it needs a packet.
        for (;;) {
            const int result = avcodec_receive_frame(decoder.get(), frame.get());
            if (result == 0) return frame.get();
            if (result == AVERROR_EOF) return nullptr;
            Require(result == AVERROR(EAGAIN));
            av_packet_unref(packet.get());
            // When no packet is left, a null one tells the decoder to give up the frames it still
            // holds back; after those it reports the end. Packets of other tracks are dropped by
            // going round again.
            if (av_read_frame(file.get(), packet.get()) < 0) Require(avcodec_send_packet(decoder.get(), nullptr) >= 0);
            else if (packet->stream_index == track->index)
                Require(avcodec_send_packet(decoder.get(), packet.get()) >= 0);
        }
    }

private:
    Owned<AVFormatContext, avformat_close_input> file;
    Owned<AVCodecContext, avcodec_free_context> decoder;
    Owned<AVPacket, av_packet_free> packet{av_packet_alloc()};
    Owned<AVFrame, av_frame_free> frame{av_frame_alloc()};
    AVStream* track = nullptr;
};

class PictureReader : public TrackReader {
public:
    explicit PictureReader(const std::string& path) : TrackReader(path, AVMEDIA_TYPE_VIDEO) { Require(HasTrack()); }

    Picture Convert(const AVFrame& decoded) {
        // libav either returns the old context, if size and format still match, or frees it and
        // makes another. Hence it is released first, and whatever comes back is owned again.
        scaler.reset(sws_getCachedContext(scaler.release(), decoded.width, decoded.height,
                                          static_cast<AVPixelFormat>(decoded.format), decoded.width, decoded.height,
                                          AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr));
        Require(scaler != nullptr);
        Picture picture(decoded.width, decoded.height);
        // The converter works in blocks, and may write a little past the last pixel.
        const std::size_t count = picture.pixels.size();
        picture.pixels.resize(count + AV_INPUT_BUFFER_PADDING_SIZE);
        std::uint8_t* planes[4] = {reinterpret_cast<std::uint8_t*>(picture.pixels.data())};
        const int strides[4] = {picture.width * 4};
        sws_scale(scaler.get(), decoded.data, decoded.linesize, 0, decoded.height, planes, strides);
        picture.pixels.resize(count);
        return picture;
    }

private:
    std::unique_ptr<SwsContext, void (*)(SwsContext*)> scaler{nullptr, sws_freeContext};
};

// Gives no samples for a file without a sound track. The resampler sets itself up from the first
// pair of frames it is given.
Samples ReadSound(const std::string& path) {
    TrackReader reader(path, AVMEDIA_TYPE_AUDIO);
    const Owned<SwrContext, swr_free> resampler(swr_alloc());
    const Owned<AVFrame, av_frame_free> converted(av_frame_alloc());
    Samples sound;
    while (const AVFrame* decoded = reader.HasTrack() ? reader.Next() : nullptr) {
        // Clearing the frame makes libav allocate a buffer that fits this conversion, but also
        // wipes the wanted layout, rate and format, which are therefore set again.
        av_frame_unref(converted.get());
        av_channel_layout_default(&converted->ch_layout, 2);
        converted->sample_rate = Samples::rate;
        converted->format = AV_SAMPLE_FMT_S16;
        Require(swr_convert_frame(resampler.get(), converted.get(), decoded) >= 0);
        const auto* first = reinterpret_cast<const std::int16_t*>(converted->data[0]);
        // `nb_samples` counts per channel, so 1024 of them are 2048 interleaved values.
        sound.values.insert(sound.values.end(), first, first + std::ptrdiff_t{2} * converted->nb_samples);
    }
    return sound;
}

class ThreadedStream final : public VideoStream {
public:
    explicit ThreadedStream(const std::string& path)
        : worker([this, path](const std::stop_token& stop) {
              try {
                  Decode(path, stop);
              } catch (const std::exception&) {
                  // An exception that left the thread's function would end the program.
                  hasFailed = true;
              }
          }) {}

    bool IsReady() override { return isReady; }
    bool HasFailed() override { return hasFailed; }
    double Seconds() override { return seconds; }
    Samples TakeSound() override { return std::move(sound); }

    std::optional<Picture> TakeFrame(double now) override {
        const std::lock_guard lock(mutex);
        std::optional<Picture> due;
        // Only the latest picture due is kept. With pictures at 0, 0.04 and 0.08 and `now` at
        // 0.05, the second is returned and the third stays queued.
        for (; !frames.empty() && frames.front().first <= now; frames.pop_front())
            due = std::move(frames.front().second);
        shownTime = now;
        hasRoom.notify_one();
        return due;
    }

private:
    static constexpr std::size_t framesAhead = 3;
    static constexpr double lateSeconds = 0.1;

    std::atomic<bool> isReady = false, hasFailed = false;
    double seconds = 0;  // This and the sound are written before isReady is set, and read after.
    Samples sound;
    std::atomic<double> shownTime = 0;
    std::mutex mutex;
    std::condition_variable_any hasRoom;
    std::deque<std::pair<double, Picture>> frames;
    // Declared last, so that the thread starts after the other members exist and is stopped and
    // joined before they are destroyed.
    std::jthread worker;

    void Decode(const std::string& path, const std::stop_token& stop) {
        PictureReader reader(path);
        seconds = reader.Seconds();
        sound = ReadSound(path);
        while (const AVFrame* decoded = stop.stop_requested() ? nullptr : reader.Next()) {
            // Skips the conversion of pictures that would come too late. With 2.0 shown, one at
            // 1.85 is dropped and one at 1.95 kept.
            if (isReady && reader.TimeOf(*decoded) < shownTime - lateSeconds) continue;
            Picture picture = reader.Convert(*decoded);
            std::unique_lock lock(mutex);
            // The first picture is queued for time 0 whatever its own time, so that there is one
            // to show from the start.
            frames.emplace_back(isReady ? reader.TimeOf(*decoded) : 0, std::move(picture));
            isReady = true;
            // Waits after adding, so the queue holds at most `framesAhead` pictures. The lock is
            // let go meanwhile, and a request to stop also ends the wait.
            hasRoom.wait(lock, stop, [&] { return frames.size() < framesAhead; });
        }
        // A file that yielded no picture has failed, unless the stream was dropped before the
        // first one.
        Require(isReady || stop.stop_requested());
    }
};

class OnDemandStream final : public VideoStream {
public:
    OnDemandStream(const std::string& path, std::shared_ptr<double> decodingSeconds)
        : decodingSeconds(std::move(decodingSeconds)) {
        // `this->` matters, as the parameter of the same name has been moved from.
        const Timed timed(*this->decodingSeconds);
        try {
            reader.emplace(path);
        } catch (const std::exception&) {
            hasFailed = true;
        }
    }

    bool IsReady() override { return !hasFailed; }
    bool HasFailed() override { return hasFailed; }
    // Needs the reader, so it may be called only if opening succeeded.
    double Seconds() override { return reader->Seconds(); }
    Samples TakeSound() override { return {}; }

    std::optional<Picture> TakeFrame(double now) override {
        const Timed timed(*decodingSeconds);
        try {
            // Decodes until a picture reaches `now` and converts only that one. With pictures
            // every 0.04 seconds, a call for 0.05 returns the one at 0.08, and a following call
            // for 0.07 returns nothing.
            while (const AVFrame* decoded = decodedTime < now ? reader->Next() : nullptr) {
                if ((decodedTime = reader->TimeOf(*decoded)) >= now) return reader->Convert(*decoded);
            }
        } catch (const std::exception&) {
            hasFailed = true;
        }
        return std::nullopt;
    }

private:
    /// Adds the seconds of its lifetime to a total.
    struct Timed {
        double& total;
        std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
        ~Timed() { total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); }
    };

    // Shared with the library, so a stream may outlive it and still add its time.
    std::shared_ptr<double> decodingSeconds;
    std::optional<PictureReader> reader;
    bool hasFailed = false;
    // Below 0, so that a call for time 0 decodes the first picture.
    double decodedTime = -1;
};

}  // namespace

std::unique_ptr<VideoStream> AvVideos::Open(const std::string& path) {
    [[maybe_unused]] static const bool isQuiet = (av_log_set_level(AV_LOG_QUIET), true);
    if (decoding == Decoding::OnThread) return std::make_unique<ThreadedStream>(path);
    return std::make_unique<OnDemandStream>(path, decodingSeconds);
}

}  // namespace zendalo

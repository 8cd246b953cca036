#pragma once

#include "runtime/audio.h"
#include "runtime/visuals.h"

namespace zendalo {

enum class VideoState { NotReady, Playing, Ended, Error };

/// One opened video file. No call waits for the decoder.
class VideoStream {
public:
    virtual ~VideoStream() = default;

    virtual bool IsReady() = 0;
    /// The file is missing, truncated or not a video.
    virtual bool HasFailed() = 0;
    /// These need IsReady.
    virtual double Seconds() = 0;
    virtual Samples TakeSound() = 0;
    /// The newest decoded frame that is due at that time, unless it has been taken already.
    virtual std::optional<Picture> TakeFrame(double seconds) = 0;
};

class VideoLibrary {
public:
    virtual ~VideoLibrary() = default;
    virtual std::unique_ptr<VideoStream> Open(const std::string& path) = 0;
};

/// Plays a local MP4 file, as large as fits its object's rectangle. The picture keeps to the sound, or to the game
/// clock when there is no sound device.
class VideoPlayer final : public Visual {
public:
    Event<> OnEnd, OnError;

    /// Takes a path or a "file://" address. The picture shown so far stays until the first new one is ready.
    void Play(const std::string& address);
    void Unload();
    VideoState State() const { return state; }

    void Paint(Painter& painter) const override;

private:
    std::unique_ptr<VideoStream> stream;
    std::unique_ptr<Speaker::Voice> voice;
    VideoState state = VideoState::NotReady;
    double position = 0;
    mutable std::shared_ptr<LiveTexture> frame;
    mutable Vec2 frameSize;

    void OnUpdate() override;
    void OnDisable() override { Unload(); }
};

}  // namespace zendalo

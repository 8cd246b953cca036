/*
 * Drives a video through its states: Play opens the stream, OnUpdate starts the sound once the
 * stream is ready and then moves position on, and Paint takes the frame due at that position.
 * After the end Paint goes on drawing the last frame, until Unload drops it.
 */
#include "runtime/video.h"

#include "runtime/painter.h"
#include "runtime/world.h"

namespace zendalo {

void VideoPlayer::Play(const std::string& address) {
    constexpr std::string_view scheme = "file://";
    voice.reset();
    stream =
        World::Current().backends.videos.Open(address.starts_with(scheme) ? address.substr(scheme.size()) : address);
    state = VideoState::NotReady;
    position = 0;
}

void VideoPlayer::Unload() {
    voice.reset();
    stream.reset();
    frame.reset();
    state = VideoState::NotReady;
}

void VideoPlayer::OnUpdate() {
    if (!stream || state == VideoState::Ended || state == VideoState::Error) return;
    if (stream->HasFailed()) {
        voice.reset();
        state = VideoState::Error;
        OnError.Raise();
    } else if (state == VideoState::Playing) {
        // A voice that reports no time leaves the game clock to carry on from the last position:
        // 2.0 becomes 2.02 after a frame of 0.02 s.
        position = voice->Seconds().value_or(position + DeltaTime());
        if (position < stream->Seconds()) return;
        // Set before the event, so a handler that calls Play keeps the NotReady it sets.
        state = VideoState::Ended;
        OnEnd.Raise();
    } else if (stream->IsReady()) {
        voice = World::Current().backends.speaker.Play(stream->TakeSound());
        state = VideoState::Playing;
    }
}

void VideoPlayer::Paint(Painter& painter) const {
    // Frames are taken here, so a run that draws nothing converts none.
    if (auto picture = state == VideoState::Playing ? stream->TakeFrame(position) : std::nullopt) {
        if (!frame) frame = std::make_shared<LiveTexture>();
        frameSize = {picture->width, picture->height};
        frame->Show(std::move(*picture));
    }
    if (!frame) return;
    const Rect area = Owner().LocalRect();
    // The smaller scale fits the whole frame: 1920 x 1080 in a 400 x 400 area is drawn at 400 x
    // 225.
    const Vec2 scales = area.Size() / frameSize;
    painter.Quad(frame, Rect::Around(area.Centre(), frameSize * std::min(scales.x, scales.y)), color);
}

}  // namespace zendalo

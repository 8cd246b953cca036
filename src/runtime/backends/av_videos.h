#pragma once

#include "runtime/video.h"

namespace zendalo {

/// MP4 files through libav.
class AvVideos final : public VideoLibrary {
public:
    enum class Decoding {
        OnThread,  ///< A few frames ahead of the picture.
        OnDemand,  ///< Within each call and without sound, so that a run on the virtual clock repeats exactly.
    };

    explicit AvVideos(Decoding decoding) : decoding(decoding) {}

    std::unique_ptr<VideoStream> Open(const std::string& path) override;

private:
    Decoding decoding;
};

}  // namespace zendalo

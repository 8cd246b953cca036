#pragma once

#include <memory>
#include <utility>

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

    /// The wall-clock seconds spent opening and decoding within calls since last asked, which decoding on a thread
    /// spends beside the frames; for timing runs that decode on demand.
    double TakeDecodingSeconds() { return std::exchange(*decodingSeconds, 0); }

private:
    Decoding decoding;
    std::shared_ptr<double> decodingSeconds = std::make_shared<double>(0);
};

}  // namespace zendalo

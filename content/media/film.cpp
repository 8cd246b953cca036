/*
 * Films a tree of objects frame by frame and keeps the result as an MP4. Shoot runs the directions
 * for each frame's time, and Collect flattens the stage into a back-to-front list of cels. Those
 * lists and the ffmpeg command form the cache's key, so pixels are drawn only when the cache has
 * no such film; Encode then composites the cels and pipes raw frames to ffmpeg. The directions
 * share one stage that is not reset between frames, so the frames must be arranged in order.
 */
#include "media/film.h"

#include <fmt/core.h>

#include <map>
#include <span>

#include "base/files.h"
#include "base/process.h"
#include "media/compositor.h"
#include "media/workshop.h"
#include "runtime/display.h"
#include "runtime/visuals.h"

namespace zendalo::content {
namespace {

// Puppets move as cut-out animation does, on twos at 12 frames a second; each frame is a large part of the
// catalogue's build time.
constexpr int width = 1280, height = 720, framesPerSecond = 12;

/// A sprite in one frame.
struct Cel {
    Asset<Sprite> sprite;
    Placement matrix;  ///< From the unit square of the sprite, y downwards, to the frame's pixels.
    Color color;

    bool operator==(const Cel&) const = default;
};
using Frame = std::vector<Cel>;

// Adds a parent before its children, which puts them over it in the picture. Opacity multiplies on
// the way down, and an inactive, invisible or collapsed object takes its whole subtree with it.
void Collect(const Object& object, const Affine& parent, float opacity, Frame& frame) {
    opacity *= object.opacity;
    const Affine own = parent * object.ToParent();
    if (!object.IsActiveSelf() || opacity <= 0 || own.IsCollapsed()) return;
    if (const auto* image = object.Find<Image>(); image && image->sprite) {
        const Rect area = object.LocalRect();
        // The stage's y points up and the sprite's down, hence the top edge as origin and the
        // negative height. A rectangle from (-50, -20) to (50, 20) sends (0, 0) to (-50, 20) and
        // (1, 1) to (50, -20).
        const Affine m = own * Affine::Of({area.min.x, area.max.y, 0}, 0, {area.Size().x, -area.Size().y, 1});
        frame.push_back({image->sprite,
                         {m.xAxis.x, m.xAxis.y, m.yAxis.x, m.yAxis.y, m.origin.x, m.origin.y},
                         image->color.WithAlpha(image->color.a * opacity)});
    }
    for (const Object* child : object.Children()) Collect(*child, own, opacity, frame);
}

/// Each sprite's pictures, decoded once for all the frames of a film.
class Pictures {
public:
    // The layer points into the map, whose entries stay where they are when others are added, so
    // it holds as long as this object does.
    Layer Of(const Cel& cel) {
        const auto& [xx, yx, xy, yy, x0, y0] = cel.matrix;
        // Picks a higher level for a sprite that is drawn smaller. 512 pixels drawn 256 wide give
        // log2(2) + 0.2, cut to level 1; drawn 300 wide they give 0.97, so level 0. Enlarged
        // sprites are held at 0.
        const int level =
            std::clamp(static_cast<int>(std::log2(cel.sprite->PixelSize().x / std::hypot(xx, yx)) + 0.2f), 0, 3);
        Picture& picture = decoded[{cel.sprite->name, level}];
        if (picture.pixels.empty()) picture = cel.sprite->Pixels(level);
        return {&picture, cel.matrix, cel.color, cel.sprite->IsOpaque()};
    }

private:
    std::map<std::pair<std::string, int>, Picture> decoded;
};

std::vector<std::string> EncoderCommand(const Film& film) {
    std::vector<std::string> command{"ffmpeg",   "-v",
                                     "error",    "-y",
                                     "-f",       "rawvideo",
                                     "-pix_fmt", "yuv420p",
                                     "-s",       fmt::format("{}x{}", width, height),
                                     "-r",       std::to_string(framesPerSecond),
                                     "-i",       "-"};
    std::string graph, mixed;
    for (std::size_t i = 1; const Film::Sound& sound : film.sounds) {
        const auto write = [&](const std::string& path) {
            files::Write(path, sound.clip->Bytes(), files::Durability::Rebuildable);
        };
        command.insert(command.end(), {"-i", Cached("clip " + sound.clip->name, "ogg", write)});
        // Padding gives every sound endless silence at its end, which atrim below cuts at the
        // film's length. A start of 1.5 seconds becomes a delay of 1500 milliseconds.
        graph += fmt::format(
            "[{0}:a]aformat=sample_rates=44100:channel_layouts=stereo,volume={1},adelay={2:.0f}:all=1,apad[s{0}];", i,
            sound.volume, sound.start * 1000);
        mixed += fmt::format("[s{}]", i++);
    }
    constexpr float fadeSeconds = 0.4f;
    // Without normalize=0 amix would turn each sound down according to their number. A film of 10
    // seconds fades out from 9.6.
    graph += fmt::format("{}amix=inputs={}:normalize=0,atrim=end={},afade=t=out:st={}:d={}[sound]", mixed,
                         film.sounds.size(), film.seconds, film.seconds - fadeSeconds, fadeSeconds);
    command.insert(command.end(), {"-filter_complex_threads",
                                   "1",
                                   "-filter_threads",
                                   "1",
                                   "-filter_complex",
                                   graph,
                                   "-map",
                                   "0:v",
                                   "-map",
                                   "[sound]",
                                   "-c:v",
                                   "libx264",
                                   "-preset",
                                   "superfast",
                                   "-tune",
                                   "animation",
                                   "-x264-params",
                                   "b-adapt=0:scenecut=0",
                                   "-crf",
                                   "26",
                                   "-threads",
                                   "1",
                                   "-c:a",
                                   "aac",
                                   "-aac_coder",
                                   "fast",
                                   "-b:a",
                                   "64k",
                                   "-movflags",
                                   "+faststart",
                                   "-bitexact"});
    return command;
}

void Encode(const std::vector<Frame>& frames, const std::vector<std::string>& command) {
    // The scenery is what every frame begins with, and is drawn only once.
    std::size_t still = frames.front().size();
    // Only a common beginning counts: if some frame first differs at cel 3, at most cels 0 to 2
    // are scenery. A still cel after that goes to the reel with every frame, because a moving one
    // may lie under it.
    for (const Frame& frame : frames)
        still = std::min<std::size_t>(still, std::ranges::mismatch(frame, frames.front()).in1 - frame.begin());
    Pictures pictures;
    Picture scenery(width, height, 0xff000000);
    for (const Cel& cel : std::span(frames.front()).first(still)) {
        const Layer layer = pictures.Of(cel);
        Composite(*layer.picture, layer.placement, layer.color, layer.opaque, scenery, {0, 0, width, height});
    }

    Reel reel(std::move(scenery));
    Yuv420 yuv(width, height);
    std::vector<Layer> layers;
    Process encoder(command);
    for (const Frame& frame : frames) {
        layers.clear();
        for (const Cel& cel : std::span(frame).subspan(still)) layers.push_back(pictures.Of(cel));
        encoder.Write(yuv.Convert(reel.Draw(layers), reel.Changed()));
    }
    encoder.Finish();
}

}  // namespace

Film::Film() { stage.sizeDelta = designSize; }

std::string Film::Shoot() {
    const float scale = height / designSize.y;
    const Affine toPixels = Affine::Of({width / 2, height / 2, 0}, 0, {scale, -scale, 1});
    std::vector<std::string> command = EncoderCommand(*this);

    // Arranging the frames is cheap and says exactly what the file will hold, so it serves as the cache's key.
    // Raised whenever the same frames come to be drawn differently.
    constexpr int drawing = 3;
    std::string recipe = fmt::format("film {}", drawing);
    // Sounds enter by file name alone, which follows from their recipe, so the key does not depend
    // on where the cache lies.
    for (const std::string& word : command) recipe += " " + (word.ends_with(".ogg") ? files::NameOf(word) : word);
    std::vector<Frame> frames(std::lround(seconds * framesPerSecond));
    for (std::size_t i = 0; i < frames.size(); ++i) {
        for (const auto& direct : directions) direct(static_cast<float>(i) / framesPerSecond);
        Collect(stage, toPixels, 1, frames[i]);
        recipe += '\n';
        for (const Cel& cel : frames[i]) {
            recipe += cel.sprite->name;
            // The raw bytes keep every bit of the floats, where rounded text could give two
            // different films one key. Both types must therefore stay plain values without
            // pointers or padding.
            recipe.append(reinterpret_cast<const char*>(&cel.matrix), sizeof cel.matrix)
                .append(reinterpret_cast<const char*>(&cel.color), sizeof cel.color);
        }
    }
    return Cached(recipe, "mp4", [&](const std::string& path) {
        // The output comes last and only now, as this temporary path must not enter the key.
        command.push_back(path);
        Encode(frames, command);
    });
}

}  // namespace zendalo::content

/*
 * Turns SVG markup, drawings from the project, pictures of the Noto set and lettering into
 * sprites. Art and Noto prepare markup and pass it to Svg, which wraps it in a whole document; Svg
 * and Lettering then both go through CachedSprite. There a recipe, a text that describes the
 * picture, is handed to Cached along with the function that draws it. The sprite is built from the
 * PNG file that results.
 */
#include "media/art.h"

#include <librsvg/rsvg.h>

#include <map>

#include "base/files.h"
#include "base/text.h"
#include "media/canvas2d.h"
#include "media/workshop.h"

namespace zendalo::content {
namespace {

constexpr float notoSize = 128;

// The size must be in whole pixels already, since the casts cut off fractions. Cairo draws
// straight into the picture's memory, and the temporary canvas is gone before the picture is
// returned.
Picture Rasterize(const std::string& svg, Vec2 pixels) {
    GError* error = nullptr;
    const std::unique_ptr<RsvgHandle, void (*)(gpointer)> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error), g_object_unref);
    Picture picture(static_cast<int>(pixels.x), static_cast<int>(pixels.y));
    const RsvgRectangle viewport{0, 0, pixels.x, pixels.y};
    // Either call may fail, and both report through the same error. Its text is copied before the
    // error is freed.
    if (!handle || !rsvg_handle_render_document(handle.get(), Canvas2d(picture).Get(), &viewport, &error)) {
        const std::string message = error->message;
        g_error_free(error);
        throw std::runtime_error("bad SVG: " + message);
    }
    return picture;
}

Asset<Sprite> CachedSprite(const std::string& recipe, Sprite::Shape shape, const std::function<Picture()>& draw) {
    const std::string path = Cached(recipe, "png", [&](const std::string& to) {
        files::Write(to, draw().ToPng(), files::Durability::Rebuildable);
    });
    auto sprite = std::make_shared<Sprite>(shape, files::Read(path));
    // The shape is part of the name because the recipe may lack it: the same markup with two
    // borders has one recipe but needs two names.
    sprite->name = NameFor(recipe + ToJson(shape).Dump());
    return sprite;
}

/// The set is one JSON file of 25 MB. Only the few entries that are used get parsed.
class NotoSet {
public:
    // Finds entries by their indentation alone: a key follows two tabs, and its object ends at the
    // first brace that is again two tabs deep. The file must keep that layout. The map's keys and
    // values are views into `text`, so the text must not change, and a copy of this object would
    // still point into the first one.
    NotoSet() : text(files::Read(SourcePath("node_modules/@iconify-json/noto/icons.json"))) {
        constexpr std::string_view opening = "\n\t\t\"", closing = "\n\t\t}";
        const std::string_view all = text;
        for (auto at = all.find(opening); at != all.npos; at = all.find(opening, at + 1)) {
            const std::string_view line = all.substr(at + opening.size(), all.find('\n', at + 1) - at - opening.size());
            // Plain values at the same depth have no body to look up.
            if (!line.ends_with('{')) continue;
            const std::size_t brace = line.data() + line.size() - 1 - all.data();
            entries.emplace(line.substr(0, line.find('"')),
                            all.substr(brace, all.find(closing, brace) + closing.size() - brace));
        }
    }

    // An entry with a parent is an alias, followed by name until an entry with a body of its own
    // is reached.
    std::string BodyOf(const std::string& name) const {
        const auto found = entries.find(name);
        if (found == entries.end()) throw std::runtime_error("the picture set has no \"" + name + '"');
        const Json entry = Json::Parse(found->second);
        return entry["parent"].IsText() ? BodyOf(entry["parent"].AsText()) : entry["body"].AsText();
    }

private:
    std::string text;
    std::map<std::string_view, std::string_view> entries;
};

std::string ArtFile(const std::string& name) { return files::Read(SourcePath("resources/art/" + name + ".svg")); }

}  // namespace

Asset<Sprite> Svg(Vec2 size, const std::string& markup, SvgOptions options) {
    // Rounding can bend the proportions a little: 101 by 51 units at 0.75 become 76 by 38 pixels.
    // Hence preserveAspectRatio is "none" below, which stretches the drawing to fill them instead
    // of leaving a gap.
    const Vec2 pixels = glm::max(glm::round(size * options.pixelsPerUnit), Vec2(1));
    const std::string svg = fmt::format(
        R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="{}" height="{}" )"
        R"(viewBox="{} {} {} {}" preserveAspectRatio="none" stroke-linecap="round" stroke-linejoin="round">{}</svg>)",
        pixels.x, pixels.y, options.origin.x, options.origin.y, size.x, size.y, markup);
    return CachedSprite(svg, {size, options.border}, [&] { return Rasterize(svg, pixels); });
}

Vec2 DrawnSize(const Asset<Sprite>& sprite) {
    const Picture picture = sprite->Pixels(0);
    constexpr std::uint32_t halfOpaque = 128;
    // The box starts inside out, so the first pixel found sets both corners, and a `high` still at
    // -1 means that none was.
    glm::ivec2 low(picture.width, picture.height), high(-1);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (picture.pixels[static_cast<std::size_t>(y * picture.width + x)] >> 24 < halfOpaque) continue;
            low = glm::min(low, glm::ivec2(x, y));
            high = glm::max(high, glm::ivec2(x, y));
        }
    }
    if (high.x < 0) return {};
    // Both corners are inclusive, hence the 1. Columns 10 to 59 of a sprite 100 pixels and 200
    // units wide are 50 pixels, or 100 units.
    return Vec2(high - low + 1) * sprite->Size() / sprite->PixelSize();
}

std::string ArtMarkup(const std::string& name) {
    const std::string file = ArtFile(name);
    // The outer tag is taken to end at its first '>', so none of its attributes may contain one.
    // The search from the back keeps nested svg elements whole.
    const std::size_t start = file.find('>', file.find("<svg")) + 1;
    return file.substr(start, file.rfind("</svg>") - start);
}

Asset<Sprite> Art(const std::string& name) {
    const std::string file = ArtFile(name);
    // Expects double quotes and single spaces: viewBox="0 0 24 32" gives a sprite of 24 by 32
    // units. A file without a viewBox throws here, as substr gets a position past the end.
    const std::vector<std::string> box = Split(Split(file.substr(file.find("viewBox=")), '"').at(1), ' ');
    const auto number = [&](int index) { return std::stof(box.at(index)); };
    return Svg({number(2), number(3)}, ArtMarkup(name), {.origin = {number(0), number(1)}});
}

std::string NotoMarkup(const std::string& name, Vec2 centre, float size) {
    // Read and indexed once, at the first call.
    static const NotoSet set;
    // Every picture of the set calls its gradients by the same names.
    const std::string body = ReplaceAll(set.BodyOf(name), "svgID", "noto-" + name + "-");
    // Svg sets round caps and joins for the whole document, so the SVG defaults are restored for
    // this group. A size of 64 around (100, 100) moves it to (68, 68) and scales it by 0.5.
    return fmt::format(
        R"x(<g transform="translate({} {}) scale({})" stroke-linecap="butt" stroke-linejoin="miter">{}</g>)x",
        centre.x - size / 2, centre.y - size / 2, size / notoSize, body);
}

Asset<Sprite> Noto(const std::string& name, float size) {
    return Svg(Vec2(size), NotoMarkup(name, Vec2(size / 2), size));
}

Asset<Sprite> Lettering(const TextBlock& block) {
    constexpr float pixelsPerUnit = 0.5f;
    // Blocks that agree in all these fields share a recipe. The text comes last, as it may contain
    // spaces itself.
    const std::string recipe =
        fmt::format("lettering {} {} {} {} {} {} {}", block.font.families, block.fontSize, block.isBold,
                    static_cast<int>(block.align), block.box.x, block.box.y, block.text);
    return CachedSprite(recipe, {block.box},
                        [&] { return block.Rasterize(block.Measure(), {{0, 0}, block.box}, pixelsPerUnit); });
}

Asset<Sprite> Named(std::string name, const Asset<Sprite>& sprite) {
    // A new sprite is made because the given one is shared, and its other holders must keep seeing
    // the old name.
    auto copy = std::make_shared<Sprite>(Sprite::Shape{sprite->Size(), sprite->Border()}, std::string(sprite->Bytes()));
    copy->name = std::move(name);
    return copy;
}

std::string Css(Color color) {
    // Channels outside 0 to 1 are clamped, so each takes exactly two digits: 0.5 becomes 80. Alpha
    // is dropped.
    const auto byte = [](float channel) { return std::lround(std::clamp(channel, 0.f, 1.f) * 255); };
    return fmt::format("#{:02x}{:02x}{:02x}", byte(color.r), byte(color.g), byte(color.b));
}

}  // namespace zendalo::content

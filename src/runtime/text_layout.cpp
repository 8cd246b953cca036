#include "runtime/text_layout.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <mutex>

namespace zendalo {
namespace {

template <class T>
using Owned = std::unique_ptr<T, void (*)(gpointer)>;

constexpr float smallestShare = 0.4f;  // Of the font size asked for.
constexpr float shrinkStep = 0.94f;

// Andika's own line height leaves room for stacked accents that our texts lack; Khmer does stack its signs.
constexpr float usualLineHeight = 1.3f;
constexpr float khmerLineHeight = 1.7f;

bool IsHangul(gunichar c) { return c >= 0xac00 && c <= 0xd7a3; }
bool IsKhmer(gunichar c) { return c >= 0x1780 && c <= 0x17ff; }

struct PreparedText {
    std::string text;
    float lineHeight = usualLineHeight;
};

/// Korean breaks between words, but Pango would break between any two syllables unless they are joined.
PreparedText Prepare(const std::string& raw) {
    const Owned<char> valid(g_utf8_make_valid(raw.c_str(), -1), g_free);
    PreparedText prepared;
    gunichar previous = ' ';
    for (const char* at = valid.get(); *at; at = g_utf8_next_char(at)) {
        const gunichar c = g_utf8_get_char(at);
        if ((IsHangul(c) || IsHangul(previous)) && !g_unichar_isspace(c) && !g_unichar_isspace(previous))
            prepared.text += "\u2060";
        if (IsKhmer(c)) prepared.lineHeight = khmerLineHeight;
        prepared.text.append(at, g_utf8_next_char(at) - at);
        previous = c;
    }
    return prepared;
}

PangoContext* Context() {
    thread_local const Owned<PangoContext> context = [] {
        Owned<PangoContext> made(pango_font_map_create_context(pango_cairo_font_map_get_default()), g_object_unref);
        // Without hinting a layout is the same at every scale, so it can be measured once in canvas units.
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(made.get(), options);
        cairo_font_options_destroy(options);
        pango_context_set_round_glyph_positions(made.get(), false);
        return made;
    }();
    return context.get();
}

class Layout {
public:
    Layout(const TextBlock& block, float fontSize) : block(block), fontSize(fontSize) {
        const PreparedText prepared = Prepare(block.text);
        lineHeight = prepared.lineHeight * fontSize;
        PangoFontDescription* font = pango_font_description_new();
        pango_font_description_set_family(font, block.font.families.c_str());
        pango_font_description_set_weight(font, block.isBold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        pango_font_description_set_absolute_size(font, fontSize * PANGO_SCALE);
        pango_layout_set_font_description(layout.get(), font);
        pango_font_description_free(font);
        pango_layout_set_width(layout.get(), static_cast<int>(std::clamp(block.box.x, 1.f, 1e5f) * PANGO_SCALE));
        pango_layout_set_text(layout.get(), prepared.text.c_str(), -1);
    }

    Vec2 Size() const {
        float width = 0;
        for (int i = 0; i < LineCount(); ++i) width = std::max(width, WidthOf(i));
        return {width, lineHeight * static_cast<float>(LineCount())};
    }

    Rect Area() const {
        const Vec2 size = Size();
        const Vec2 corner(LeftOf(size.x), (block.box.y - size.y) * (block.align == TextAlign::TopLeft ? 1 : 0.5f));
        return {corner, corner + size};
    }

    /// Draws with the box's top left at the origin.
    void Draw(cairo_t* cairo) const {
        constexpr float halfLetterHeight = 0.35f;  // Of the font size: centres capitals and digits on their line.
        const float top = block.box.y - Area().max.y;
        for (int i = 0; i < LineCount(); ++i) {
            cairo_move_to(cairo, LeftOf(WidthOf(i)),
                          top + lineHeight * (static_cast<float>(i) + 0.5f) + fontSize * halfLetterHeight);
            pango_cairo_show_layout_line(cairo, pango_layout_get_line_readonly(layout.get(), i));
        }
    }

private:
    const TextBlock& block;
    float fontSize, lineHeight;
    Owned<PangoLayout> layout{pango_layout_new(Context()), g_object_unref};

    int LineCount() const { return pango_layout_get_line_count(layout.get()); }

    float WidthOf(int line) const {
        PangoRectangle logical;
        pango_layout_line_get_extents(pango_layout_get_line_readonly(layout.get(), line), nullptr, &logical);
        return static_cast<float>(logical.width) / PANGO_SCALE;
    }

    float LeftOf(float width) const {
        if (block.align == TextAlign::Centre) return (block.box.x - width) / 2;
        return block.align == TextAlign::Right ? block.box.x - width : 0;
    }
};

}  // namespace

void UseFontsIn(const std::string& folder) {
    static std::once_flag once;
    std::call_once(once, [&] {
        FcConfig* config = FcConfigCreate();
        const std::string cache = "<fontconfig><cachedir prefix='xdg'>zendalo/fonts</cachedir></fontconfig>";
        FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(cache.c_str()), FcFalse);
        FcConfigAppFontAddDir(config, reinterpret_cast<const FcChar8*>(folder.c_str()));
        FcConfigSetCurrent(config);
        FcConfigDestroy(config);
    });
}

TextBlock::Extent TextBlock::Measure() const {
    constexpr float largestFontSize = 1000;
    const float wanted = std::clamp(fontSize, 1.f, largestFontSize);
    for (float size = wanted;; size *= shrinkStep) {
        const Layout layout(*this, size);
        const Vec2 needed = layout.Size();
        if ((needed.x <= box.x + 1 && needed.y <= box.y + 1) || size * shrinkStep < wanted * smallestShare)
            return {layout.Area(), size};
    }
}

Picture TextBlock::Rasterize(const Extent& extent, Rect area, float pixelsPerUnit) const {
    const Vec2 size = glm::clamp(glm::round(area.Size() * pixelsPerUnit), Vec2(1), Vec2(Picture::maxSide));
    Picture picture(static_cast<int>(size.x), static_cast<int>(size.y));
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(picture.pixels.data()),
                                            CAIRO_FORMAT_ARGB32, picture.width, picture.height, picture.width * 4);
    cairo_t* cairo = cairo_create(surface);
    // At the camera's own scale, and not at one fitted to this picture's whole pixels: the text library keeps the
    // letters of each size and scale that it has drawn, and a scale of each text's own would have it keep them anew
    // for every text. The picture is then at most half a pixel off its area, which nobody sees.
    const bool isClamped = glm::round(area.Size() * pixelsPerUnit) != size;
    cairo_scale(cairo, isClamped ? size.x / area.Size().x : pixelsPerUnit,
                isClamped ? size.y / area.Size().y : pixelsPerUnit);
    cairo_translate(cairo, -area.min.x, area.max.y - box.y);
    cairo_set_source_rgb(cairo, 1, 1, 1);
    Layout(*this, extent.fontSize).Draw(cairo);
    cairo_destroy(cairo);
    cairo_surface_destroy(surface);
    return picture;
}

}  // namespace zendalo

#include "runtime/backends/sdl_window.h"

#include <SDL.h>
#include <SDL_opengl.h>
#include <SDL_syswm.h>
#include <malloc.h>

#include <set>
#include <span>

#include "runtime/damage.h"
#include "runtime/guard.h"
#include "runtime/input.h"
#include "runtime/world.h"

namespace zendalo {
namespace {

/// The allocator keeps the pages of the pictures unpacked for textures, and of the textures let go, once they are
/// freed, unless asked to give them back. That takes about a millisecond, and it is asked at most this often.
constexpr Uint64 trimMilliseconds = 1000;
constexpr Vec2 smallestWindow{320, 180};
/// Threads that unpack the pictures of a frame besides the main one. A scene's first frame may unpack dozens of
/// PNGs, each a few to some tens of milliseconds.
constexpr int unpackingThreads = 3;
/// Pixels that a frame uploads at most of the pictures unpacked beside the frames, besides the first picture, and
/// the rest in the next frames: without a GPU an upload takes about 5 ms a million pixels.
constexpr int uploadedPerFrame = 1'000'000;
/// Pixels of a picture drawn aside that a frame draws and reads back: drawing a large picture and reading it back
/// takes about 25 ms a million pixels without a GPU.
constexpr int drawnAsidePerFrame = 500'000;
/// In bytes; a picture of 512x512 pixels.
constexpr int largePicture = 1 << 20;

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what + ": " + SDL_GetError()); }

/// The renderer keeps a framebuffer for each size of texture that it draws into, and leaves the last such texture
/// attached to it when it goes back to the window, so that the driver keeps that texture's memory after the texture
/// is let go (a photo's 7 MiB, for good). This takes it off again once the drawing has been done; the renderer
/// attaches a texture each time it draws into one. `attach` is the driver's own function, looked up for each window,
/// as the driver's library may be another once a window has closed.
void DetachTarget(SDL_Renderer* renderer, void* attach) {
    if (!attach || !SDL_GetRenderTarget(renderer)) return;
    SDL_RenderFlush(renderer);
    reinterpret_cast<PFNGLFRAMEBUFFERTEXTURE2DEXTPROC>(attach)(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT,
                                                               GL_TEXTURE_2D, 0, 0);
}

SDL_BlendMode Premultiplied() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

SDL_Color ToSdl(Color color) {
    const float alpha = std::clamp(color.a, 0.f, 1.f);
    const auto byte = [&](float channel) {
        return static_cast<Uint8>(std::lround(std::clamp(channel, 0.f, 1.f) * alpha * 255));
    };
    return {byte(color.r), byte(color.g), byte(color.b), byte(1)};
}

/// From a rectangle of a screen that counts upwards to one of a target that counts downwards.
SDL_Rect ToSdl(Rect rect, Vec2 bottomLeft) {
    const glm::ivec2 corner = glm::round(bottomLeft + Vec2(rect.min.x, -rect.max.y));
    const glm::ivec2 size = glm::round(glm::max(rect.Size(), Vec2(0)));
    return {corner.x, corner.y, size.x, size.y};
}

Rect BoxOf(std::span<const DrawList::Vertex> vertices) {
    Rect box{vertices[0].position, vertices[0].position};
    for (const DrawList::Vertex& vertex : vertices)
        box = {glm::min(box.min, vertex.position), glm::max(box.max, vertex.position)};
    return box;
}

/// The upright rectangle that two triangles on its four corners make, each half of it; nothing for other shapes.
std::optional<Rect> RectangleOf(std::span<const DrawList::Vertex> vertices) {
    Rect box = BoxOf(vertices);
    const auto isCorner = [&](Vec2 point) {
        return (point.x == box.min.x || point.x == box.max.x) && (point.y == box.min.y || point.y == box.max.y);
    };
    const auto area = [&](int first) {
        const Vec2 a = vertices[first].position, b = vertices[first + 1].position, c = vertices[first + 2].position;
        return std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    };
    const float half = box.Size().x * box.Size().y / 2;
    std::set<std::pair<float, float>> corners;
    for (const DrawList::Vertex& vertex : vertices) {
        if (!isCorner(vertex.position)) return std::nullopt;
        corners.emplace(vertex.position.x, vertex.position.y);
    }
    if (corners.size() != 4 || area(0) != half || area(3) != half || half <= 0) return std::nullopt;
    return box;
}

/// Whether the pieces leave no gap in the rectangle around them: each cell between their edges lies in one of them.
bool Tiles(const std::vector<Rect>& pieces, Rect box) {
    std::vector<float> xs, ys;
    for (const Rect& piece : pieces)
        xs.insert(xs.end(), {piece.min.x, piece.max.x}), ys.insert(ys.end(), {piece.min.y, piece.max.y});
    std::ranges::sort(xs);
    std::ranges::sort(ys);
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
        for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
            if (xs[i] == xs[i + 1] || ys[j] == ys[j + 1]) continue;
            const Vec2 cell((xs[i] + xs[i + 1]) / 2, (ys[j] + ys[j + 1]) / 2);
            if (!std::ranges::any_of(pieces, [&](const Rect& piece) { return piece.Contains(cell); })) return false;
        }
    }
    return box.Size().x > 0 && box.Size().y > 0;
}

/// The rectangles that the opaque, upright rectangles of a batch cover whole, shrunk by a pixel so that every pixel
/// of a triangle within one is one that the batch paints over: the whole that they make together, as the two halves
/// of a closed curtain do, or else each of them. A rectangle is two opaque triangles on its corners, six vertices
/// from the batch's start: all of a batch of an opaque picture, or the middle of a panel stretched by its rim.
std::vector<Rect> CoveredBy(const DrawList::Batch& batch, std::span<const DrawList::Vertex> vertices,
                            const std::vector<bool>& opaque) {
    constexpr std::size_t mostPieces = 8;
    std::vector<Rect> pieces;
    for (std::size_t first = 0; first + 6 <= vertices.size(); first += 6) {
        if (!opaque[first / 3] || !opaque[first / 3 + 1]) continue;
        if (const std::optional<Rect> piece = RectangleOf(vertices.subspan(first, 6))) pieces.push_back(*piece);
        if (pieces.size() > mostPieces) return {};
    }
    if (pieces.empty()) return {};
    Rect box = pieces[0];
    for (const Rect& piece : pieces) box = {glm::min(box.min, piece.min), glm::max(box.max, piece.max)};
    if (Tiles(pieces, box)) pieces = {box};
    for (Rect& piece : pieces) piece = piece.Intersection(batch.clip).Grown(-1);
    std::erase_if(pieces, [](const Rect& piece) { return piece.min.x >= piece.max.x || piece.min.y >= piece.max.y; });
    return pieces;
}

/// The pixels of a target that counts downwards wholly within a rectangle of a screen that counts upwards.
SDL_Rect PixelsWithin(Rect rect, Vec2 bottomLeft) {
    const glm::ivec2 min = glm::ceil(bottomLeft + Vec2(rect.min.x, -rect.max.y));
    const glm::ivec2 max = glm::floor(bottomLeft + Vec2(rect.max.x, -rect.min.y));
    return {min.x, min.y, std::max(max.x - min.x, 0), std::max(max.y - min.y, 0)};
}

/// The parts of `clip` outside all the holes, which do not overlap: for each hole in turn, what is left of each part
/// in the rows above and below the hole, and beside it on its rows.
std::vector<SDL_Rect> Around(const SDL_Rect& clip, const std::vector<SDL_Rect>& holes) {
    constexpr int far = 1 << 20;
    std::vector<SDL_Rect> parts{clip};
    for (const SDL_Rect& hole : holes) {
        if (SDL_RectEmpty(&hole)) continue;
        const int top = hole.y, bottom = hole.y + hole.h, right = hole.x + hole.w;
        const std::array<SDL_Rect, 4> sides{{{-far, -far, 2 * far, top + far},
                                             {-far, bottom, 2 * far, far},
                                             {-far, top, hole.x + far, hole.h},
                                             {right, top, far, hole.h}}};
        std::vector<SDL_Rect> rest;
        for (const SDL_Rect& part : parts) {
            for (const SDL_Rect& side : sides) {
                if (SDL_Rect piece; SDL_IntersectRect(&side, &part, &piece)) rest.push_back(piece);
            }
        }
        parts = std::move(rest);
    }
    return parts;
}

/// A copy of the list whose render targets keep showing what they show now, as copies of their own that are drawn
/// afresh; a render target's own list changes from frame to frame.
DrawList Frozen(const DrawList& list, int depth = 0) {
    constexpr int deepest = 4;  // a target that shows itself goes no further
    DrawList copy = list;
    for (DrawList::Batch& batch : copy.batches) {
        const DrawList* drawing = batch.texture ? batch.texture->Drawing() : nullptr;
        if (!drawing || depth >= deepest) continue;
        auto frozen = std::make_shared<RenderTarget>(drawing->size);
        frozen->Show(Frozen(*drawing, depth + 1));
        batch.texture = std::move(frozen);
    }
    return copy;
}

/// The triangles that reach into a rectangle of the target, with a pixel of room; the others colour none of its
/// pixels, and need not be drawn where it is the clip.
std::span<const SDL_Vertex> ReachingInto(std::span<const SDL_Vertex> triangles, const SDL_Rect& part,
                                         std::vector<SDL_Vertex>& into) {
    into.clear();
    for (std::size_t first = 0; first + 2 < triangles.size(); first += 3) {
        const auto [lowX, highX] = std::minmax(
            {triangles[first].position.x, triangles[first + 1].position.x, triangles[first + 2].position.x});
        const auto [lowY, highY] = std::minmax(
            {triangles[first].position.y, triangles[first + 1].position.y, triangles[first + 2].position.y});
        if (highX >= part.x - 1 && lowX <= part.x + part.w + 1 && highY >= part.y - 1 && lowY <= part.y + part.h + 1)
            into.insert(into.end(), triangles.begin() + first, triangles.begin() + first + 3);
    }
    return into.size() == triangles.size() ? triangles : into;
}

/// Whether each triangle of a batch paints its pixels over: an opaque picture's, or one whose uv lie where the
/// picture is opaque, of an opaque colour each. Such are drawn without blending, which costs half as much without a
/// GPU and leaves the same pixels.
std::vector<bool> OpaqueTriangles(const DrawList::Batch& batch, std::span<const DrawList::Vertex> vertices,
                                  bool isStandIn) {
    std::vector<bool> opaque(vertices.size() / 3);
    if (!batch.texture) return opaque;
    const bool isWhole = batch.texture->IsOpaque();
    // Another level stands in for the batch's own, whose opaque rectangle is not that of the one drawn.
    const std::optional<Rect> within = isWhole || isStandIn ? std::nullopt : batch.texture->Opaque(batch.level);
    if (!isWhole && !within) return opaque;
    for (std::size_t i = 0; i < opaque.size(); ++i) {
        opaque[i] = std::ranges::all_of(vertices.subspan(3 * i, 3), [&](const DrawList::Vertex& vertex) {
            return vertex.color.a >= 1 && (isWhole || (vertex.uv.x >= within->min.x && vertex.uv.x <= within->max.x &&
                                                       vertex.uv.y >= within->min.y && vertex.uv.y <= within->max.y));
        });
    }
    return opaque;
}

bool IsWithin(std::span<const DrawList::Vertex> triangle, Rect area) {
    return std::ranges::all_of(triangle,
                               [&](const DrawList::Vertex& vertex) { return area.Contains(vertex.position); });
}

bool Overlaps(std::span<const DrawList::Vertex> triangle, Rect area) { return BoxOf(triangle).Overlaps(area); }

/// The list without the triangles before the cover's batch that it hides, which colour no pixel: what changes
/// behind a picture that fills the screen changes nothing on it. It keeps every batch, if only as an empty one.
DrawList Unhidden(const DrawList& list, const auto& isHidden, std::size_t coverBatch) {
    DrawList seen{.size = list.size, .background = list.background, .vertices = {}, .batches = {}};
    seen.vertices.reserve(list.vertices.size());
    seen.batches.reserve(list.batches.size());
    auto next = list.vertices.begin();
    for (std::size_t index = 0; index < list.batches.size(); ++index) {
        DrawList::Batch batch = list.batches[index];
        const auto end = next + batch.vertexCount;
        const std::size_t first = seen.vertices.size();
        for (; next + 2 < end; next += 3) {
            if (index < coverBatch && isHidden(std::span(next, 3))) continue;
            seen.vertices.insert(seen.vertices.end(), next, next + 3);
        }
        next = end;
        batch.vertexCount = static_cast<int>(seen.vertices.size() - first);
        // Empty or not, so that both lists count batches alike; one hidden whole is alike in any frame.
        seen.batches.push_back(batch.vertexCount > 0 ? std::move(batch) : DrawList::Batch{});
    }
    return seen;
}


/// The batches of the list from `from` up to `to`, on its size and background.
DrawList Part(const DrawList& list, std::size_t from, std::size_t to) {
    DrawList part{.size = list.size, .background = list.background, .vertices = {}, .batches = {}};
    auto next = list.vertices.begin();
    for (std::size_t index = 0; index < to && index < list.batches.size(); ++index) {
        const DrawList::Batch& batch = list.batches[index];
        if (index >= from) {
            part.batches.push_back(batch);
            part.vertices.insert(part.vertices.end(), next, next + batch.vertexCount);
        }
        next += batch.vertexCount;
    }
    return part;
}

/// The first batch in which two lists differ, in itself or in its triangles; the shorter list's count when one
/// only adds to the other.
std::size_t FirstChange(const DrawList& before, const DrawList& after) {
    std::size_t index = 0, first = 0;
    for (; index < before.batches.size() && index < after.batches.size(); ++index) {
        const DrawList::Batch& batch = after.batches[index];
        const auto start = static_cast<std::ptrdiff_t>(first);
        if (batch != before.batches[index] ||
            !std::equal(after.vertices.begin() + start, after.vertices.begin() + start + batch.vertexCount,
                        before.vertices.begin() + start))
            break;
        first += static_cast<std::size_t>(batch.vertexCount);
    }
    return index;
}


/// The cells of a grid of `cell` pixels from the top left of a picture of that many pixels that a rectangle, in
/// pixels from its bottom left, reaches into: the first column and row, and the ones past the last.
std::array<int, 4> CellsOf(Rect area, glm::ivec2 pixels, int cell) {
    const float top = static_cast<float>(pixels.y) - area.max.y, bottom = static_cast<float>(pixels.y) - area.min.y;
    const auto low = [&](float at) { return std::max(static_cast<int>(std::floor(at)) / cell, 0); };
    const auto high = [&](float at, int most) {
        return std::min((static_cast<int>(std::ceil(at)) + cell - 1) / cell, (most + cell - 1) / cell);
    };
    return {low(area.min.x), low(top), high(area.max.x, pixels.x), high(bottom, pixels.y)};
}

/// The cells that the areas reach into, as rectangles that do not overlap, in pixels from the bottom left: runs of a
/// row, each joined to the same run of the rows below it.
std::vector<Rect> OnCells(std::span<const Rect> areas, glm::ivec2 pixels, int cell) {
    const int columns = (pixels.x + cell - 1) / cell, rows = (pixels.y + cell - 1) / cell;
    std::vector<bool> reached(static_cast<std::size_t>(columns * rows));
    for (const Rect& area : areas) {
        const auto [left, top, right, bottom] = CellsOf(area, pixels, cell);
        for (int row = top; row < bottom; ++row) {
            for (int column = left; column < right; ++column) reached[row * columns + column] = true;
        }
    }
    struct Run {
        int left, right, top, bottom;
    };
    std::vector<Run> open, done;
    for (int row = 0; row <= rows; ++row) {
        std::vector<Run> runs;
        for (int column = 0; row < rows && column < columns;) {
            if (!reached[row * columns + column]) {
                ++column;
                continue;
            }
            const int left = column;
            while (column < columns && reached[row * columns + column]) ++column;
            runs.push_back({left, column, row, row + 1});
        }
        for (Run& run : runs) {
            const auto same = std::ranges::find_if(
                open, [&](const Run& other) { return other.left == run.left && other.right == run.right; });
            if (same != open.end()) run.top = same->top, same->left = -1;
        }
        for (const Run& run : open) {
            if (run.left >= 0) done.push_back(run);
        }
        open = std::move(runs);
    }
    std::vector<Rect> rectangles;
    const Vec2 size(pixels);
    for (const Run& run : done) {
        rectangles.push_back({{static_cast<float>(run.left * cell), size.y - std::min(run.bottom * cell, pixels.y)},
                              {std::min(static_cast<float>(run.right * cell), size.x), size.y - run.top * cell}});
    }
    return rectangles;
}

}  // namespace

SdlWindow::SdlWindow(Kind kind, const std::string& title, Vec2 size) {
    const bool isOnScreen = kind == Kind::OnScreen;
    isOffScreen = !isOnScreen;
    if (!isOnScreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, isOnScreen ? "0" : "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("there is no display to open the window on");
    // Without a display SDL falls back on a driver that shows nothing, which would look like a hang.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if (isOnScreen && (driver == "offscreen" || driver == "dummy") && !SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
        throw std::runtime_error("there is no display to open the window on; is DISPLAY set?");
    }

    const glm::ivec2 pixels = size;
    window = {SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, pixels.x, pixels.y,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE),
              SDL_DestroyWindow};
    if (!window) Fail("cannot open the window");
    SDL_SetWindowMinimumSize(window.get(), smallestWindow.x, smallestWindow.y);
    renderer = {SDL_CreateRenderer(window.get(), -1,
                                   SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE |
                                       (isOnScreen ? SDL_RENDERER_PRESENTVSYNC : 0)),
                SDL_DestroyRenderer};
    if (!renderer) Fail("cannot draw with OpenGL");
    attachTarget = SDL_GL_GetProcAddress("glFramebufferTexture2DEXT");
    copyToTexture = SDL_GL_GetProcAddress("glCopyTexSubImage2D");
    if (isOnScreen) FindCopySubBuffer();
    SDL_StopTextInput();
}

void SdlWindow::FindCopySubBuffer() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window.get(), &info) || info.subsystem != SDL_SYSWM_X11) return;
    // Only while the context is the X server's own (GLX), whose drawable is the window.
    const auto extensions =
        reinterpret_cast<const char* (*)(::Display*, int)>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    const auto current = reinterpret_cast<void* (*)()>(SDL_GL_GetProcAddress("glXGetCurrentContext"));
    if (!extensions || !current || !current()) return;
    const char* names = extensions(info.info.x11.display, DefaultScreen(info.info.x11.display));
    if (!names || std::string_view(names).find("GLX_MESA_copy_sub_buffer") == std::string_view::npos) return;
    copySubBuffer = SDL_GL_GetProcAddress("glXCopySubBufferMESA");
    x11Display = info.info.x11.display;
    x11Window = info.info.x11.window;
}

SdlWindow::~SdlWindow() {
    renderings.clear();
    textures.clear();
    renderer.reset();
    window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

float SdlWindow::Dpi() const {
    float dpi = 96;
    SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window.get()), nullptr, &dpi, nullptr);
    return std::isfinite(dpi) ? dpi : 0;
}

void SdlWindow::SetSleepAllowed(bool isAllowed) { isAllowed ? SDL_EnableScreenSaver() : SDL_DisableScreenSaver(); }

Vec2 SdlWindow::WindowSize() const {
    glm::ivec2 size;
    SDL_GetWindowSize(window.get(), &size.x, &size.y);
    return glm::max(size, 2);
}

Rect SdlWindow::Viewport() const {
    const Vec2 whole = WindowSize();
    const float height = std::min(whole.y, std::floor(whole.x * designSize.y / designSize.x));
    const Vec2 corner(0, std::floor((whole.y - height) / 2));
    return {corner, corner + Vec2(whole.x, height)};
}

Vec2 SdlWindow::ToScreen(Vec2 windowPoint) const { return {windowPoint.x, Viewport().max.y - windowPoint.y}; }

void SdlWindow::PumpEvents(World& world, int waitMilliseconds) {
    SDL_Event event;
    for (bool hasEvent = SDL_WaitEventTimeout(&event, waitMilliseconds); hasEvent; hasEvent = SDL_PollEvent(&event))
        Handle(event, world);
}

void SdlWindow::Handle(const SDL_Event& event, World& world) {
    Input& input = world.Inputs();
    switch (event.type) {
        case SDL_QUIT: return world.Quit();
        case SDL_MOUSEBUTTONDOWN:
            if (!finger && event.button.button == SDL_BUTTON_LEFT)
                input.Press(ToScreen({event.button.x, event.button.y}));
            return;
        case SDL_MOUSEBUTTONUP:
            if (!finger && event.button.button == SDL_BUTTON_LEFT) input.Release();
            return;
        case SDL_MOUSEMOTION:
            if (!finger) input.Move(ToScreen({event.motion.x, event.motion.y}));
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: return HandleTouch(event, world);
        case SDL_TEXTINPUT: return input.Type({TextInput::Kind::Insert, event.text.text});
        case SDL_TEXTEDITING: return input.Type({TextInput::Kind::Compose, event.edit.text});
        case SDL_KEYDOWN:
            switch (event.key.keysym.sym) {
                case SDLK_BACKSPACE: return input.Type({TextInput::Kind::Erase});
                case SDLK_RETURN: return input.Type({TextInput::Kind::Finish});
                case SDLK_ESCAPE:
                case SDLK_AC_BACK:
                    if (!event.key.repeat) input.PressBackKey();
                    return;
                default: return;
            }
        case SDL_WINDOWEVENT:
            isDamaged = true;
            switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN: return world.SetPaused(true);
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN: return world.SetPaused(false);
                case SDL_WINDOWEVENT_FOCUS_GAINED: return world.SetFocused(true);
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    finger.reset();
                    input.Release();
                    return world.SetFocused(false);
                default: return;
            }
        default: return;
    }
}

void SdlWindow::HandleTouch(const SDL_Event& event, World& world) {
    const SDL_TouchFingerEvent& touch = event.tfinger;
    const Vec2 point = ToScreen(Vec2(touch.x, touch.y) * WindowSize());
    if (event.type == SDL_FINGERDOWN && !finger) {
        finger = touch.fingerId;
        world.Inputs().Press(point, touch.pressure);
    } else if (finger == touch.fingerId && event.type == SDL_FINGERUP) {
        finger.reset();
        world.Inputs().Release();
    } else if (finger == touch.fingerId) {
        world.Inputs().Move(point, touch.pressure);
    }
}

void SdlWindow::SetTextInput(std::optional<Rect> field) {
    if (!field) return SDL_StopTextInput();
    const SDL_Rect place = ToSdl(*field, {0, Viewport().max.y});
    SDL_SetTextInputRect(&place);
    SDL_StartTextInput();
}

bool SdlWindow::NeedsUpload(const DrawList::Batch& batch) const {
    const auto found = textures.find({batch.texture->id, batch.level});
    return found == textures.end() || found->second.version != batch.version;
}

void SdlWindow::CollectUnpacking(const DrawList& list, bool isInTarget, std::vector<Wanted>& wanted) const {
    for (const DrawList::Batch& batch : list.batches) {
        if (!batch.texture) continue;
        if (const DrawList* drawing = batch.texture->Drawing()) {
            const auto target = textures.find({batch.texture->id, 0});
            if (target == textures.end() || target->second.version != batch.texture->Version())
                CollectUnpacking(*drawing, true, wanted);
        } else if (batch.texture->UnpacksOnAnyThread() && NeedsUpload(batch)) {
            const auto same = std::ranges::find_if(wanted, [&](const Wanted& other) {
                return other.texture == batch.texture && other.level == batch.level;
            });
            if (same == wanted.end()) wanted.push_back({batch.texture, batch.level, isInTarget});
            else same->isInTarget = same->isInTarget || isInTarget;
        }
    }
}

void SdlWindow::UnpackAhead(const DrawList& list) {
    unpacked.clear();
    std::vector<Wanted> wanted;
    CollectUnpacking(list, false, wanted);
    if (wanted.size() < 2) return;
    std::vector<std::pair<const Texture*, int>> textureLevels;
    for (const Wanted& picture : wanted) textureLevels.emplace_back(picture.texture.get(), picture.level);
    std::vector<Unpacked> pictures = UnpackAll(textureLevels, unpackingThreads);
    for (std::size_t i = 0; i < wanted.size(); ++i)
        unpacked.emplace(Key(wanted[i].texture->id, wanted[i].level), std::move(pictures[i]));
}

void SdlWindow::UnpackAside() {
    if (aside) return;
    aside = std::make_unique<Unpacker>(unpackingThreads);
    // The pictures are made on the unpacking threads and let go on this one, long after. Each large one gets pages
    // of its own, which go back to the system when it is let go, rather than a place in a thread's heap that the
    // allocator would keep.
    mallopt(M_MMAP_THRESHOLD, largePicture);
}

void SdlWindow::FinishUnpacking() {
    if (aside) aside->Finish();
}

std::optional<SdlWindow::Key> SdlWindow::StandInFor(Key key) const {
    for (auto other = textures.lower_bound({key.first, 0}); other != textures.end() && other->first.first == key.first;
         ++other) {
        if (other->first != key && other->second.texture) return other->first;
    }
    return std::nullopt;
}

bool SdlWindow::TakeUnpackedAside(const DrawList& list) {
    standIns.clear();
    std::vector<Wanted> wanted;
    CollectUnpacking(list, false, wanted);
    std::vector<Key> keys;
    bool isReady = true;
    int uploadedPixels = 0;
    for (Wanted& picture : wanted) {
        const Key key(picture.texture->id, picture.level);
        keys.push_back(key);
        if (std::optional<Unpacked> done = unpacked.contains(key) ? std::nullopt : aside->Take(key))
            unpacked.emplace(key, std::move(*done));
        if (const auto ready = unpacked.find(key); ready == unpacked.end()) {
            aside->Want(picture.texture, picture.level);
        } else if (uploadedPixels < uploadedPerFrame) {
            // A picture new to the window is first drawn in the next frame, so that no frame both uploads it and
            // draws the whole screen over it; one shown at another size already is drawn at once.
            const bool isNew = picture.isInTarget || !StandInFor(key);
            uploadedPixels += ready->second.picture.width * ready->second.picture.height;
            Upload({.texture = picture.texture, .level = picture.level, .version = picture.texture->Version()});
            isReady = isReady && !isNew;
            continue;
        }
        // A render target keeps what it was drawn with, so only what is drawn straight onto the window may stand in.
        const std::optional<Key> standIn = picture.isInTarget ? std::nullopt : StandInFor(key);
        if (standIn) standIns.emplace(key, *standIn);
        isReady = isReady && standIn;
    }
    const std::vector<Key> rendered = RenderingKeys();
    keys.insert(keys.end(), rendered.begin(), rendered.end());
    aside->KeepOnly(keys);
    std::erase_if(unpacked, [&](const auto& entry) { return !std::ranges::count(keys, entry.first); });
    return isReady;
}

SDL_Texture* SdlWindow::Upload(const DrawList::Batch& batch) {
    if (batch.texture->Drawing()) {
        const auto target = textures.find({batch.texture->id, 0});
        return target == textures.end() ? nullptr : target->second.texture.get();
    }
    if (const auto standIn = standIns.find({batch.texture->id, batch.level}); standIn != standIns.end()) {
        Uploaded& shown = textures.at(standIn->second);
        shown.lastDraw = drawCount;
        return shown.texture.get();
    }
    const auto [entry, isNew] = textures.try_emplace({batch.texture->id, batch.level});
    Uploaded& uploaded = entry->second;
    uploaded.source = batch.texture;
    uploaded.lastDraw = drawCount;
    if (std::exchange(uploaded.version, batch.version) == batch.version && !isNew) return uploaded.texture.get();
    hasFreedPictures = hasFreedPictures || isNew;

    // A picture that cannot be unpacked is reported once, and then left out.
    Guard(nullptr, [&] {
        const auto ahead = unpacked.find({batch.texture->id, batch.level});
        const Picture picture = ahead == unpacked.end() ? batch.texture->Pixels(batch.level) : ahead->second.Take();
        if (ahead != unpacked.end()) unpacked.erase(ahead);
        if (std::exchange(uploaded.size, {picture.width, picture.height}) != Vec2(picture.width, picture.height)) {
            uploaded.texture = {SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                                  picture.width, picture.height),
                                SDL_DestroyTexture};
        }
        if (SDL_UpdateTexture(uploaded.texture.get(), nullptr, picture.pixels.data(), picture.width * 4) != 0)
            Fail("cannot upload a picture");
    });
    return uploaded.texture.get();
}

void SdlWindow::DrawTargets(const DrawList& list, const Cover& cover) {
    auto next = list.vertices.begin();
    for (std::size_t index = 0; index < list.batches.size(); ++index) {
        const DrawList::Batch& batch = list.batches[index];
        const auto vertices = std::span(next, static_cast<std::size_t>(batch.vertexCount));
        next += batch.vertexCount;
        const DrawList* drawing = batch.texture ? batch.texture->Drawing() : nullptr;
        if (!drawing) continue;
        const auto [entry, isNew] = textures.try_emplace({batch.texture->id, 0});
        Uploaded& target = entry->second;
        target.source = batch.texture;
        target.lastDraw = drawCount;
        // One that is out of sight keeps what it shows until it is in sight again, as the kaleidoscope's pattern
        // behind the closed curtain.
        const auto isHidden = [&] {
            for (std::size_t first = 0; first < vertices.size(); first += 3) {
                if (!cover.Hides(vertices.subspan(first, 3))) return false;
            }
            return true;
        };
        if (index < cover.batch && isHidden()) continue;
        // Taken before drawing, so that a target that would show itself does not recurse.
        const int version = batch.texture->Version();
        if (std::exchange(target.version, version) == version && !isNew) continue;
        DrawTargets(*drawing, CoverOf(*drawing));

        const glm::ivec2 pixels = glm::round(drawing->size);
        if (pixels.x < 1 || pixels.y < 1) continue;
        MakeTexture(target, pixels);
        if (!target.texture || SDL_SetRenderTarget(renderer.get(), target.texture.get()) != 0)
            Fail("cannot draw into a texture");
        Draw(*drawing, {0, 0});
        DetachTarget(renderer.get(), attachTarget);
        SDL_SetRenderTarget(renderer.get(), nullptr);
    }
}

void SdlWindow::MakeTexture(Uploaded& target, glm::ivec2 pixels) {
    if (std::exchange(target.size, Vec2(pixels)) == Vec2(pixels) && target.texture) return;
    target.texture = {
        SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, pixels.x, pixels.y),
        SDL_DestroyTexture};
}

void SdlWindow::MakeTargets(const DrawList& list, int depth) {
    constexpr int deepest = 4;  // a target that shows itself goes no further
    for (const DrawList::Batch& batch : list.batches) {
        const DrawList* drawing = batch.texture ? batch.texture->Drawing() : nullptr;
        const glm::ivec2 pixels = drawing ? glm::ivec2(glm::round(drawing->size)) : glm::ivec2(0);
        if (pixels.x < 1 || pixels.y < 1 || depth >= deepest) continue;
        const auto [entry, isNew] = textures.try_emplace({batch.texture->id, 0});
        Uploaded& target = entry->second;
        // A new one is drawn when it is next shown, whatever its version.
        if (isNew) target.source = batch.texture, target.lastDraw = drawCount, target.version = -1;
        MakeTexture(target, pixels);
        MakeTargets(*drawing, depth + 1);
    }
}

bool SdlWindow::Cover::Hides(std::span<const DrawList::Vertex> triangle) const {
    return std::ranges::any_of(pieces, [&](const Rect& piece) { return IsWithin(triangle, piece); });
}

std::vector<bool> SdlWindow::OpaqueTrianglesOf(const DrawList::Batch& batch,
                                               std::span<const DrawList::Vertex> vertices) const {
    return OpaqueTriangles(batch, vertices, batch.texture && standIns.contains({batch.texture->id, batch.level}));
}

SdlWindow::Cover SdlWindow::CoverOf(const DrawList& list) {
    const auto area = [](Rect rect) { return std::max(rect.Size().x, 0.f) * std::max(rect.Size().y, 0.f); };
    std::vector<Rect> reaches;  // how far each batch draws
    Cover cover;
    float hidden = 0;
    for (std::size_t i = 0, first = 0; i < list.batches.size(); first += list.batches[i++].vertexCount) {
        const DrawList::Batch& batch = list.batches[i];
        const auto batchVertices = std::span(list.vertices).subspan(first, static_cast<std::size_t>(batch.vertexCount));
        reaches.push_back(BoxOf(batchVertices).Intersection(batch.clip));
        std::vector<Rect> pieces = CoveredBy(batch, batchVertices, OpaqueTrianglesOf(batch, batchVertices));
        float hides = 0;
        for (const Rect& piece : pieces) {
            for (std::size_t j = 0; j < i; ++j) hides += area(reaches[j].Intersection(piece));
        }
        if (hides > 0 && hides >= hidden && Upload(batch)) cover = {std::move(pieces), i}, hidden = hides;
    }
    return cover;
}

void SdlWindow::Draw(const DrawList& list, Vec2 topLeft, std::span<const Rect> areas, bool clears) {
    const Cover cover = CoverOf(list);
    const Vec2 bottomLeft = topLeft + Vec2(0, list.size.y);
    const SDL_Color background = ToSdl(list.background);
    SDL_RenderSetClipRect(renderer.get(), nullptr);
    SDL_SetRenderDrawColor(renderer.get(), background.r, background.g, background.b, SDL_ALPHA_OPAQUE);
    // What reaches from beneath the cover past its edges is drawn only around it.
    std::vector<SDL_Rect> holes;
    for (const Rect& piece : cover.pieces) holes.push_back(PixelsWithin(piece, bottomLeft));
    std::vector<SDL_Rect> parts;
    for (const Rect& area : areas) parts.push_back(ToSdl(area, bottomLeft));
    if (!clears) {
    } else if (parts.empty()) {
        SDL_RenderClear(renderer.get());  // which takes no clip
    } else {
        // The cover paints each pixel of its holes over, so only the rest shows the background.
        std::vector<SDL_Rect> cleared;
        for (const SDL_Rect& part : parts) std::ranges::copy(Around(part, holes), std::back_inserter(cleared));
        SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_NONE);
        SDL_RenderFillRects(renderer.get(), cleared.data(), static_cast<int>(cleared.size()));
    }
    SDL_SetRenderDrawBlendMode(renderer.get(), Premultiplied());
    std::vector<SDL_Vertex> vertices, some;
    std::vector<std::size_t> drawnTriangles;  // of the batch, by their place in it
    auto next = list.vertices.begin();
    for (std::size_t index = 0; index < list.batches.size(); ++index) {
        const DrawList::Batch& batch = list.batches[index];
        const auto batchStart = next;
        const auto batchVertices = std::span(next, static_cast<std::size_t>(batch.vertexCount));
        vertices.clear();
        drawnTriangles.clear();
        const bool isBeneath = index < cover.batch;
        bool reachesUnder = false;
        std::optional<Rect> reach;
        for (const auto end = next + batch.vertexCount; next != end; next += 3) {
            if (isBeneath && cover.Hides(std::span(next, 3))) continue;
            const Rect box = BoxOf(std::span(next, 3));
            reach = reach ? Rect{glm::min(reach->min, box.min), glm::max(reach->max, box.max)} : box;
            reachesUnder = reachesUnder || (isBeneath && std::ranges::any_of(cover.pieces, [&](const Rect& piece) {
                                                return Overlaps(std::span(next, 3), piece);
                                            }));
            drawnTriangles.push_back(static_cast<std::size_t>(next - batchStart) / 3);
            for (const DrawList::Vertex& vertex : std::span(next, 3)) {
                vertices.push_back({{bottomLeft.x + vertex.position.x, bottomLeft.y - vertex.position.y},
                                    ToSdl(vertex.color),
                                    {vertex.uv.x, vertex.uv.y}});
            }
        }
        if (vertices.empty()) continue;
        // Taken whether drawn here or not, so that the display keeps the pictures of what stays on the screen.
        SDL_Texture* texture = batch.texture ? Upload(batch) : nullptr;
        if (batch.texture && !texture) continue;
        // Runs of triangles that are drawn alike, blended or not, in their order.
        const std::vector<bool> opaque = OpaqueTrianglesOf(batch, batchVertices);
        std::vector<std::pair<std::span<const SDL_Vertex>, bool>> runs;
        for (std::size_t i = 0, first = 0; i < drawnTriangles.size(); ++i) {
            const bool isOpaque = opaque[drawnTriangles[i]];
            if (i + 1 < drawnTriangles.size() && opaque[drawnTriangles[i + 1]] == isOpaque) continue;
            runs.emplace_back(std::span(vertices).subspan(3 * first, 3 * (i + 1 - first)), isOpaque);
            first = i + 1;
        }
        const SDL_Rect clip = ToSdl(batch.clip, bottomLeft);
        // The parts of the batch's clip within the areas that it reaches into, or else the whole clip.
        std::vector<SDL_Rect> clips;
        for (const Rect& area : areas) {
            if (!reach->Overlaps(area)) continue;
            if (SDL_Rect part, within = ToSdl(area, bottomLeft); SDL_IntersectRect(&clip, &within, &part))
                clips.push_back(part);
        }
        if (parts.empty()) clips.push_back(clip);
        std::erase_if(clips, [](const SDL_Rect& part) { return SDL_RectEmpty(&part); });
        if (clips.empty()) continue;
        for (const SDL_Rect& within : clips) {
            for (const SDL_Rect& part : reachesUnder ? Around(within, holes) : std::vector{within}) {
                for (const auto& [run, isOpaque] : runs) {
                    const std::span<const SDL_Vertex> drawn = parts.empty() ? run : ReachingInto(run, part, some);
                    if (drawn.empty()) continue;
                    if (texture) SDL_SetTextureBlendMode(texture, isOpaque ? SDL_BLENDMODE_NONE : Premultiplied());
                    SDL_RenderSetClipRect(renderer.get(), &part);
                    SDL_RenderGeometry(renderer.get(), texture, drawn.data(), static_cast<int>(drawn.size()), nullptr,
                                       0);
                }
            }
        }
    }
}

void SdlWindow::NoteChange(std::size_t firstChanged, std::size_t firstSeenChanged, std::size_t coverBatch,
                           const DrawList& list) {
    // What changed only behind a cover changed nothing of a picture of the batches beneath that takes the cover in.
    const auto isStill = [&](std::size_t batches) {
        return batches <= firstChanged || (batches <= firstSeenChanged && coverBatch < batches);
    };
    if (!isStill(beneath.batches)) beneath.batches = 0, beneath.held.clear();
    if (firstSeenChanged >= list.batches.size()) return;  // nothing in sight changed
    const std::size_t still = coverBatch < firstSeenChanged ? firstSeenChanged : firstChanged;
    beneath.lowest = beneath.counted == 0 ? still : std::min(beneath.lowest, still);
    if (beneath.lowest == 0) {
        beneath.counted = 0;  // the bottom changes, and all above it
        return;
    }
    if (++beneath.counted < settlingFrames) return;
    if (beneath.lowest > beneath.batches) beneath.batches = beneath.lowest, beneath.held.clear();
    beneath.counted = 0;
}

bool SdlWindow::MakeBeneath(glm::ivec2 pixels) {
    int width = 0, height = 0;
    if (beneath.texture) SDL_QueryTexture(beneath.texture.get(), nullptr, nullptr, &width, &height);
    if (width != pixels.x || height != pixels.y) {
        beneath.texture = {
            SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, pixels.x, pixels.y),
            SDL_DestroyTexture};
        beneath.held.clear();
        if (!beneath.texture) return false;
        SDL_SetTextureScaleMode(beneath.texture.get(), SDL_ScaleModeNearest);
        SDL_SetTextureBlendMode(beneath.texture.get(), SDL_BLENDMODE_NONE);
    }
    if (beneath.held.empty()) {
        const int columns = (pixels.x + beneathCell - 1) / beneathCell,
                  rows = (pixels.y + beneathCell - 1) / beneathCell;
        beneath.held.assign(static_cast<std::size_t>(columns * rows), false);
    }
    return copyToTexture != nullptr;
}

std::pair<int, int> SdlWindow::BeneathRows(const SDL_Rect& part, Vec2 topLeft, glm::ivec2 pixels,
                                           bool isOnWindow) const {
    // In the window's back buffer rows count from the bottom of the window, in a texture drawn into from its top.
    const int fromTop = part.y - static_cast<int>(topLeft.y);
    return isOnWindow ? std::pair(static_cast<int>(WindowSize().y) - part.y - part.h, pixels.y - fromTop - part.h)
                      : std::pair(part.y, fromTop);
}

bool SdlWindow::TakeBeneath(std::span<const Rect> areas, Vec2 topLeft, glm::ivec2 pixels, bool isOnWindow) {
    float width = 0, height = 0;
    SDL_RenderFlush(renderer.get());  // binding a texture that no draw is waiting for does not draw them
    if (SDL_GL_BindTexture(beneath.texture.get(), &width, &height) != 0 || width != 1 || height != 1) {
        SDL_GL_UnbindTexture(beneath.texture.get());
        copyToTexture = nullptr;  // a kind of texture that it cannot copy into
        return false;
    }
    const auto copy = reinterpret_cast<void (*)(unsigned, int, int, int, int, int, int, int)>(copyToTexture);
    const Vec2 bottomLeft = topLeft + Vec2(0, static_cast<float>(pixels.y));
    for (const Rect& area : areas) {
        const SDL_Rect part = ToSdl(area, bottomLeft);
        const auto [bufferRow, textureRow] = BeneathRows(part, topLeft, pixels, isOnWindow);
        copy(GL_TEXTURE_2D, 0, part.x - static_cast<int>(topLeft.x), textureRow, part.x, bufferRow, part.w, part.h);
    }
    SDL_GL_UnbindTexture(beneath.texture.get());
    return true;
}

void SdlWindow::PutBeneath(std::span<const Rect> areas, Vec2 topLeft, glm::ivec2 pixels, bool isOnWindow) {
    std::vector<SDL_Vertex> vertices;
    const Vec2 size(pixels), bottomLeft = topLeft + Vec2(0, size.y);
    constexpr SDL_Color white{255, 255, 255, 255};
    for (const Rect& area : areas) {
        const SDL_Rect part = ToSdl(area, bottomLeft);
        const float textureRow = static_cast<float>(BeneathRows(part, topLeft, pixels, isOnWindow).second);
        const float left = (static_cast<float>(part.x) - topLeft.x) / size.x,
                    right = left + static_cast<float>(part.w) / size.x;
        // The rows of the picture of a window are upside down.
        const float first = textureRow / size.y, last = (textureRow + static_cast<float>(part.h)) / size.y;
        const float top = isOnWindow ? last : first, bottom = isOnWindow ? first : last;
        const float x0 = static_cast<float>(part.x), x1 = static_cast<float>(part.x + part.w),
                    y0 = static_cast<float>(part.y), y1 = static_cast<float>(part.y + part.h);
        const std::array<SDL_Vertex, 4> corners{{{{x0, y0}, white, {left, top}},
                                                 {{x1, y0}, white, {right, top}},
                                                 {{x1, y1}, white, {right, bottom}},
                                                 {{x0, y1}, white, {left, bottom}}}};
        for (const int corner : {0, 1, 2, 0, 2, 3}) vertices.push_back(corners[corner]);
    }
    SDL_RenderSetClipRect(renderer.get(), nullptr);
    SDL_RenderGeometry(renderer.get(), beneath.texture.get(), vertices.data(), static_cast<int>(vertices.size()),
                       nullptr, 0);
}

void SdlWindow::WarmBeneath(Vec2 topLeft, glm::ivec2 pixels, bool isOnWindow) {
    if (!MakeBeneath(pixels)) return;
    // One pixel taken and put back as it was: the first copies cost tens of milliseconds, which a moving frame
    // should not wait for.
    const std::array<Rect, 1> corner{{{{0, static_cast<float>(pixels.y) - 1}, {1, static_cast<float>(pixels.y)}}}};
    if (TakeBeneath(corner, topLeft, pixels, isOnWindow)) PutBeneath(corner, topLeft, pixels, isOnWindow);
    SDL_RenderFlush(renderer.get());
}

std::vector<Rect> SdlWindow::DrawOverBeneath(const DrawList& list, Vec2 topLeft, std::vector<Rect> areas,
                                             bool isOnWindow) {
    const glm::ivec2 pixels = glm::round(list.size);
    if (!MakeBeneath(pixels)) {
        Draw(list, topLeft, areas);
        return areas;
    }
    const int columns = (pixels.x + beneathCell - 1) / beneathCell;
    const auto eachCell = [&](const Rect& area, const auto& visit) {
        const auto [left, top, right, bottom] = CellsOf(area, pixels, beneathCell);
        for (int row = top; row < bottom; ++row) {
            for (int column = left; column < right; ++column) {
                if (!visit(beneath.held[static_cast<std::size_t>(row * columns + column)])) return false;
            }
        }
        return true;
    };
    const auto isHeld = [&](const Rect& area) { return eachCell(area, [](auto held) { return bool(held); }); };
    const DrawList still = Part(list, 0, beneath.batches), moving = Part(list, beneath.batches, list.batches.size());
    if (std::ranges::all_of(areas, isHeld)) {
        // Kept on the display, though not drawn.
        for (const DrawList::Batch& batch : still.batches) {
            if (batch.texture) Upload(batch);
        }
        PutBeneath(areas, topLeft, pixels, isOnWindow);
    } else {
        areas = OnCells(areas, pixels, beneathCell);
        Draw(still, topLeft, areas);
        // A picture that stands in for another this frame is no picture of the still layers.
        if (standIns.empty() && TakeBeneath(areas, topLeft, pixels, isOnWindow)) {
            for (const Rect& area : areas) eachCell(area, [](auto held) { return held = true; });
        }
    }
    Draw(moving, topLeft, areas, false);
    return areas;
}

void SdlWindow::DrawKept(const DrawList& list) {
    const Rect viewport = Viewport();
    if (!copySubBuffer && !isOffScreen) {
        // Drawn whole into the window's back buffer, whose contents a swap leaves undefined. A picture kept in a
        // texture would save that, but the triangles' edges fall on other pixels there than on the screen.
        Draw(list, viewport.min);
        SDL_RenderPresent(renderer.get());
        drawnShare = 1;
        return;
    }
    const glm::ivec2 pixels = glm::round(list.size);
    const bool isNew = keptList.size != list.size || (!copySubBuffer && !kept);
    if (isNew && !copySubBuffer) {
        kept = {
            SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, pixels.x, pixels.y),
            SDL_DestroyTexture};
        if (!kept) Fail("cannot keep the picture of the screen");
        SDL_SetTextureScaleMode(kept.get(), SDL_ScaleModeNearest);
        SDL_SetTextureBlendMode(kept.get(), SDL_BLENDMODE_NONE);
    }
    // What is drawn again where it changed costs what changed; past about half the screen, drawing the whole costs
    // as much, and saves finding where.
    constexpr float mostChangedShare = 0.5f;
    std::vector<Rect> areas;
    bool isWhole = isNew || isDamaged || keptList.background != list.background;
    const Cover cover = CoverOf(list);
    DrawList seen = Unhidden(
        list, [&](std::span<const DrawList::Vertex> triangle) { return cover.Hides(triangle); }, cover.batch);
    if (keptList.size != list.size) beneath = {};
    NoteChange(FirstChange(keptList, list), FirstChange(keptSeen, seen), std::max(cover.batch, keptCover), list);
    keptCover = cover.batch;
    if (!isWhole) {
        areas = ChangedAreas(keptSeen, seen);
        float changed = 0;
        for (const Rect& area : areas) changed += area.Size().x * area.Size().y;
        drawnShare = changed / (list.size.x * list.size.y);
        isWhole = drawnShare > mostChangedShare;
    }
    if (isWhole) areas.clear(), drawnShare = 1, beneath.held.clear();
    keptList = list;
    keptSeen = std::move(seen);
    if (!isWhole && areas.empty()) return;  // what the window shows is what the list looks like

    if (copySubBuffer) {
        // The back buffer is never swapped, so it keeps its picture; the changed areas are drawn there and copied to
        // the window, or the whole when drawn whole, bars and all.
        SDL_SetRenderTarget(renderer.get(), nullptr);
        if (!isWhole && beneath.batches > 0) {
            areas = DrawOverBeneath(list, viewport.min, std::move(areas), true);
        } else {
            Draw(list, viewport.min, areas);
        }
        SDL_RenderFlush(renderer.get());
        const Vec2 window = WindowSize();
        const float bottom = window.y - viewport.max.y;  // the buffer counts from its bottom left
        const auto copy = reinterpret_cast<void (*)(void*, unsigned long, int, int, int, int)>(copySubBuffer);
        if (isWhole) copy(x11Display, x11Window, 0, 0, static_cast<int>(window.x), static_cast<int>(window.y));
        for (const Rect& area : areas) {
            copy(x11Display, x11Window, static_cast<int>(viewport.min.x + area.min.x),
                 static_cast<int>(bottom + area.min.y), static_cast<int>(area.Size().x),
                 static_cast<int>(area.Size().y));
        }
        if (isNew) WarmBeneath(viewport.min, pixels, true);  // once the first picture is on the screen
        return;
    }
    if (SDL_SetRenderTarget(renderer.get(), kept.get()) != 0) Fail("cannot draw into a texture");
    if (!isWhole && beneath.batches > 0) {
        areas = DrawOverBeneath(list, {0, 0}, std::move(areas), false);
    } else {
        Draw(list, {0, 0}, areas);
        if (isNew) WarmBeneath({0, 0}, pixels, false);
    }
    DetachTarget(renderer.get(), attachTarget);
    SDL_SetRenderTarget(renderer.get(), nullptr);
    SDL_RenderSetClipRect(renderer.get(), nullptr);
    if (viewport.Size() != WindowSize()) {  // the bars of a letterboxed window
        const SDL_Color background = ToSdl(list.background);
        SDL_SetRenderDrawColor(renderer.get(), background.r, background.g, background.b, SDL_ALPHA_OPAQUE);
        SDL_RenderClear(renderer.get());
    }
    const SDL_Rect place{static_cast<int>(viewport.min.x), static_cast<int>(viewport.min.y), pixels.x, pixels.y};
    SDL_RenderCopy(renderer.get(), kept.get(), nullptr, &place);
    SDL_RenderPresent(renderer.get());
}

void SdlWindow::Forget() {
    hasFreedPictures =
        std::erase_if(textures,
                      [&](const auto& entry) {
                          return entry.second.source.expired() || entry.second.lastDraw + keptDraws < drawCount;
                      }) > 0 ||
        hasFreedPictures;
    if (hasFreedPictures && SDL_GetTicks64() >= lastTrim + trimMilliseconds) {
        malloc_trim(0);
        hasFreedPictures = false;
        lastTrim = SDL_GetTicks64();
    }
}

bool SdlWindow::Present(const DrawList& list) {
    if (aside && !TakeUnpackedAside(list)) {
        // What the window shows stays, and the list is drawn again once its pictures are done. Meanwhile the
        // textures of its new render targets are made, which takes a few milliseconds each at the size of the screen.
        MakeTargets(list);
        isBehind = true;
        return false;
    }
    ++drawCount;
    if (!aside) UnpackAhead(list);
    // The cover that leaves targets undrawn is taken before they are drawn, and may be other than the one that the
    // drawing takes once they are: either's rectangles are painted over.
    DrawTargets(list, CoverOf(list));
    DrawKept(list);
    KeepStandIns();
    unpacked.clear();
    Forget();
    isDamaged = false;
    isBehind = !standIns.empty();
    standIns.clear();
    return true;
}

void SdlWindow::KeepStandIns() {
    for (DrawList* kept : {&keptList, &keptSeen}) {
        for (DrawList::Batch& batch : kept->batches) {
            if (!batch.texture) continue;
            if (const auto standIn = standIns.find({batch.texture->id, batch.level}); standIn != standIns.end())
                batch.level = standIn->second.second;
        }
    }
}

Picture SdlWindow::Shown() {
    if (keptList.size.x < 1 || keptList.size.y < 1 || (!copySubBuffer && !kept)) return {};
    const glm::ivec2 pixels = glm::round(keptList.size);
    const SDL_Rect place{static_cast<int>(Viewport().min.x), static_cast<int>(Viewport().min.y), pixels.x, pixels.y};
    Picture picture(pixels.x, pixels.y);
    if (SDL_SetRenderTarget(renderer.get(), copySubBuffer ? nullptr : kept.get()) != 0 ||
        SDL_RenderReadPixels(renderer.get(), copySubBuffer ? &place : nullptr, SDL_PIXELFORMAT_ARGB8888,
                             picture.pixels.data(), picture.width * 4) != 0)
        Fail("cannot read the window's picture back");
    DetachTarget(renderer.get(), attachTarget);
    SDL_SetRenderTarget(renderer.get(), nullptr);
    for (std::uint32_t& pixel : picture.pixels) pixel |= 0xff000000;
    return picture;
}

Picture SdlWindow::Render(const DrawList& list) {
    ++drawCount;
    Picture picture(static_cast<int>(list.size.x), static_cast<int>(list.size.y));
    UnpackAhead(list);
    DrawTargets(list, {});
    const TexturePointer target(SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                                  picture.width, picture.height),
                                SDL_DestroyTexture);
    if (!target || SDL_SetRenderTarget(renderer.get(), target.get()) != 0) Fail("cannot draw off screen");
    Draw(list, {0, 0});
    unpacked.clear();
    SDL_RenderReadPixels(renderer.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, picture.pixels.data(), picture.width * 4);
    DetachTarget(renderer.get(), attachTarget);
    SDL_SetRenderTarget(renderer.get(), nullptr);
    Forget();
    for (std::uint32_t& pixel : picture.pixels) pixel |= 0xff000000;
    return picture;
}

std::vector<SdlWindow::Key> SdlWindow::RenderingKeys() const {
    std::vector<Wanted> wanted;
    for (const Rendering& rendering : renderings) CollectUnpacking(rendering.list, false, wanted);
    std::vector<Key> keys;
    for (const Wanted& picture : wanted) keys.emplace_back(picture.texture->id, picture.level);
    return keys;
}

void SdlWindow::RenderAside(DrawList list, Rendered then) {
    if (!aside) return Display::RenderAside(std::move(list), std::move(then));
    renderings.push_back({.list = Frozen(list), .then = std::move(then)});
    // The first frame asks for the pictures, so that they are unpacked while the next frames go on.
    if (renderings.size() == 1) StepAside();
}

bool SdlWindow::UploadForRendering(Rendering& rendering) {
    std::vector<Wanted> wanted;
    CollectUnpacking(rendering.list, false, wanted);
    bool isComplete = true;
    int uploadedPixels = 0;
    for (const Wanted& picture : wanted) {
        const Key key(picture.texture->id, picture.level);
        if (!renderingPictures.contains(key)) {
            if (std::optional<Unpacked> done = aside->Take(key)) renderingPictures.emplace(key, std::move(*done));
        }
        const auto ready = renderingPictures.find(key);
        if (ready == renderingPictures.end()) {
            aside->Want(picture.texture, picture.level);
            isComplete = false;
        } else if (uploadedPixels < uploadedPerFrame) {
            uploadedPixels += ready->second.picture.width * ready->second.picture.height;
            unpacked.insert(renderingPictures.extract(ready));
            Upload({.texture = picture.texture, .level = picture.level, .version = picture.texture->Version()});
            unpacked.erase(key);
        } else {
            isComplete = false;
        }
    }
    return isComplete;
}

bool SdlWindow::DrawBand(Rendering& rendering) {
    Picture& picture = rendering.picture;
    const glm::ivec2 rows(
        rendering.rowsRead,
        std::min(picture.height, rendering.rowsRead + std::max(1, drawnAsidePerFrame / picture.width)));
    DrawTargets(rendering.list, {});  // once, and again only if the window let them go meanwhile
    if (SDL_SetRenderTarget(renderer.get(), rendering.target.get()) != 0) Fail("cannot draw off screen");
    const Rect rowsDrawn{{0, picture.height - rows.y}, {picture.width, picture.height - rows.x}};
    Draw(rendering.list, {0, 0}, std::span(&rowsDrawn, 1));
    const SDL_Rect band{0, rows.x, picture.width, rows.y - rows.x};
    const auto first = picture.pixels.begin() + static_cast<std::ptrdiff_t>(rows.x) * picture.width;
    const bool isRead =
        SDL_RenderReadPixels(renderer.get(), &band, SDL_PIXELFORMAT_ARGB8888, &*first, picture.width * 4) == 0;
    DetachTarget(renderer.get(), attachTarget);
    SDL_SetRenderTarget(renderer.get(), nullptr);
    if (!isRead) Fail("cannot read a picture back");
    for (auto pixel = first; pixel != first + static_cast<std::ptrdiff_t>(band.h) * picture.width; ++pixel)
        *pixel |= 0xff000000;
    rendering.rowsRead = rows.y;
    return rows.y == picture.height;
}

void SdlWindow::StepAside() {
    if (renderings.empty()) return;
    Rendering& rendering = renderings.front();
    std::exception_ptr error;
    try {
        if (!rendering.target) {
            if (!UploadForRendering(rendering)) return;
            // The target is made in a frame of its own, and drawn into from the next.
            rendering.picture =
                Picture(static_cast<int>(rendering.list.size.x), static_cast<int>(rendering.list.size.y));
            rendering.target = {SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                                  rendering.picture.width, rendering.picture.height),
                                SDL_DestroyTexture};
            if (!rendering.target) Fail("cannot draw off screen");
            return;
        }
        if (!DrawBand(rendering)) return;
    } catch (const std::exception&) {
        error = std::current_exception();
    }
    Rendering done = std::move(rendering);
    renderings.pop_front();
    renderingPictures.clear();
    done.target.reset();
    done.then(error ? Picture() : std::move(done.picture), error);
}

void SdlWindow::FinishAside() {
    while (!renderings.empty()) {
        FinishUnpacking();
        StepAside();
    }
}

}  // namespace zendalo

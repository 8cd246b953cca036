#pragma once

#include <deque>
#include <map>
#include <optional>
#include <span>

#include "runtime/display.h"
#include "runtime/picture.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;
union SDL_Event;

namespace zendalo {

class World;

/// The app's window: it draws with OpenGL, and turns the system's events into the World's input.
class SdlWindow final : public Display {
public:
    enum class Kind { OnScreen, OffScreen };

    /// A picture that has not been drawn for so many draws is let go of.
    static constexpr int keptDraws = 600;

    /// Throws when there is no display to open it on.
    SdlWindow(Kind kind, const std::string& title, Vec2 size);
    ~SdlWindow() override;

    /// Hands over the events that have come, after waiting up to that long for the first.
    void PumpEvents(World& world, int waitMilliseconds);
    float Dpi() const;
    /// From now on a picture that is new to the window is unpacked beside the frames, and a frame uploads only so
    /// many: until one is on the display, the same picture at another size, if it is there, stands in for it, or
    /// else the window keeps what it shows. Without this a frame waits for its new pictures, as drawings to be looked
    /// at must.
    void UnpackAside();
    /// Waits until the pictures being unpacked beside the frames are done.
    void FinishUnpacking();
    static void SetSleepAllowed(bool isAllowed);

    Vec2 ScreenSize() const override { return Viewport().Size(); }
    bool NeedsRedraw() const override { return isDamaged || isBehind; }
    bool Present(const DrawList& list) override;
    Picture Render(const DrawList& list) override;
    /// Once the window unpacks beside the frames, the list is drawn over several frames: its pictures are unpacked
    /// beside them and uploaded a few a frame, and then it is drawn into a target that stays on the display and
    /// read back a band of rows a frame. The render targets that it shows are copied as they are, since their own
    /// lists change from frame to frame.
    void RenderAside(DrawList list, Rendered then) override;
    void StepAside() override;
    void FinishAside() override;
    void SetTextInput(std::optional<Rect> field) override;
    /// What the window shows, read back from the picture that it keeps; nothing where it keeps none.
    Picture Shown();
    /// The share of the screen's pixels that the last frame shown drew again.
    float DrawnShare() const { return drawnShare; }
    /// How many of the list's first batches the window keeps a picture of, as the still layers beneath what moves.
    std::size_t StillBatches() const { return beneath.batches; }

private:
    using TexturePointer = std::unique_ptr<SDL_Texture, void (*)(SDL_Texture*)>;
    using Key = Unpacker::Key;

    /// A picture that a list uploads.
    struct Wanted {
        std::shared_ptr<const Texture> texture;
        int level = 0;
        bool isInTarget = false;  ///< Drawn into a render target, which keeps what it was drawn with.
    };

    struct Uploaded {
        TexturePointer texture{nullptr, nullptr};
        std::weak_ptr<const Texture> source;
        Vec2 size;
        int version = 0;
        std::int64_t lastDraw = 0;
    };

    /// A picture being drawn aside.
    struct Rendering {
        DrawList list;
        Rendered then;
        /// Made once the list's pictures are on the display; the rows above `rowsRead` are in `picture`.
        TexturePointer target{nullptr, nullptr};
        Picture picture;
        int rowsRead = 0;
    };

    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window{nullptr, nullptr};
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer{nullptr, nullptr};
    std::map<Key, Uploaded> textures;
    /// The pictures of the list being drawn that were unpacked ahead.
    std::map<Key, Unpacked> unpacked;
    /// Unpacks beside the frames, once asked to.
    std::unique_ptr<Unpacker> aside;
    /// For the list being drawn: the pictures still being unpacked, and the other level of each that is drawn in its
    /// place.
    std::map<Key, Key> standIns;
    std::deque<Rendering> renderings;
    /// The pictures of the first of them that are done beside the frames and not on the display yet.
    std::map<Key, Unpacked> renderingPictures;
    std::int64_t drawCount = 0;
    bool hasFreedPictures = false;       ///< Since the allocator last gave its free pages back.
    std::uint64_t lastTrim = 0;          ///< When it did, in SDL's milliseconds.
    std::optional<std::int64_t> finger;  ///< The one finger that counts.
    /// The window's picture is lost, as a window event may leave it, and the next frame is drawn whole.
    bool isDamaged = true;
    /// What the window shows is not yet the last list: its new pictures were not all there, so it kept its picture,
    /// or drew other sizes of some in their place. The next frame draws again, where that differs from the list.
    bool isBehind = false;
    bool isOffScreen = false;
    /// The picture of the screen that the window keeps between frames, and the list that it shows: a frame draws
    /// again only where its list differs. On screen, where the driver can copy part of the back buffer to the window
    /// (GLX_MESA_copy_sub_buffer, as software rendering on X can), the window never swaps its buffers, and the back
    /// buffer is the picture, of which a frame shows only what it drew again; without that, each frame is drawn
    /// whole, as a swap leaves the back buffer undefined. Off screen the picture is kept in a texture.
    TexturePointer kept{nullptr, nullptr};
    DrawList keptList;
    DrawList keptSeen;  ///< The same without what its cover hid.
    std::size_t keptCover = 0;  ///< Its cover's batch.
    /// The still layers beneath what moves: the first batches of the list, which the frames of late have left as
    /// they were, as they are drawn alone, in a picture of their own. A frame copies them where it changed rather
    /// than drawing them again. The picture is taken from the kept picture, where a frame draws them there, and holds
    /// them in the cells that it has taken so.
    struct Beneath {
        TexturePointer texture{nullptr, nullptr};
        std::size_t batches = 0;  ///< How many of the list's first batches it shows; none when 0.
        std::vector<bool> held;   ///< By cell, rows from the top.
        std::size_t lowest = 0;   ///< The first batch changed in the frames counted.
        int counted = 0;
    };
    static constexpr int beneathCell = 8;  ///< Pixels on a side.
    /// How many frames must leave the first batches as they were before they are taken as still.
    static constexpr int settlingFrames = 30;
    Beneath beneath;
    void* copyToTexture = nullptr;  ///< The driver's glCopyTexSubImage2D.
    float drawnShare = 0;
    void* copySubBuffer = nullptr;
    void* x11Display = nullptr;
    unsigned long x11Window = 0;
    void* attachTarget = nullptr;  ///< The driver's function that attaches a texture to a framebuffer.

    Vec2 WindowSize() const;
    /// The part of the window that is drawn on, from its top left.
    Rect Viewport() const;
    Vec2 ToScreen(Vec2 windowPoint) const;
    void Handle(const SDL_Event& event, World& world);
    void HandleTouch(const SDL_Event& event, World& world);
    /// Whether the batch's texture has no current copy on the display.
    bool NeedsUpload(const DrawList::Batch& batch) const;
    /// Unpacks the pictures that the list, and the targets that it draws into, upload, on several threads at once.
    void UnpackAhead(const DrawList& list);
    /// Takes the pictures of the list that are done beside the frames and uploads them, as many as a frame may, and
    /// starts on the others; false when one that is not on the display yet has nothing to stand in for it.
    bool TakeUnpackedAside(const DrawList& list);
    void CollectUnpacking(const DrawList& list, bool isInTarget, std::vector<Wanted>& wanted) const;
    /// The level of the same picture that is on the display now, if any.
    std::optional<Key> StandInFor(Key key) const;
    SDL_Texture* Upload(const DrawList::Batch& batch);
    /// Where opaque upright rectangles on a list hide what is drawn before them, as a full-screen picture hides the
    /// screen behind it: the rectangles of the batch that hides the most, each shrunk by a pixel so that every pixel
    /// of a triangle within one is one that the batch paints over.
    struct Cover {
        std::vector<Rect> pieces;
        std::size_t batch = 0;

        /// Whether a triangle of a batch before the cover lies wholly within one of its pieces.
        bool Hides(std::span<const DrawList::Vertex> triangle) const;
    };
    Cover CoverOf(const DrawList& list);
    /// Whether each triangle of the batch paints its pixels over, with what the window draws it with this frame.
    std::vector<bool> OpaqueTrianglesOf(const DrawList::Batch& batch, std::span<const DrawList::Vertex> vertices) const;
    /// Draws what the list's render targets show into them, where it has changed and where the cover leaves any of
    /// them in sight. Leaves the window as the target.
    void DrawTargets(const DrawList& list, const Cover& cover);
    /// Makes the texture that a target draws into at that size, unless it has it already.
    void MakeTexture(Uploaded& target, glm::ivec2 pixels);
    /// Makes the textures of the list's render targets that have none of their size yet, without drawing them.
    void MakeTargets(const DrawList& list, int depth = 0);
    /// Onto the current target, or only within the areas, which must not overlap, in pixels from the list's bottom
    /// left; the list's render targets must be drawn already.
    void Draw(const DrawList& list, Vec2 topLeft, std::span<const Rect> areas = {}, bool clears = true);
    /// Notes the first batch that changed since the last frame, and takes the batches beneath it as still once
    /// frames have left them so for long enough.
    /// `firstChanged` counts on the lists as they are, `firstSeenChanged` on them without what their covers hid,
    /// the later of whose batches is `coverBatch`.
    void NoteChange(std::size_t firstChanged, std::size_t firstSeenChanged, std::size_t coverBatch,
                    const DrawList& list);
    /// Draws the list within the areas over the still layers of `beneath`: copied where it holds them, or else drawn
    /// and taken, within the cells that the areas reach. Returns where it drew.
    std::vector<Rect> DrawOverBeneath(const DrawList& list, Vec2 topLeft, std::vector<Rect> areas, bool isOnWindow);
    /// Makes the picture of the still layers at that size, unless it has it; false where it cannot take one.
    bool MakeBeneath(glm::ivec2 pixels);
    /// The rows of the current target and of the picture of the still layers where a rectangle of the target lies.
    std::pair<int, int> BeneathRows(const SDL_Rect& part, Vec2 topLeft, glm::ivec2 pixels, bool isOnWindow) const;
    /// Copies the areas of the current target into the picture of the still layers; false where it cannot.
    bool TakeBeneath(std::span<const Rect> areas, Vec2 topLeft, glm::ivec2 pixels, bool isOnWindow);
    /// Copies the areas of the picture of the still layers onto the current target.
    void PutBeneath(std::span<const Rect> areas, Vec2 topLeft, glm::ivec2 pixels, bool isOnWindow);
    /// Makes the picture of the still layers and copies a pixel to it and back, as the window is first drawn.
    void WarmBeneath(Vec2 topLeft, glm::ivec2 pixels, bool isOnWindow);
    /// Brings the kept picture up to the list, drawing it again only where it differs from the last list drawn
    /// there, and shows it in the window; or draws the list whole where the window keeps no picture.
    void DrawKept(const DrawList& list);
    /// Writes into the lists that the window keeps the level that each picture drawn in another's place was drawn at,
    /// so that the next frame draws it again wherever it shows, and nowhere else.
    void KeepStandIns();
    void FindCopySubBuffer();
    /// Uploads what it may this frame of the pictures of the first rendering aside; true once all are there.
    bool UploadForRendering(Rendering& rendering);
    /// Draws and reads back the next band of rows of the first rendering aside; true once it is whole.
    bool DrawBand(Rendering& rendering);
    /// The pictures that the renderings aside wait for.
    std::vector<Key> RenderingKeys() const;
    /// Gives back the memory of the textures that are gone or that have long not been drawn.
    void Forget();
};

}  // namespace zendalo

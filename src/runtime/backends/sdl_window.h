#pragma once

#include <map>

#include "runtime/display.h"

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
    static void SetSleepAllowed(bool isAllowed);

    Vec2 ScreenSize() const override { return Viewport().Size(); }
    bool NeedsRedraw() const override { return isDamaged; }
    void Present(const DrawList& list) override;
    Picture Render(const DrawList& list) override;
    void SetTextInput(std::optional<Rect> field) override;

private:
    using TexturePointer = std::unique_ptr<SDL_Texture, void (*)(SDL_Texture*)>;

    struct Uploaded {
        TexturePointer texture{nullptr, nullptr};
        std::weak_ptr<const Texture> source;
        Vec2 size;
        int version = 0;
        std::int64_t lastDraw = 0;
    };

    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window{nullptr, nullptr};
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer{nullptr, nullptr};
    std::map<std::pair<std::uint64_t, int>, Uploaded> textures;  ///< By texture id and level.
    /// The pictures of the list being drawn that were unpacked ahead, all at once, by texture id and level.
    std::map<std::pair<std::uint64_t, int>, Unpacked> unpacked;
    std::int64_t drawCount = 0;
    bool hasFreedPictures = false;       ///< Since the allocator last gave its free pages back.
    std::uint64_t lastTrim = 0;          ///< When it did, in SDL's milliseconds.
    std::optional<std::int64_t> finger;  ///< The one finger that counts.
    bool isDamaged = true;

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
    void CollectUnpacking(const DrawList& list, std::vector<std::pair<const Texture*, int>>& wanted) const;
    SDL_Texture* Upload(const DrawList::Batch& batch);
    /// Draws what the list's render targets show into them, where it has changed. Leaves the window as the target.
    void DrawTargets(const DrawList& list);
    /// Onto the current target; the list's render targets must be drawn already.
    void Draw(const DrawList& list, Vec2 topLeft);
    /// Gives back the memory of the textures that are gone or that have long not been drawn.
    void Forget();
};

}  // namespace zendalo

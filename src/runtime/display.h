#pragma once

#include <exception>
#include <functional>
#include <optional>

#include "runtime/draw_list.h"

namespace zendalo {

/// The design canvas. Its height is fixed; a wider screen shows more of it to both sides.
inline constexpr Vec2 designSize{2560, 1440};

/// Where pictures go.
class Display {
public:
    virtual ~Display() = default;

    /// In pixels, without the bars of a letterboxed window.
    virtual Vec2 ScreenSize() const = 0;
    /// The window has lost its picture, as after being uncovered.
    virtual bool NeedsRedraw() const { return false; }
    /// Shows the list, or keeps what the screen shows for now and returns false, while pictures that the list brings
    /// are still being unpacked; it then asks for a redraw.
    virtual bool Present(const DrawList& list) = 0;
    /// Draws off screen, at the list's own size.
    virtual Picture Render(const DrawList& list) = 0;
    /// Called on the main thread with the picture that RenderAside drew, or with what stood in its way.
    using Rendered = std::function<void(Picture, std::exception_ptr)>;
    /// Draws off screen like Render, now or over the next frames (StepAside), and then calls `then`. The list keeps
    /// the pictures that it draws as they were when it was made, so the picture is of that moment.
    virtual void RenderAside(DrawList list, Rendered then) {
        Picture picture;
        std::exception_ptr error;
        try {
            picture = Render(list);
        } catch (const std::exception&) {
            error = std::current_exception();
        }
        then(std::move(picture), error);
    }
    /// Does a frame's share of the pictures being drawn aside. Once a frame, on the main thread.
    virtual void StepAside() {}
    /// Draws all the pictures being drawn aside now, as the app closes.
    virtual void FinishAside() {}

    /// Turns the keyboard and input method on for a field at that place on the screen, or off.
    virtual void SetTextInput(std::optional<Rect>) {}
};

/// Draws nothing, for runs that are not looked at.
class BlindDisplay final : public Display {
public:
    Vec2 size{1280, 720};

    Vec2 ScreenSize() const override { return size; }
    bool Present(const DrawList&) override { return true; }
    Picture Render(const DrawList& list) override {
        return {static_cast<int>(list.size.x), static_cast<int>(list.size.y), 0xff000000};
    }
};

}  // namespace zendalo

#pragma once

#include "runtime/component.h"
#include "runtime/sprite.h"

namespace zendalo {

class Painter;

/// A component that paints. Unless it is a Renderer it is UI: drawn by its canvas, in sibling order.
class Visual : public Component {
public:
    static void Describe(Type<Visual>& type) { type.Field("color", &Visual::color); }

    Color color;

    virtual void Paint(Painter& painter) const = 0;
};

/// Implemented by a component that changes how its object and everything below it are drawn.
class Styler {
public:
    struct Style {
        Color tint;
        float scale = 1;
        bool clips = false;
    };
    virtual Style CurrentStyle() const = 0;

protected:
    ~Styler() = default;
};

/// Draws the UI below it as one layer. The outermost canvas also sizes and places its object to fill the screen.
/// Disabling it hides that UI and takes its controls out of reach; sprites and lines stay.
class Canvas final : public Component {
public:
    static constexpr float worldZ = 90;
    static constexpr float unitsPerWorldUnit = 144;

    static void Describe(Type<Canvas>& type) { type.Field("sortingOrder", &Canvas::sortingOrder); }
    /// The nearest canvas at or above the object, or null.
    static Canvas* Of(const Object* object);

    int sortingOrder = 0;

    /// Enabled, like every canvas above it.
    bool IsShowing() const;

private:
    void OnCreate() override { FillScreen(); }
    void OnUpdate() override { FillScreen(); }
    void FillScreen();
};

/// Cuts off whatever is drawn or touched outside its object's upright rectangle.
class Mask final : public Component, public Styler {
public:
    Style CurrentStyle() const override { return {.clips = true}; }
};

/// Lets a button or an animation event show and hide this object.
class Visibility final : public Component {
public:
    static void Describe(Type<Visibility>& type) { type.Method("SetActive", &Visibility::SetActive); }

    void SetActive(bool isActive) { Owner().SetActive(isActive); }
};

/// A UI picture that fills its object's rectangle; plain colour when it has no sprite.
class Image final : public Visual {
public:
    enum class Fit { Stretch, Contain, Cover };
    enum class Fill { Whole, FromLeft, FromBottom, Clockwise };

    static void Describe(Type<Image>& type);

    Asset<Sprite> sprite;
    Fit fit = Fit::Stretch;
    Fill fill = Fill::Whole;
    float fillAmount = 1;
    /// Shown in place of the sprite when set; never saved.
    std::shared_ptr<const Texture> texture;

    void Paint(Painter& painter) const override;

private:
    void PaintClockwise(Painter& painter, Rect area, float amount) const;
};

/// A visual that sorts by itself among the canvases: by `sortingOrder`, then far to near.
class Renderer : public Visual {
public:
    static void Describe(Type<Renderer>& type);

    int sortingOrder = 0;

    /// The distance from the camera by which it sorts.
    virtual float Distance(const Painter&, const Affine& toPixels) const { return toPixels.origin.z; }
};

/// A sprite centred on its object.
class SpriteRenderer final : public Renderer {
public:
    static void Describe(Type<SpriteRenderer>& type);

    Asset<Sprite> sprite;
    Vec2 size;  ///< In the object's own units. Zero means the sprite's natural size.

    Vec2 ShownSize() const { return size == Vec2(0) && sprite ? sprite->Size() : size; }
    void Paint(Painter& painter) const override;
};

/// A smooth line with round ends and joins. A point beyond the camera's depth leaves a gap.
class LineRenderer final : public Renderer {
public:
    static void Describe(Type<LineRenderer>& type);

    std::vector<Vec3> points;
    bool isInWorldSpace = true;
    float width = 0.1f;  ///< In world units, whatever the object's scale.

    float Distance(const Painter& painter, const Affine& toPixels) const override;
    void Paint(Painter& painter) const override;
};

}  // namespace zendalo

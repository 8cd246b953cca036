#pragma once

#include "runtime/input.h"
#include "runtime/text.h"

namespace zendalo {

/// A part of the UI that takes the pointer within its object's rectangle; the topmost one gets a press. One to an
/// object.
class Control : public Component {
protected:
    friend class Input;

    /// Points are in the world.
    virtual void OnPress(Vec2) {}
    /// A click is a release over the pressed control that no drag has taken away.
    virtual void OnRelease(bool /*isClick*/) {}
    /// Asked of the pressed control and then of those above it, once the finger has moved that far on the screen.
    virtual bool TakesDrag(Vec2) const { return false; }
    virtual void OnDragBegin(Vec2) {}
    virtual void OnDrag(Vec2) {}
    virtual void OnDragEnd() {}
    virtual void OnTextInput(const TextInput&) {}
};

/// Keeps presses from the controls and the colliders that it covers, as a pop-up must.
class Blocker final : public Control {};

/// Tints and squeezes everything below it while pressed, and calls its bindings on a click.
class Button : public Control, public Styler {
public:
    static void Describe(Type<Button>& type);

    bool interactable = true;
    Color normalColor = white;
    Color pressedColor = Color::Grey(0.88f);
    Color disabledColor = white;
    float pressedScale = 0.94f;
    std::vector<Binding> onClick;

    /// Raised whether or not the button is interactable.
    Event<> OnPressed, OnReleased;

    Style CurrentStyle() const override;

protected:
    virtual void OnClick();

private:
    bool isPressed = false;
    float squeeze = 0;

    void OnPress(Vec2) override;
    void OnRelease(bool isClick) override;
    void OnUpdate() override;
    void OnDisable() override;
};

/// A button that is on or off, and shows `mark` while it is on.
class Toggle final : public Button {
public:
    static void Describe(Type<Toggle>& type);

    bool isOn = false;
    Ref<Object> mark;

private:
    void OnClick() override;
    void OnLateUpdate() override;
};

/// A value shown by how far an image is filled. When interactable it follows the finger.
class Slider final : public Control {
public:
    static void Describe(Type<Slider>& type);

    float minValue = 0, maxValue = 1, value = 0;
    bool interactable = false;
    Ref<Image> fill;

private:
    void OnPress(Vec2 point) override { OnDrag(point); }
    bool TakesDrag(Vec2) const override { return interactable; }
    void OnDrag(Vec2 point) override;
    void OnLateUpdate() override;
};

/// Lets `content` be dragged and flung within this object's rectangle. Pulled past an end, it springs back.
class ScrollView final : public Control {
public:
    static void Describe(Type<ScrollView>& type);

    Ref<Object> content;
    bool horizontal = false, vertical = false;
    bool hasMomentum = true;
    Vec2 velocity;  ///< Canvas units a second.

    Event<> OnDragBegan, OnDragEnded;

    /// 0 with the content's left or bottom edge in view, 1 with the opposite one.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);

private:
    bool isDragging = false;
    Vec2 grabOffset;

    Vec2 Axes() const { return {horizontal ? 1 : 0, vertical ? 1 : 0}; }
    /// The anchored positions at which the content leaves no gap in the view.
    Rect Range() const;

    void OnPress(Vec2) override { velocity = {}; }
    bool TakesDrag(Vec2 movement) const override;
    void OnDragBegin(Vec2 point) override;
    void OnDrag(Vec2 point) override;
    void OnDragEnd() override;
    void OnUpdate() override;
    void OnDisable() override;
};

/// One line of text from a keyboard or an input method. A tap gives it the focus.
class InputField final : public Control {
public:
    static void Describe(Type<InputField>& type);

    std::string text;
    int characterLimit = 0;  ///< 0 for none.
    bool isDigitsOnly = false;
    bool interactable = true;
    Ref<Text> label, placeholder;
    Ref<Object> caret;  ///< A child of the label.
    std::vector<Binding> onChange;

private:
    std::string composition;  ///< A syllable that the input method has not finished.

    bool HasFocus() const;
    void Insert(std::string_view characters);
    void DropFocus();

    void OnRelease(bool isClick) override;
    void OnTextInput(const TextInput& message) override;
    void OnLateUpdate() override;
    void OnDisable() override { DropFocus(); }
};

}  // namespace zendalo

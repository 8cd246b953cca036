/*
 * Turns pointer and text input into the state of UI controls, and that state into what is shown.
 * Input handlers record presses, drags and typed characters; OnUpdate advances what moves with
 * time, and OnLateUpdate copies values to the linked fill, mark, label and caret. Bindings run
 * after the value has changed, so they read the new one. The text focus is one entry in the
 * world's inputs that the input fields share, so a field checks that it holds the focus before
 * giving it up.
 */
#include "runtime/controls.h"

#include "runtime/camera.h"
#include "runtime/display.h"
#include "runtime/world.h"

namespace zendalo {
namespace {

bool IsContinuationByte(char byte) { return (byte & 0xc0) == 0x80; }

// Takes off one whole UTF-8 character: the trailing continuation bytes, then the byte that leads
// them. For "é" (c3 a9) that is a9, then c3. Empty text stays empty.
void EraseLastCharacter(std::string& text) {
    while (!text.empty() && IsContinuationByte(text.back())) text.pop_back();
    if (!text.empty()) text.pop_back();
}

void CallAll(const std::vector<Binding>& bindings) {
    // Walks a copy, since a binding may change the list it was called from, which would invalidate
    // the loop's iterators.
    for (const Binding& binding : std::vector(bindings)) binding.Call();
}

}  // namespace

void Button::Describe(Type<Button>& type) {
    type.Field("interactable", &Button::interactable);
    type.Field("normalColor", &Button::normalColor);
    type.Field("pressedColor", &Button::pressedColor);
    type.Field("disabledColor", &Button::disabledColor);
    type.Field("pressedScale", &Button::pressedScale);
    type.Field("onClick", &Button::onClick);
}

Styler::Style Button::CurrentStyle() const {
    // The tint jumps to the disabled colour at once, while the scale still eases back with
    // `squeeze`. With `pressedScale` 0.94, a squeeze of 0.5 gives 0.97.
    return {interactable ? normalColor.MixedWith(pressedColor, squeeze) : disabledColor,
            1 + (pressedScale - 1) * squeeze};
}

void Button::OnPress(Vec2) {
    isPressed = interactable;
    OnPressed.Raise();
}

void Button::OnRelease(bool isClick) {
    // Cleared before the event is raised, so its handlers find the button already up. A press that
    // began while not interactable, or that OnDisable ended, makes no click.
    const bool wasPressed = std::exchange(isPressed, false);
    OnReleased.Raise();
    if (wasPressed && isClick && interactable) OnClick();
}

void Button::OnClick() { CallAll(onClick); }

void Button::OnUpdate() {
    constexpr float squeezeSeconds = 0.05f, recoverSeconds = 0.12f;
    const bool isDown = isPressed && interactable;
    // Steps are shares of the full way: a frame of 0.01 s adds 0.2 going down and takes about 0.08
    // coming back.
    squeeze = MoveTowards(squeeze, isDown ? 1.f : 0.f, DeltaTime() / (isDown ? squeezeSeconds : recoverSeconds));
}

void Button::OnDisable() {
    isPressed = false;
    squeeze = 0;
}

void Toggle::Describe(Type<Toggle>& type) {
    type.Extends<Button>();
    type.Field("isOn", &Toggle::isOn);
    type.Field("mark", &Toggle::mark);
}

void Toggle::OnClick() {
    // Flipped before the bindings run, so that they see the new state.
    isOn = !isOn;
    Button::OnClick();
}

void Toggle::OnLateUpdate() {
    if (mark) mark->SetActive(isOn);
}

void Slider::Describe(Type<Slider>& type) {
    type.Field("minValue", &Slider::minValue);
    type.Field("maxValue", &Slider::maxValue);
    type.Field("value", &Slider::value);
    type.Field("interactable", &Slider::interactable);
    type.Field("fill", &Slider::fill);
}

void Slider::OnDrag(Vec2 point) {
    const Rect track = Owner().LocalRect();
    // OnPress comes here without asking TakesDrag, so `interactable` is checked again. A track
    // without width would divide by zero.
    if (!interactable || track.Size().x <= 0) return;
    value =
        glm::mix(minValue, maxValue, std::clamp((Owner().ToLocal(point).x - track.min.x) / track.Size().x, 0.f, 1.f));
}

void Slider::OnLateUpdate() {
    // An empty or reversed range shows as unfilled instead of dividing by zero. From 10 to 20, a
    // value of 15 fills half.
    if (fill) fill->fillAmount = maxValue > minValue ? (value - minValue) / (maxValue - minValue) : 0;
}

void ScrollView::Describe(Type<ScrollView>& type) {
    type.Field("content", &ScrollView::content);
    type.Field("horizontal", &ScrollView::horizontal);
    type.Field("vertical", &ScrollView::vertical);
    type.Field("hasMomentum", &ScrollView::hasMomentum);
}

Rect ScrollView::Range() const {
    const Rect view = content->Parent()->LocalRect();
    const Rect held = content->LocalRect();
    // Where the content's local position lies when its anchored position is zero; taking it off
    // turns local positions into anchored ones.
    const Vec2 anchor = Vec2(content->LocalPosition()) - content->anchoredPosition;
    // `lowest` brings the right and top edges of content and view together, `highest` the left and
    // bottom ones. With no anchor offset, content 0..300 in a view 0..100 gives -200 and 0.
    // Content 0..60 gives 40 and 0, the wrong way round, so below x settles on 0 and y on 40.
    const Vec2 lowest = view.max - held.max - anchor, highest = view.min - held.min - anchor;
    // Content smaller than the view rests at its left and top.
    return {{std::min(lowest.x, highest.x), lowest.y}, {highest.x, std::max(lowest.y, highest.y)}};
}

Vec2 ScrollView::NormalizedPosition() const {
    const Rect range = Range();
    // Runs against the anchored position: in a range of -200..0, -50 gives 0.25. The floor of 1
    // avoids dividing by zero when the content cannot move.
    return (range.max - content->anchoredPosition) / glm::max(range.Size(), Vec2(1));
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
    const Rect range = Range();
    // Axes() is 0 or 1 for each axis, so one that does not scroll keeps its place.
    content->anchoredPosition = glm::mix(content->anchoredPosition, range.max - range.Size() * position, Axes());
    velocity = {};
}

bool ScrollView::TakesDrag(Vec2 movement) const {
    return std::abs(movement.x) > std::abs(movement.y) ? horizontal : vertical;
}

void ScrollView::OnDragBegin(Vec2 point) {
    isDragging = true;
    // Keeps the grabbed spot under the finger, so the content does not jump when the drag begins.
    grabOffset = content->anchoredPosition - Owner().ToLocal(point);
    OnDragBegan.Raise();
}

void ScrollView::OnDrag(Vec2 point) {
    constexpr float overpull = 0.25f;   // The share of a pull past the end that the content follows.
    constexpr float velocityGain = 15;  // How quickly the remembered speed follows the finger's, a second.
    const Rect range = Range();
    const Vec2 wanted = Owner().ToLocal(point) + grabOffset;
    const Vec2 shift =
        (glm::mix(glm::clamp(wanted, range.min, range.max), wanted, overpull) - content->anchoredPosition) * Axes();
    content->anchoredPosition += shift;
    // The remembered speed is a running mix, so one uneven frame does not decide the fling. At 60
    // frames a second each call takes a quarter of the new speed; the cap stops long frames from
    // overshooting it.
    if (DeltaTime() > 0) velocity = glm::mix(velocity, shift / DeltaTime(), std::min(1.f, velocityGain * DeltaTime()));
}

void ScrollView::OnDragEnd() {
    isDragging = false;
    if (!hasMomentum) velocity = {};
    OnDragEnded.Raise();
}

void ScrollView::OnUpdate() {
    constexpr float keptPerSecond = 0.1f, springPerSecond = 12, restSpeed = 10, restDistance = 0.5f;
    if (isDragging) return;
    const Rect range = Range();
    Vec2& position = content->anchoredPosition;
    for (int axis = 0; axis < 2; ++axis) {
        if (Axes()[axis] == 0) continue;
        // The power of the frame time makes the slowing independent of frame rate: a tenth of the
        // speed is left after a second.
        velocity[axis] =
            std::abs(velocity[axis]) < restSpeed ? 0 : velocity[axis] * std::pow(keptPerSecond, DeltaTime());
        position[axis] += velocity[axis] * DeltaTime();
        const float inside = std::clamp(position[axis], range.min[axis], range.max[axis]);
        if (inside == position[axis]) continue;
        // Past an end the fling stops and the spring takes over. In a frame of 1/60 s, 10 units of
        // overshoot shrink to about 8.2; under half a unit it snaps to the end.
        velocity[axis] = 0;
        const float left = (position[axis] - inside) * std::exp(-springPerSecond * DeltaTime());
        position[axis] = inside + (std::abs(left) < restDistance ? 0 : left);
    }
}

void ScrollView::OnDisable() {
    // If this stayed set, OnUpdate would go on returning early once the view is enabled again.
    isDragging = false;
    velocity = {};
}

void InputField::Describe(Type<InputField>& type) {
    type.Field("text", &InputField::text);
    type.Field("characterLimit", &InputField::characterLimit);
    type.Field("isDigitsOnly", &InputField::isDigitsOnly);
    type.Field("interactable", &InputField::interactable);
    type.Field("label", &InputField::label);
    type.Field("placeholder", &InputField::placeholder);
    type.Field("caret", &InputField::caret);
    type.Field("onChange", &InputField::onChange);
}

bool InputField::HasFocus() const { return World::Current().Inputs().focus.Get() == this; }

void InputField::OnRelease(bool isClick) {
    if (!isClick || !interactable) return;
    World::Current().Inputs().focus = this;
    World::Current().backends.display.SetTextInput(Camera::Main().WorldToPixels(ScreenSize())(Owner().WorldRect()));
}

void InputField::DropFocus() {
    // Without this, disabling an unfocused field would take the keyboard from the one in use.
    if (!HasFocus()) return;
    // Keeps the unfinished syllable as text. `onChange` hears of it when a Finish message led
    // here, not when OnDisable did.
    Insert(std::exchange(composition, {}));
    World::Current().Inputs().focus = nullptr;
    World::Current().backends.display.SetTextInput(std::nullopt);
}

void InputField::Insert(std::string_view characters) {
    for (const char byte : characters) {
        // Where char is signed, the bytes of multi-byte characters are negative; the first test
        // keeps them from passing for control characters.
        const bool isControl = byte >= 0 && byte < ' ';
        if (isDigitsOnly ? byte >= '0' && byte <= '9' : !isControl) text += byte;
    }
    // Counts characters, not bytes. What exceeds the limit goes from the end: with a limit of 3,
    // "ab" and then "cd" leave "abc".
    const auto length = [&] {
        return std::ranges::count_if(text, [](char byte) { return !IsContinuationByte(byte); });
    };
    while (characterLimit > 0 && length() > characterLimit) EraseLastCharacter(text);
}

void InputField::OnTextInput(const TextInput& message) {
    const std::string before = text;
    switch (message.kind) {
        case TextInput::Kind::Insert:
            composition.clear();
            Insert(message.text);
            break;
        case TextInput::Kind::Compose: composition = message.text; break;
        case TextInput::Kind::Erase:
            // While a syllable is being composed, an erase leaves the finished text alone.
            if (composition.empty()) EraseLastCharacter(text);
            break;
        case TextInput::Kind::Finish: DropFocus(); break;
    }
    // Composing alone does not count as a change, nor does input that the filter or the limit
    // turned away.
    if (text != before) CallAll(onChange);
}

void InputField::OnLateUpdate() {
    // Set before the caret is placed, which measures this label. `label` is required;
    // `placeholder` and `caret` may be left out.
    label->text = text + composition;
    if (placeholder) placeholder->SetEnabled(label->text.empty() && !HasFocus());
    if (!caret) return;
    constexpr double blinkSeconds = 1;
    caret->SetActive(HasFocus() && std::fmod(Now(), blinkSeconds) < 0.6 * blinkSeconds);
    if (caret->IsActiveSelf()) caret->SetLocalPosition(Vec2(label->Measure().area.max.x + caret->Size().x, 0));
}

}  // namespace zendalo

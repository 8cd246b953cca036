/*
 * Holds small components that scenes attach to objects and drive through bindings or pointer
 * events: buttons that dim, a shared click sound, images with two states, clips chosen by
 * language, and links. They work independently of each other. The fields and methods registered in
 * the Describe functions are what a template can set or call by name, so those strings have to
 * match the templates.
 */
#include "frame/widgets.h"

#include "device/device.h"
#include "frame/application_controller.h"
#include "frame/debug_logger.h"
#include "runtime/animator.h"
#include "runtime/bundle.h"
#include "runtime/world.h"

namespace zendalo {

void SpriteButton::OnCreate() {
    spriteRenderer = Find<SpriteRenderer>();
    for (SpriteRenderer* renderer : Owner().FindAllBelow<SpriteRenderer>()) childSRs.emplace_back(renderer);
}

void SpriteButton::OnEnable() {
    if (isColorInitNeeded) spriteRenderer->color = white;
}

Routine SpriteButton::ShowPressed(bool isPressed) {
    constexpr float pressedGrey = 0.8f;
    // The alpha comes from the object's own sprite, so the renderers in childSRs take on its
    // transparency too. A press gives them a grey of 0.8 and a release full white, whatever their
    // colour was before.
    const Color shade = Color::Grey(isPressed ? pressedGrey : 1, spriteRenderer->color.a);
    for (const Ref<SpriteRenderer>& renderer : childSRs) {
        // The list is filled once in OnCreate, so a renderer may have been destroyed since then.
        if (renderer) renderer->color = shade;
    }
    co_await NextFrame();
    isClicked = isPressed;
}

AudioSource& ButtonClickSoundPlayer::GetInstance() {
    // Built at first use, so no scene has to contain it, and shared by later calls.
    if (!instance) {
        instance = World::Current().Root().AddChild("Button Click Sound Player (instance)").Add<AudioSource>();
        instance->clip = Resources().Get<AudioClip>("button_click_sound");
    }
    return *instance;
}

void ChangedImageHolder::Describe(Type<ChangedImageHolder>& type) {
    type.Field("imageForChange", &ChangedImageHolder::imageForChange);
    type.Field("defaultImage", &ChangedImageHolder::defaultImage);
    type.Field("changedTextColor", &ChangedImageHolder::changedTextColor);
    type.Field("defaultTextColor", &ChangedImageHolder::defaultTextColor);
    type.Field("isDefaultImg", &ChangedImageHolder::isDefaultImg);
    // The cast picks the overload without a parameter, so a binding to "ChangeImage" toggles the
    // state.
    type.Method("ChangeImage", static_cast<void (ChangedImageHolder::*)()>(&ChangedImageHolder::ChangeImage));
    type.Method("ChangeImageWithTextColor", &ChangedImageHolder::ChangeImageWithTextColor);
}

// Only the change of text colour needs this child. A holder that just swaps its image may have
// none.
Text& ChangedImageHolder::text() const {
    if (Owner().ChildCount() == 0) throw std::logic_error("The ChangedImageButton does not have any siblings.");
    Text* found = Owner().Child(0).Find<Text>();
    if (!found)
        throw std::logic_error("Text component has to be located to sibling index 0 of the ChangedImageButton.");
    return *found;
}

void ChangedImageHolder::ChangeImage(bool isToDefaultImg) {
    image().sprite = isToDefaultImg ? defaultImage : imageForChange;
    isDefaultImg = isToDefaultImg;
}

void ChangedImageHolder::ChangeImageWithTextColor(bool isToDefaultImg) {
    ChangeImage(isToDefaultImg);
    text().color = isToDefaultImg ? defaultTextColor : changedTextColor;
}

void MultipleAudioSourcePlayer::Describe(Type<MultipleAudioSourcePlayer>& type) {
    type.Field("koreanAudioClips", &MultipleAudioSourcePlayer::koreanAudioClips);
    type.Field("englishAudioClips", &MultipleAudioSourcePlayer::englishAudioClips);
    type.Field("khmerAudioClips", &MultipleAudioSourcePlayer::khmerAudioClips);
    type.Method("PlayAudio", &MultipleAudioSourcePlayer::PlayAudio);
}

const std::vector<Asset<AudioClip>>& MultipleAudioSourcePlayer::audioClips() const {
    return ApplicationController::ByLanguage(koreanAudioClips, englishAudioClips, khmerAudioClips);
}

void MultipleAudioSourcePlayer::PlayAudio(int index) {
    // The bounds are those of the current language's list: with three clips, 0 to 2 play, while -1
    // and 3 are logged and leave the source alone.
    if (index < 0 || index >= std::ssize(audioClips()))
        return DebugLogger::Log("The 'index' is not out of tha range of 'audioClips'.");
    Get<AudioSource>().PlayClip(audioClips()[index]);
}

void UrlOpenListener::OpenUrl(const std::string& url) { ThisDevice().system.OpenUrl(url); }

void DestroyEndAnimDetection::OnStateExit(Animator& animator) { animator.Owner().Destroy(); }

}  // namespace zendalo

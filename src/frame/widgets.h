#pragma once

#include "runtime/animation.h"
#include "runtime/audio.h"
#include "runtime/input.h"
#include "runtime/text.h"

namespace zendalo {

/// A tappable sprite that dims while it is pressed. Overrides call the base to keep the effects.
class SpriteButton : public Component, public PointerListener {
public:
    static void Describe(Type<SpriteButton>& type) {
        type.Field("isColorInitNeeded", &SpriteButton::isColorInitNeeded);
    }

    /// Makes the object's own sprite white again whenever it is enabled.
    bool isColorInitNeeded = true;
    /// From the frame after a press until the frame after its release.
    bool isClicked = false;

protected:
    Ref<SpriteRenderer> spriteRenderer;
    std::vector<Ref<SpriteRenderer>> childSRs;

    void OnCreate() override;
    void OnEnable() override;
    void OnPress() override { StartRoutine(ShowPressed(true)); }
    void OnRelease() override { StartRoutine(ShowPressed(false)); }

private:
    Routine ShowPressed(bool isPressed);
};

/// The one click sound of the app.
class ButtonClickSoundPlayer final : public Component {
public:
    static void Describe(Type<ButtonClickSoundPlayer>& type) {
        type.Method("PlayButtonClickSound", &ButtonClickSoundPlayer::PlayButtonClickSound);
    }

    static AudioSource& GetInstance();
    void PlayButtonClickSound() { GetInstance().Play(); }

private:
    static inline Singleton<AudioSource> instance;
};

/// An image with two states, and optionally a text on its first child that changes colour with it.
class ChangedImageHolder final : public Component {
public:
    static void Describe(Type<ChangedImageHolder>& type);

    Asset<Sprite> imageForChange, defaultImage;
    Color changedTextColor = black.WithAlpha(0), defaultTextColor = black.WithAlpha(0);
    bool isDefaultImg = true;

    Image& image() const { return Get<Image>(); }
    Text& text() const;

    void ChangeImage(bool isToDefaultImg);
    void ChangeImage() { ChangeImage(!isDefaultImg); }
    void ChangeImageWithTextColor(bool isToDefaultImg);
};

/// Plays one of several clips of the current language on its object's AudioSource.
class MultipleAudioSourcePlayer final : public Component {
public:
    static void Describe(Type<MultipleAudioSourcePlayer>& type);

    std::vector<Asset<AudioClip>> koreanAudioClips, englishAudioClips, khmerAudioClips;

    const std::vector<Asset<AudioClip>>& audioClips() const;
    void PlayAudio(int index);
};

/// Opens the address that a button's binding gives it.
class UrlOpenListener final : public Component {
public:
    static void Describe(Type<UrlOpenListener>& type) { type.Method("OpenUrl", &UrlOpenListener::OpenUrl); }

    void OpenUrl(const std::string& url);
};

/// Destroys the animator's object when its state is left.
class DestroyEndAnimDetection : public StateBehaviour {
    void OnStateExit(Animator& animator) override;
};

}  // namespace zendalo

#pragma once

#include "frame/observers.h"
#include "runtime/audio.h"
#include "runtime/sprite.h"

namespace zendalo {

/// Keeps the Text of its object at the localized value of `key`.
class LocalizedText final : public LanguageChangeObserver {
public:
    static void Describe(Type<LocalizedText>& type) { type.Field("key", &LocalizedText::key); }

    std::string key;

private:
    void UpdateObserver() override;
};

// In the entries below, `key` is a language name. A language with no entry gets an empty one; two are an error.

struct LocalizedImageInfo {
    bool hasOffset = false;
    std::string key;
    Asset<Sprite> sprite;
    Vec2 pivot, sizeDelta, localScale, anchoredMin, anchoredMax, anchoredPosition, offsetMin, offsetMax;

    RECORD_FIELDS(hasOffset, key, sprite, pivot, sizeDelta, localScale, anchoredMin, anchoredMax, anchoredPosition,
                  offsetMin, offsetMax)
};

/// Gives the Image of its object the sprite and the layout of the current language.
class LocalizedImage final : public LanguageChangeObserver {
public:
    static void Describe(Type<LocalizedImage>& type) {
        type.Field("localizedImageInfos", &LocalizedImage::localizedImageInfos);
    }

    std::vector<LocalizedImageInfo> localizedImageInfos;

private:
    void UpdateObserver() override;
};

struct LocalizedChangedImageHolderInfo {
    std::string key;
    Asset<Sprite> imageForChange, defaultImage;

    RECORD_FIELDS(key, imageForChange, defaultImage)
};

/// Gives the ChangedImageHolder of its object the sprites of the current language, for its next change.
class LocalizedChangedImageHolder final : public LanguageChangeObserver {
public:
    static void Describe(Type<LocalizedChangedImageHolder>& type) {
        type.Field("localizedChangedImageHolderInfos", &LocalizedChangedImageHolder::localizedChangedImageHolderInfos);
    }

    std::vector<LocalizedChangedImageHolderInfo> localizedChangedImageHolderInfos;

private:
    void UpdateObserver() override;
};

struct LocalizedAudioSourceInfo {
    std::string key;
    Asset<AudioClip> audioClip;

    RECORD_FIELDS(key, audioClip)
};

/// Gives the AudioSource of its object the clip of the current language, without playing it.
class LocalizedAudioSource final : public LanguageChangeObserver {
public:
    static void Describe(Type<LocalizedAudioSource>& type) {
        type.Field("localizedAudioSourceInfos", &LocalizedAudioSource::localizedAudioSourceInfos);
    }

    std::vector<LocalizedAudioSourceInfo> localizedAudioSourceInfos;

private:
    void UpdateObserver() override;
};

/// These two keep the parents' menu label that carries the child's name.
class TovanikTextLanguageChangeObserver final : public LanguageChangeObserver {
    void UpdateObserver() override;
};

class TovanikTextUserNameChangeObserver final : public UserNameChangeObserver {
    void OnStart() override {
        Subscribe();
        UpdateObserver();
    }
    void UpdateObserver() override;
};

class Text;

/// Khmer texts take the language's own font; the other languages keep the template's.
void UseKhmerFontIfNeeded(Text& text);

}  // namespace zendalo

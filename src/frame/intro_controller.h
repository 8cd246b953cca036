#pragma once

#include "runtime/controls.h"

namespace zendalo {

/// Pages side by side in its object's ScrollView, turned one at a time.
class IntroUISlide final : public Component {
public:
    static void Describe(Type<IntroUISlide>& type) { type.Field("imagePanels", &IntroUISlide::imagePanels); }

    std::vector<Ref<Object>> imagePanels;  ///< At least two.
    int curSlideIndex = 0;

    int pageCount() const { return static_cast<int>(imagePanels.size()); }
    void MoveSlide(int targetSlideIndex);

private:
    Ref<ScrollView> scrollRect;
    float dragBeginPos = 0;
    float pageWidth = 0;

    void OnCreate() override;
    void OnUpdate() override { LayOutPages(); }
    void LayOutPages();
    void OnBeginDrag();
    void OnEndDrag();
    Routine ScrollTo(float target);
    float PositionOf(int page) const { return static_cast<float>(page) / static_cast<float>(pageCount() - 1); }
};

/// The first run's introduction, with the terms of use and the button that accepts them.
class IntroController final : public Component {
public:
    static constexpr float koreanTermsHeight = 23975, englishTermsHeight = 28588;

    static void Describe(Type<IntroController>& type);

    static inline Static<bool> isFocused;

    Ref<Button> startButton;
    Ref<IntroUISlide> introUISlide;
    Ref<Object> privacyPolicyKorean, privacyPolicyEnglish;
    std::vector<Ref<Object>> termsOfUseKorean, termsOfUseEnglish;
    Ref<Object> collabText;
    std::vector<Ref<Object>> logos;
    Ref<Object> termsOfUseContentRect;

    void MoveSlide(int targetSlideIndex);
    void MoveToHomeScene();

private:
    static constexpr float autoAdvanceSeconds = 10;

    double startTimeForNoResponse = 0;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace zendalo

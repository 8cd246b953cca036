#pragma once

#include "frame/widgets.h"

namespace zendalo {

/// The parents' area: a canvas of tabs that takes home's place once the gate is passed. Home makes it, and it lasts
/// for the whole run.
class ParentsController final : public Component {
public:
    static void Describe(Type<ParentsController>& type);

    static constexpr int galleryTab = 1;
    static constexpr Color clickedTextColorOfMenuButton = Color::Hex(0x606986);

    static inline Singleton<ParentsController> Instance;
    static inline Static<bool> isFocused;

    /// The place of the current language in `Language`. Throws on an unknown one.
    static int CurrentlanguageIndex();

    Ref<Canvas> canvas;
    /// By tab. A button's first child is its label.
    std::vector<Ref<Object>> categoryHolders;
    std::vector<Ref<ChangedImageHolder>> menuButtons;
    /// The detail view's children are the frame, whose first child shows the picture, and the delete button.
    Ref<Object> blackoutPanel, detailView;
    Ref<Object> galleryContentBoard, emptyGalleryNote;
    /// The introduction is shown in Korean only; elsewhere the language section takes its place.
    Ref<Object> introductionTab, languageTab;
    Vec2 koreLanguageTabPos{0, -334.2f};
    std::vector<Ref<ChangedImageHolder>> languageButtons;
    /// Shown only to a child whose name is the recovery code; its other image says that a request is pending.
    Ref<ChangedImageHolder> contentsRecoveryButton;

    /// The thumbnails show the files as they are. Whoever writes a picture clears it.
    bool isGalleryReady = false;

    void SetActiveCanvas(bool isActive) { canvas->SetEnabled(isActive); }
    void OnMenuButtonClicked(int menuButtonIndex);
    void OnLanguageButtonClicked(int languageIndex) { StartRoutine(SetLanguage(languageIndex)); }
    void OnReportButtonClickedWrapper(int index, std::string level, bool isLocked);
    /// Shows every picture that can be read, newest first.
    Routine ResetGalleryPictures();
    void MoveToHome();
    /// Shows the recovery button exactly when the name, or with none the stored one, is the recovery code.
    void SetActiveContentsRecoveryBtn(const std::string& userName);
    void OnContentsRecoveryButtonClicked();

private:
    Ref<Object> openReport;

    void OnCreate() override { Instance = this; }
    void OnStart() override;
    void SetActiveIntroductionByLanguage();
    void ResetLanguageButton(int languageIndex);
    Routine SetLanguage(int languageIndex);
    Routine OnReportButtonClicked(int index, std::string level);
};

}  // namespace zendalo

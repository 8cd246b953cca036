/*
 * Runs the parents' area: switching tabs, changing the language, opening reports, filling the
 * gallery and going back home. The button handlers make their quick checks at once and hand work
 * that has to wait to a routine. A report request goes from the wrapper to a routine that waits
 * for PrepareReport, which answers through a flag, and only then is the report screen made. That
 * screen stays in openReport until MoveToHome destroys it. Leaving also clears isFocused, which
 * the waiting routine reads, so a report that finishes loading after the parent has left is not
 * opened.
 */
#include "parents/parents_controller.h"

#include "data/contents_data_manager.h"
#include "data/contents_recovery.h"
#include "data/development_report_reader.h"
#include "frame/analytics_manager.h"
#include "frame/application_controller.h"
#include "frame/localization_manager.h"
#include "frame/preloader.h"
#include "frame/server_checks.h"
#include "parents/gallery.h"
#include "parents/sorvanti_report.h"
#include "runtime/world.h"
#include "sessions/home/home_controller.h"

namespace zendalo {
namespace {

/// Runs the server checks and fetches missing statistics. Each refusal gives its own notice.
Routine PrepareReport(int index, std::string level, bool& isReady) {
    // A refusal leaves isReady as the caller set it, false, and so nothing opens.
    if (!co_await ContentGate::Pass()) co_return;
    ButtonClickSoundPlayer::GetInstance().Play();
    // The connection is checked only when the statistics are missing. With them at hand the
    // routine goes straight to the end.
    if (!DevelopmentReportReader::GetSorvantiReportDataBucket(index, level)) {
        if (!NetworkReachabilityObservable::IsNetworkReachable()) co_return ShowNotice("network_check");
        // The report screen tells of statistics that are still missing.
        co_await DevelopmentReportReader::DownloadSorvantiReportDataBucket(index, [] {});
    }
    // Set after a download whatever it brought, since its outcome is not examined here. If the
    // download throws, this line is not reached and the flag stays false.
    isReady = true;
}

}  // namespace

void ParentsController::Describe(Type<ParentsController>& type) {
    type.Field("canvas", &ParentsController::canvas);
    type.Field("categoryHolders", &ParentsController::categoryHolders);
    type.Field("menuButtons", &ParentsController::menuButtons);
    type.Field("blackoutPanel", &ParentsController::blackoutPanel);
    type.Field("detailView", &ParentsController::detailView);
    type.Field("galleryContentBoard", &ParentsController::galleryContentBoard);
    type.Field("emptyGalleryNote", &ParentsController::emptyGalleryNote);
    type.Field("introductionTab", &ParentsController::introductionTab);
    type.Field("languageTab", &ParentsController::languageTab);
    type.Field("languageButtons", &ParentsController::languageButtons);
    type.Field("contentsRecoveryButton", &ParentsController::contentsRecoveryButton);
    type.Method("OnMenuButtonClicked", &ParentsController::OnMenuButtonClicked);
    type.Method("OnLanguageButtonClicked", &ParentsController::OnLanguageButtonClicked);
    type.Method("MoveToHome", &ParentsController::MoveToHome);
    type.Method("OnContentsRecoveryButtonClicked", &ParentsController::OnContentsRecoveryButtonClicked);
}

// Finds the language by its name and returns its enum value. OnStart uses that number as an index
// into languageButtons, and SetLanguage looks a button's number up in allLanguages, so the enum,
// the array and the buttons have to keep one order.
int ParentsController::CurrentlanguageIndex() {
    for (const Language language : allLanguages) {
        if (NameOf(language) == ApplicationController::Language()) return static_cast<int>(language);
    }
    throw std::logic_error("The current language is not applied to the switch-case loop.");
}

void ParentsController::OnStart() {
    if (contentsRecoveryButton)
        contentsRecoveryButton->ChangeImage(!ContentsRecoveryManager::contentsRecoverRequested());
    // Nothing has been typed yet, so the empty text lets the stored name decide.
    SetActiveContentsRecoveryBtn("");
    SetActiveIntroductionByLanguage();
    ResetLanguageButton(CurrentlanguageIndex());
}

void ParentsController::SetActiveContentsRecoveryBtn(const std::string& userName) {
    if (!contentsRecoveryButton) return;
    const UserData* record = ContentsDataManager::GetUserData();
    // With no argument and no record the name stays empty, and the button is hidden.
    std::string name = userName.empty() && record ? record->name : userName;
    // Only the name is put in lower case, so the code it is compared with has to be in lower case
    // already. The parameter is an unsigned char because std::tolower is undefined for negative
    // values, which bytes of Korean or Khmer text can have where char is signed.
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
    contentsRecoveryButton->Owner().SetActive(!name.empty() && name == Constants::recoveryMode());
}

void ParentsController::OnContentsRecoveryButtonClicked() {
    ButtonClickSoundPlayer::GetInstance().Play();
    if (ContentGate::RefuseIfUpdateRequired()) return;
    // Comes before the network check, so a pending request is reported as such even when the
    // device is offline.
    if (ContentsRecoveryManager::contentsRecoverRequested()) return ShowNotice("parents_recov_wait");
    if (!NetworkReachabilityObservable::IsNetworkReachable()) return ShowNotice("network_check");
    ContentsRecoveryManager::CreateBoardTo(Owner());
}

void ParentsController::OnMenuButtonClicked(int menuButtonIndex) {
    constexpr float firstX = 373, pitch = 436, selectedScale = 1.195f, selectedGrowth = 78;
    for (int k = 0; k < std::ssize(menuButtons); ++k) {
        const bool isSelected = k == menuButtonIndex;
        ChangedImageHolder& button = *menuButtons[k];
        button.Owner().localScale = {Vec2(isSelected ? selectedScale : 1), 1};
        // The selected button is drawn wider, so the ones after it move right to make room. With
        // tab 1 selected the first three stand at 373, 809 and 1245 + 78 = 1323; with tab 0
        // selected, at 373, 887 and 1323.
        button.Owner().anchoredPosition.x =
            firstX + pitch * static_cast<float>(k) + (k > menuButtonIndex ? selectedGrowth : 0);
        button.ChangeImage(!isSelected);
        button.text().color = isSelected ? clickedTextColorOfMenuButton : white;
        categoryHolders.at(k)->SetActive(false);  // The selected one too: showing it anew refreshes it.
    }
    categoryHolders.at(menuButtonIndex)->SetActive(true);
    if (menuButtonIndex != galleryTab) return;
    AnalyticsManager::GetInstance().LogGalleryOpen();
    // Later visits keep the thumbnails until something clears the flag, so opening the tab does
    // not load the pictures anew each time.
    if (!isGalleryReady) StartRoutine(ResetGalleryPictures());
}

void ParentsController::SetActiveIntroductionByLanguage() {
    const bool isKorean = ApplicationController::Language() == NameOf(Language::Korean);
    introductionTab->SetActive(isKorean);
    // The introduction itself never moves here, so its position serves as the target even while it
    // is hidden. Setting the position in both cases lets the parent switch to Korean and back.
    languageTab->SetLocalPosition(isKorean ? koreLanguageTabPos : Vec2(introductionTab->LocalPosition()));
}

void ParentsController::ResetLanguageButton(int languageIndex) {
    // True stands for the unselected look, as with the menu buttons.
    for (int k = 0; k < std::ssize(languageButtons); ++k)
        languageButtons[k]->ChangeImageWithTextColor(k != languageIndex);
}

// The language has to be applied first, because the layout step reads it back from
// ApplicationController. Buttons and tabs change at once, while the routine still waits for the
// texts. An index outside allLanguages throws before anything has changed.
Routine ParentsController::SetLanguage(int languageIndex) {
    ApplicationController::SetLanguage(allLanguages.at(languageIndex));
    ResetLanguageButton(languageIndex);
    SetActiveIntroductionByLanguage();
    co_await LocalizationManager::instance->LoadLocalizedText();
}

void ParentsController::OnReportButtonClickedWrapper(int index, std::string level, bool isLocked) {
    if (ContentGate::RefuseIfUpdateRequired()) return;
    // Once the birthday is known, reports no longer pop up at home, so a locked one has to open from here.
    if (isLocked && ContentsDataManager::Record().birthday.empty()) return ShowNotice("report_list_btn_locked_notif");
    StartRoutine(OnReportButtonClicked(index, std::move(level)));
}

Routine ParentsController::OnReportButtonClicked(int index, std::string level) {
    Preloader::Create(Owner());
    // As a routine of its own, so that the overlay leaves even when storing the statistics fails.
    bool isReady = false;
    // PrepareReport writes to isReady by reference. That holds because this routine waits here and
    // keeps the variable alive.
    co_await StartRoutine(PrepareReport(index, level, isReady));
    Preloader::Hide();
    // The parent may have gone home during the download.
    if (!isReady || !isFocused) co_return;
    openReport = Instantiate("Sorvanti Report", &Owner());
    openReport->Get<Animator>().SetBool("start", true);
    openReport->Get<SorvantiReport>().Init(index, level);
}

Routine ParentsController::ResetGalleryPictures() {
    const int count = ScreenShotImage::FillBoard(*galleryContentBoard);
    emptyGalleryNote->SetActive(count == 0);
    // The board counts as ready only when it holds exactly the pictures just reported, so the flag
    // is not set while its children are still changing.
    co_await Until([this, count] { return galleryContentBoard->ChildCount() == count; });
    isGalleryReady = true;
}

void ParentsController::MoveToHome() {
    for (ScreenShotImage* thumbnail : galleryContentBoard->FindAllBelow<ScreenShotImage>())
        thumbnail->DisableDetailView();
    // There is none when no report was opened.
    if (openReport) openReport->Destroy();
    SetActiveCanvas(false);
    isFocused = false;
    HomeController::instance->FocusHomeScene();
}

}  // namespace zendalo

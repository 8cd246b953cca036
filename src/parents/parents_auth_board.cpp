/*
 * Stands between the child and what is meant for parents: their area, the feedback and the renewal
 * page. InitFor shows the board with the stage to open, and OnStart picks one button as the answer
 * and shows the matching statement. Holding that button for the time limit leads to
 * MoveToNextStage, while a wrong button or an early release leads to Exit. The buttons report
 * their presses to the board, and OnUpdate measures the hold.
 */
#include "parents/parents_auth_board.h"

#include <fmt/core.h>

#include "data/contents_data_manager.h"
#include "device/device.h"
#include "frame/analytics_manager.h"
#include "frame/application_controller.h"
#include "parents/parents_controller.h"
#include "runtime/physics.h"
#include "runtime/world.h"
#include "sessions/home/home_controller.h"

namespace zendalo {
namespace {

constexpr auto subject = "Give us feedback";

bool IsKorean() { return ApplicationController::Language() == NameOf(Language::Korean); }

// Percent-encodes each byte outside the unreserved characters of a URL, so a space becomes %20 and
// a line break %0A. A character of several UTF-8 bytes becomes several such groups.
std::string EscapeURL(std::string_view text) {
    constexpr std::string_view safe = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.~";
    std::string escaped;
    for (const char c : text) {
        if (safe.find(c) != safe.npos) escaped += c;
        else escaped += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    }
    return escaped;
}

std::string GetBody() {
    const UserData& record = ContentsDataManager::Record();
    const DeviceFacts& facts = ThisDevice().system.Facts();
    return fmt::format(
        "We welcome your suggestions and ideas. :)\n\n=>\n\n- Progress: {}/{}\n- App Version: {}\n"
        "- System Language: {}\n- Operating System: {}\n- Device Model: {}",
        record.weekdayContentsDataCount, record.weekendContentsDataCount, facts.appVersion, facts.languageName,
        facts.operatingSystem, facts.model);
}

std::string FeedbackUrl() {
    const Settings& settings = ThisDevice().settings;
    // Korean uses a web address of its own. The other languages open a mail that is already filled
    // in with the subject and the device's facts.
    if (IsKorean()) return settings.koreanFeedbackUrl;
    return fmt::format("mailto:{}?subject={}&body={}", settings.feedbackEmail, EscapeURL(subject),
                       EscapeURL(GetBody()));
}

// Swaps the focus flags and the canvases of the two controllers together, so that only one of the
// areas is active, and stops the music of the map.
void OpenParentsArea() {
    ParentsController::isFocused = true;
    ParentsController::Instance->OnMenuButtonClicked(0);
    ParentsController::Instance->SetActiveCanvas(true);
    HomeController::instance->SetActiveCanvas(false);
    HomeController::instance->PlayBackgroundMusic(false);
    HomeController::isFocused = false;
    AnalyticsManager::GetInstance().LogParentsOpen();
}

}  // namespace

void ParentsAuthBoard::Describe(Type<ParentsAuthBoard>& type) {
    type.Field("certButtons", &ParentsAuthBoard::certButtons);
    type.Field("progressBar", &ParentsAuthBoard::progressBar);
    type.Field("titleImage", &ParentsAuthBoard::titleImage);
    type.Field("statement", &ParentsAuthBoard::statement);
    type.Field("korDirectMessageTitle", &ParentsAuthBoard::korDirectMessageTitle);
    type.Field("engDirectMessageTitle", &ParentsAuthBoard::engDirectMessageTitle);
    type.Field("khmDirectMessageTitle", &ParentsAuthBoard::khmDirectMessageTitle);
    type.Field("korForParentsTitle", &ParentsAuthBoard::korForParentsTitle);
    type.Field("engForParentsTitle", &ParentsAuthBoard::engForParentsTitle);
    type.Field("khmForParentsTitle", &ParentsAuthBoard::khmForParentsTitle);
    type.Field("korStatementSprites", &ParentsAuthBoard::korStatementSprites);
    type.Field("engStatementSprites", &ParentsAuthBoard::engStatementSprites);
    type.Field("khmStatementSprites", &ParentsAuthBoard::khmStatementSprites);
    type.Method("Exit", &ParentsAuthBoard::Exit);
}

void ParentsAuthBoard::InitFor(std::string nextStage) {
    // One board at a time: a request made while one is up is dropped, and the stage of the first
    // stays.
    if (instance) return;
    auto& gate = Instantiate("ParentsAuthBoard", &HomeController::instance->Owner()).Get<ParentsAuthBoard>();
    gate.titleImage->sprite =
        nextStage == feedbackStage
            ? ApplicationController::ByLanguage(gate.korDirectMessageTitle, gate.engDirectMessageTitle,
                                                gate.khmDirectMessageTitle)
            : ApplicationController::ByLanguage(gate.korForParentsTitle, gate.engForParentsTitle,
                                                gate.khmForParentsTitle);
    // Moved only now, since the choice of the title above still reads it.
    gate.nextStage = std::move(nextStage);
}

// Tests the same setting that FeedbackUrl uses for the current language, so both have to change
// together.
bool ParentsAuthBoard::CanSendFeedback() {
    const Settings& settings = ThisDevice().settings;
    return !(IsKorean() ? settings.koreanFeedbackUrl : settings.feedbackEmail).empty();
}

void ParentsAuthBoard::OnStart() {
    Get<Animator>().SetBool("down", true);
    // One index chooses both the button and the statement, so the sprites of every language must
    // be in the order of certButtons. With index 2, the third button is the answer and the third
    // sprite describes it. A list that is too short makes at() throw.
    const int answerIndex = Dice().IndexIn(certButtons);
    certButtons.at(answerIndex)->isAnswer = true;
    statement->sprite = ApplicationController::ByLanguage(korStatementSprites, engStatementSprites, khmStatementSprites)
                            .at(answerIndex);
}

void ParentsAuthBoard::ResetStartTime() { startTime = Now(); }

void ParentsAuthBoard::BeginHold() {
    ResetStartTime();
    isCertButtonPressed = true;
}

void ParentsAuthBoard::Exit() {
    // Exit can be called twice for one touch, as a wrong button calls it on its press and again on
    // its release. The release after a completed hold also comes here, when the board may already
    // be doomed.
    if (IsDoomed() || Get<Animator>().GetBool("up")) return;
    ButtonClickSoundPlayer::GetInstance().Play();
    isCertButtonPressed = false;
    Get<Animator>().SetBool("down", false);
    Get<Animator>().SetBool("up", true);
    // Keeps the buttons from taking a new press while the board moves away.
    for (const auto& button : certButtons) button->Get<Collider>().SetEnabled(false);
}

void ParentsAuthBoard::OnUpdate() {
    if (!isProgressReady || !isCertButtonPressed) return;
    const auto runningtime = static_cast<float>(Now() - startTime);
    // The clock alone decides when the hold is complete, not the width of the bar.
    if (runningtime >= timeLimit) return MoveToNextStage();
    constexpr float speed = progressBarFullWidth / timeLimit;
    // The bar never runs ahead of the time held: at half the limit it is at most half full. It
    // also grows by no more than one frame's share at a time, so it does not jump when it starts
    // late.
    progressBar->sizeDelta.x = std::min(runningtime * speed, progressBar->sizeDelta.x + speed * DeltaTime());
}

void ParentsAuthBoard::MoveToNextStage() {
    Owner().Destroy();  // First, so that a stage that fails is not run again in every frame.
    ButtonClickSoundPlayer::GetInstance().Play();
    // The destroyed object lasts until the end of the frame, so nextStage can still be read. A
    // stage that matches none of the names throws.
    if (nextStage == parentsStage) OpenParentsArea();
    else if (nextStage == feedbackStage) ThisDevice().system.OpenUrl(FeedbackUrl());
    else if (nextStage == renewalStage) ThisDevice().system.OpenUrl(ThisDevice().settings.renewalStoreUrl);
    else throw std::invalid_argument("The argument for 'nextStage' of ParentsAuthBoard is not set properly.");
}

void ParentsAuthCertificationButton::Describe(Type<ParentsAuthCertificationButton>& type) {
    type.Extends<SpriteButton>();
    type.Field("parentsAuthBoard", &ParentsAuthCertificationButton::parentsAuthBoard);
}

void ParentsAuthCertificationButton::OnPress() {
    ButtonClickSoundPlayer::GetInstance().Play();
    SpriteButton::OnPress();
    // The answer starts the clock, and any other button closes the board at once.
    isAnswer ? parentsAuthBoard->BeginHold() : parentsAuthBoard->Exit();
}

void ParentsAuthCertificationButton::OnRelease() {
    SpriteButton::OnRelease();
    // Letting go before the limit cancels the hold, so the next try needs a new board.
    parentsAuthBoard->Exit();
}

}  // namespace zendalo

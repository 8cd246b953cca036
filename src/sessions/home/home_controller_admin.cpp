// The two invisible targets on the map, which count only while the child's name is the administrator's code.

#include "data/contents_data_manager.h"
#include "frame/application_controller.h"
#include "frame/debug_logger.h"
#include "frame/widgets.h"
#include "runtime/physics.h"
#include "runtime/world.h"
#include "sessions/contents_controller.h"
#include "sessions/home/home_controller.h"

namespace zendalo {
namespace {

constexpr float tapWindowSeconds = 5;
constexpr int quickClearTaps = 3, secretRoomTaps = 5;

bool IsAdministrator() {
    return !ContentsDataManager::HasNoUserData() &&
           ApplicationController::IsAdminPassword(ContentsDataManager::Record().name);
}

}  // namespace

void HomeController::CheckAdminTap() {
    // The collider is looked up only on release and with home idle in front; otherwise hit is null
    // and the tap is ignored.
    const Collider* hit = Pointer().isUp && IsIdleInFront() ? ColliderAt(PointerInWorld()) : nullptr;
    if (!hit || hit->Owner().tag != "Admin" || !IsAdministrator()) return;
    if (hit->Owner().name == "SecretRoomButton") SetSecretRoomClickCount();
    else if (hit->Owner().name == "QuickClearButton") SetQuickClearClickCount();
}

void HomeController::CountAdminTap(int& count, std::string_view resetMethod) {
    // Each tap restarts the wait, so the limit applies to the pause between taps and not to the
    // series: taps at 0, 4 and 8 seconds count as three.
    CancelInvoke(resetMethod);
    Invoke(resetMethod, tapWindowSeconds);
    ++count;
    ButtonClickSoundPlayer::GetInstance().Play();
}

void HomeController::SetSecretRoomClickCount() { CountAdminTap(secretRoomClickCount, "ResetSecretRoomClickCount"); }

void HomeController::SetQuickClearClickCount() {
    CountAdminTap(quickClearClickCount, "ResetQuickClearClickCount");
    // The third tap acts at once, whereas secret room taps are only counted until the parents'
    // button is pressed.
    if (quickClearClickCount >= quickClearTaps) QuickClearLastOpenedEduSession();
}

void HomeController::QuickClearLastOpenedEduSession() {
    CancelInvoke("ResetQuickClearClickCount");
    // The count starts over even if no chapter turns out to be open.
    ResetQuickClearClickCount();
    const int chapter = ContentsDataManager::Record().lastOpenedChapterIndex;
    if (!ContentsDataManager::Record().HasChapter(chapter)) return DebugLogger::Log("There is no openend content.");

    // The controller is given the chapter first, and the clear is recorded before home is focused,
    // so the focus listeners already see it. Exit then closes the session.
    ContentsController::Instance->Init(chapter);
    ContentsDataManager::MarkEduSessionAsCleared(chapter);
    ContentsDataManager::ScrollMapAtNextUpdate();
    ReturnToHome(true);
    ContentsController::Instance->Exit();
}

bool HomeController::OpenAdminBoardIfAsked() {
    // The name is checked again, as it may have changed since the taps. With too few taps the
    // count is kept, and the parents' board opens as usual.
    if (secretRoomClickCount < secretRoomTaps || !IsAdministrator()) return false;
    Instantiate("Test/Administrator Board", &Owner()).Get<Animator>().SetBool("down", true);
    CancelInvoke("ResetSecretRoomClickCount");
    ResetSecretRoomClickCount();
    return true;
}

}  // namespace zendalo

/*
 * Fills the gallery of the parents' area from the picture files and handles viewing and deleting
 * them. FillBoard reads the folder and gives each readable picture a thumbnail. A tap on a
 * thumbnail puts its picture into the shared detail view and points the delete button at that
 * thumbnail. Deleting removes the file, closes the view and has the controller load the gallery
 * again.
 */
#include "parents/gallery.h"

#include <filesystem>

#include "base/files.h"
#include "frame/analytics_manager.h"
#include "frame/application_controller.h"
#include "frame/debug_logger.h"
#include "parents/parents_controller.h"
#include "runtime/controls.h"
#include "runtime/physics.h"
#include "runtime/world.h"
#include "sessions/pictures.h"

namespace zendalo {
namespace {

/// A larger picture is shown smaller than its pixels, so that it and the delete button stay on the screen.
constexpr Vec2 largestFrame{1960, 1280};

struct ScreenShot {
    std::string path;
    DateTime created;
    Asset<Sprite> picture;
};

/// Runs a step on files, and returns whether it worked.
bool Attempt(const std::function<void()>& step) try {
    step();
    return true;
} catch (const std::runtime_error& error) {
    // File system errors derive from runtime_error and end here. Other kinds of exception pass
    // through to the caller.
    DebugLogger::Log(error.what());
    return false;
}

std::vector<ScreenShot> ReadScreenShots() {
    const std::string folder = pictures::Folder();
    std::vector<std::string> paths;
    Attempt([&] {
        // Created first, so that listing also works before any picture has been saved. If either
        // step fails, the paths stay empty and so does the gallery.
        files::CreateFolder(folder);
        paths = files::List(folder, ".png");
    });
    std::vector<ScreenShot> screenShots;
    for (const std::string& path : paths) {
        // Each file gets its own attempt, so one that cannot be read or unpacked is left out and
        // the rest still appear.
        Attempt([&] {
            std::string png = files::Read(path);
            Picture::FromPng(png);  // A sprite unpacks only when it is drawn, which is too late to skip it.
            screenShots.push_back(
                {path, files::CreationTime(path), std::make_shared<Sprite>(Sprite::Shape(), std::move(png))});
        });
    }
    // Pictures with the same creation time keep the order of the listing.
    std::ranges::stable_sort(screenShots, std::greater(), &ScreenShot::created);
    return screenShots;
}

Object& DeleteButton() { return ParentsController::Instance->detailView->Child(1); }

void ShowDetailView(bool isShown) {
    ParentsController::Instance->detailView->SetActive(isShown);
    ParentsController::Instance->blackoutPanel->SetActive(isShown);
}

}  // namespace

void ScreenShotImage::Describe(Type<ScreenShotImage>& type) {
    type.Method("OnButtonClicked", &ScreenShotImage::OnButtonClicked);
    type.Method("RemoveImageWrapper", &ScreenShotImage::RemoveImageWrapper);
}

int ScreenShotImage::FillBoard(Object& board) {
    const std::vector<ScreenShot> screenShots = ReadScreenShots();
    const int count = static_cast<int>(screenShots.size());
    for (int i = 0; i < count; ++i) {
        Object& thumbnail = i < board.ChildCount() ? board.Child(i) : Instantiate("Drawing Image Mask", &board);
        const int column = i % columns, row = i / columns;
        // This is the centre of the cell, with y running downwards as negative values. Picture 5
        // is in column 1 and row 1, which gives (810, -630).
        thumbnail.anchoredPosition = pitch * (Vec2(column, -row) + Vec2(0.5f, -0.5f));
        thumbnail.Child(0).Get<ScreenShotImage>().Init(screenShots[i].path, screenShots[i].picture);
    }
    for (int i = board.ChildCount() - 1; i >= count; --i) board.Child(i).Destroy();
    // Rounds up, so 9 pictures take 3 rows and a height of 1260. The board is never made shorter
    // than its parent.
    const int rows = (count + columns - 1) / columns;
    board.sizeDelta.y = std::max(pitch.y * static_cast<float>(rows), board.Parent()->Size().y);
    // Not the board's child count, which can still include the spare thumbnails during this frame.
    return count;
}

void ScreenShotImage::Init(std::string path, Asset<Sprite> picture) {
    name = std::move(path);
    Get<Image>().sprite = std::move(picture);
}

void ScreenShotImage::OnButtonClicked() {
    const Asset<Sprite>& picture = Get<Image>().sprite;
    // The smaller ratio decides, and 1 caps it so that small pictures are not enlarged. A picture
    // of 3920 by 1280 has room (0.5, 1) and is shown at 1960 by 640.
    const Vec2 room = largestFrame / picture->PixelSize();
    Object& frame = ParentsController::Instance->detailView->Child(0);
    frame.sizeDelta = picture->PixelSize() * std::min({1.f, room.x, room.y});
    frame.Child(0).Get<Image>().sprite = picture;
    ShowDetailView(true);
    isDetailViewOpened = true;
    // The assignment replaces the binding of the thumbnail opened before, so the button deletes
    // the picture on view.
    DeleteButton().Get<Button>().onClick = {Binding(*this, "RemoveImageWrapper")};
    AnalyticsManager::GetInstance().LogGalleryImageOpen();
}

void ScreenShotImage::OnUpdate() {
    // A press on the delete button is left to that button's own binding. Any other press closes
    // the view.
    if (!isDetailViewOpened || !Pointer().isDown || DeleteButton().Get<Collider>().Contains(PointerInWorld())) return;
    ButtonClickSoundPlayer::GetInstance().Play();
    DisableDetailView();
}

void ScreenShotImage::DisableDetailView() {
    ShowDetailView(false);
    isDetailViewOpened = false;
}

void ScreenShotImage::RemoveImageWrapper() {
    ParentsController& parents = *ParentsController::Instance;
    // Takes the flag in one step, so a second tap before the gallery is ready again deletes
    // nothing.
    if (!std::exchange(parents.isGalleryReady, false)) return;
    ButtonClickSoundPlayer::GetInstance().Play();
    const bool isRemoved = RemoveImage();
    if (isRemoved) AnalyticsManager::GetInstance().LogGalleryImageRemoved();
    ShowNotice(isRemoved ? "parents_gallery_image_removed" : "parents_gallery_image_not_removed");
    DisableDetailView();
    // Started on the controller, because a refill of the board can destroy this thumbnail.
    parents.StartRoutine(parents.ResetGalleryPictures());
}

// A file that is already gone raises no error and counts as removed. One that cannot be deleted
// throws, which is logged and returned as false.
bool ScreenShotImage::RemoveImage() const {
    // Not files::Remove, which takes a file that it cannot reach for one that is gone.
    return Attempt([this] { std::filesystem::remove(name); });
}

}  // namespace zendalo

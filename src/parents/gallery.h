#pragma once

#include "runtime/visuals.h"

namespace zendalo {

/// A thumbnail of one of the child's pictures, on the first child of the template "Drawing Image Mask". A tap opens
/// the picture in the detail view of the parents' area, where it can be deleted.
class ScreenShotImage final : public Component {
public:
    static void Describe(Type<ScreenShotImage>& type);

    static constexpr int columns = 4;
    static constexpr Vec2 pitch{540, 420};

    /// Gives the board one thumbnail for each picture that can be read, newest first, and returns how many. Spare
    /// ones leave at the end of the frame.
    static int FillBoard(Object& board);

    /// The path of the picture's file.
    std::string name;

    void OnButtonClicked();
    void RemoveImageWrapper();
    void DisableDetailView();

private:
    bool isDetailViewOpened = false;

    void Init(std::string path, Asset<Sprite> picture);
    void OnUpdate() override;
    bool RemoveImage() const;
};

}  // namespace zendalo

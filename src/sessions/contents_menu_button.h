#pragma once

#include "frame/widgets.h"

namespace zendalo {

/// Back, Home or Skip within a session, by its object's name: "Button Back", "Button Home" or "Button Skip".
class ContentsMenuButton final : public SpriteButton {
public:
    /// The question whether to go home is open.
    static inline Static<bool> isHomeButtonPopupPopped;

private:
    void OnPress() override;
    void OnRelease() override;
    static void OnBackButtonClicked();
    static void OnHomeButtonClicked();
    static void OnSkipButtonClicked();
    /// The child said yes to going home.
    static void OnHomeButtonDialogClose();
};

}  // namespace zendalo

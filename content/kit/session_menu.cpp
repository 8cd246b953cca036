/*
 * Puts round back, home and skip buttons in the top corners of a screen. AddSessionMenu makes a
 * node that fills the root and calls AddMenuButton for each name, which picks the icon, colour and
 * corner; a name outside the table throws.
 */
#include "kit/session_menu.h"

#include <map>

#include "kit/ui.h"
#include "sessions/contents_menu_button.h"

namespace zendalo::content {

Object& AddMenuButton(Object& parent, const std::string& name) {
    struct Look {
        const char* icon;
        Color color;
        Vec2 anchor, at;
    };
    // Offsets count from the anchor with y upwards, so Home at 345 stands 210 to the right of
    // Back.
    static const std::map<std::string, Look> looks{
        {"Button Back", {"back", coral, edge::topLeft, {135, -135}}},
        {"Button Home", {"home", sky, edge::topLeft, {345, -135}}},
        {"Button Skip", {"skip", leaf, edge::topRight, {-135, -135}}},
    };
    constexpr float beforeThePieces = -3000;
    const Look& look = looks.at(name);
    Object& button =
        Pin(AddSprite(parent, name, RoundButtonSprite(look.color, look.icon), look.at, {}, layer::menu), look.anchor);
    button.localZ = beforeThePieces;
    AddBox(button);
    button.Add<ContentsMenuButton>();
    return button;
}

Object& AddSessionMenu(Object& root) {
    Object& menu = Spread(AddNode(root, "Menu"));
    for (const char* name : {"Button Back", "Button Home", "Button Skip"}) AddMenuButton(menu, name);
    return menu;
}

}  // namespace zendalo::content

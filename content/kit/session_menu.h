#pragma once

#include "runtime/object.h"

namespace zendalo::content {

/// "Button Back", "Button Home" or "Button Skip", in its corner of `parent`, which should fill the screen.
Object& AddMenuButton(Object& parent, const std::string& name);

/// All three, under a child "Menu", which is returned.
Object& AddSessionMenu(Object& root);

}  // namespace zendalo::content

/*
 * Spaces out the children that are shown and not doomed: three with spacing 100 stand at -100, 0
 * and 100.
 */
#include "runtime/layout.h"

#include "runtime/object.h"

namespace zendalo {

void RowLayout::Arrange() {
    std::vector<Object*> shown = Owner().Children();
    std::erase_if(shown, [](const Object* child) { return !child->IsActiveSelf() || child->IsDoomed(); });
    for (int i = 0; Object * child : shown) child->anchoredPosition = {PlaceOf(i++, std::ssize(shown)), 0};
}

}  // namespace zendalo

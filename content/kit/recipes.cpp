/*
 * Reads a theme's picture names and look-alike pairs from a table that is loaded once, and turns a
 * tree built by a callback on a temporary root into a template.
 */
#include "kit/recipes.h"

#include "runtime/template.h"

namespace zendalo::content {

Theme::Theme(const std::string& name) {
    static const auto themes = Yaml::LoadTable("resources/themes");
    const Yaml& theme = EntryOf(themes, name, "theme");
    things = theme["things"].Texts();
    for (const Yaml& pair : theme["alike"].Items()) alike.emplace_back(pair.Texts().at(0), pair.Texts().at(1));
}

Asset<Template> MakeTemplate(const std::string& name, const std::function<void(Object&)>& build) {
    Object root(name);
    build(root);
    return std::make_shared<Template>(name, root);
}

}  // namespace zendalo::content

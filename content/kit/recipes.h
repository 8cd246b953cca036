#pragma once

#include "base/random.h"
#include "kit/cast.h"
#include "media/yaml.h"
#include "runtime/template.h"

namespace zendalo::content {

class QuestionKit;

/// A family of pictures in resources/themes/, by their names in the Noto set.
struct Theme {
    explicit Theme(const std::string& name);

    /// At least eight, easily told apart by outline alone, and each with a clear top.
    std::vector<std::string> things;
    /// Pairs that are easily mistaken for each other, in rising difficulty.
    std::vector<std::pair<std::string, std::string>> alike;
};

/// What a lesson file asks of one recipe.
struct Brief {
    std::string place;
    std::vector<Character> cast;
    /// The question's or game's own entry: "recipe", "theme" and whatever else the recipe reads.
    Yaml options;
    /// Seeded by the lesson and the question's place in it, or by the option "seed".
    Random random;
    /// Which use of its recipe this is in the course, from 0 in the order in which a child gets them, of how many.
    /// A recipe with a fixed list of puzzles deals them out by it, so that no child meets one twice.
    int turn = 0, turns = 1;

    Theme GetTheme() const { return Theme(options["theme"].Text()); }
};

using Assets = std::vector<Asset<AssetData>>;

/// Recipes by name. A recipe's file adds it through a constant: `const QuestionRecipe oddOneOut("odd_one_out",
/// OddOneOut);`
template <class Function>
struct Recipe {
    Recipe(const std::string& name, Function* build) {
        if (!All().emplace(name, build).second) throw std::logic_error("two recipes are called " + name);
    }

    static std::map<std::string, Function*>& All() {
        static std::map<std::string, Function*> all;
        return all;
    }

    static Function* Named(const std::string& name) {
        if (!All().contains(name)) throw std::runtime_error("there is no recipe \"" + name + '"');
        return All().at(name);
    }
};

/// Builds a template of the app's own bundle, a scene or a pop-up, on a root that has the recipe's name.
using ScreenRecipe = Recipe<void(Object& root)>;
/// Adds sprites and sounds that the app asks for by name.
using ResourceRecipe = Recipe<void(Assets& assets)>;
using QuestionRecipe = Recipe<void(QuestionKit& kit)>;
using GameRecipe = Recipe<void(Object& root, Brief& brief)>;

/// Builds a tree and saves it.
Asset<Template> MakeTemplate(const std::string& name, const std::function<void(Object& root)>& build);

}  // namespace zendalo::content

#pragma once

#include "frame/constants.h"
#include "kit/recipes.h"

namespace zendalo::content {

/// A lesson file, lessons/<story|game|ruvo>/<number>.yaml. docs/lessons.md describes it.
struct Lesson {
    EduSessionType kind;
    int number;
    Yaml source;

    /// Takes the kind and the number from the path.
    static Lesson Load(const std::string& path);
    /// Every lesson file, in the order in which a child gets them.
    static std::vector<std::string> AllPaths();
    /// "story/7".
    static std::string NameOf(const std::string& path);

    std::string Name() const;
    /// Below the catalogue folder, as the server expects: "StoryEdu/007".
    std::string Folder() const;
    /// Those that its videos are made in.
    std::vector<Language> Languages() const;

    std::vector<Yaml> Scenes() const { return IsStory(kind) ? source["scenes"].Items() : std::vector<Yaml>(); }
    int QuestionCount() const { return IsStory(kind) ? static_cast<int>(Scenes().size()) - 1 : 1; }
    std::vector<Character> Cast() const;
    /// A scene keeps the place of the one before, unless it names another.
    std::string PlaceOfScene(int index) const;

    /// For each question, which use of its recipe it is in the course and of how many: "first_and_then 2/19".
    std::vector<std::string> Turns() const;
    /// The bytes of its bundle of questions, or of its game.
    std::string PackActivities() const;
    /// The two pictures of a story's chapter button.
    Assets GiftPictures() const;
};

}  // namespace zendalo::content

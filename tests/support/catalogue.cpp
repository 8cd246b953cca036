/*
 * Builds the questions of a lesson from its zipped bundle and records which pictures each step
 * shows. One recursive walk over an object tree does all the gathering: it runs over a step as a
 * whole, then again over the parts that hold samples or answers. The results are copied strings,
 * so they outlive the bundle and the built trees.
 */
#include "support/catalogue.h"

#include <fmt/format.h>

#include <set>

#include "base/files.h"
#include "questions/question_manager.h"
#include "runtime/bundle.h"
#include "runtime/visuals.h"
#include "support/playing.h"

namespace zendalo::testing {
namespace {

// A multiset keeps duplicates, so a picture shown twice counts twice; an image or renderer without
// a sprite adds nothing.
void CollectPictures(const Object& object, std::multiset<std::string>& names) {
    if (const Image* image = object.Find<Image>(); image && image->sprite) names.insert(image->sprite->name);
    if (const auto* renderer = object.Find<SpriteRenderer>(); renderer && renderer->sprite)
        names.insert(renderer->sprite->name);
    for (const Object* child : object.Children()) CollectPictures(*child, names);
}

}  // namespace

std::vector<BuiltQuestion> BuiltQuestionsOf(const content::Lesson& lesson) {
    Bundle bundle(files::Read(ContentFolder() + "/catalogue/" + lesson.Folder() + "/questions.zip"));
    std::vector<BuiltQuestion> questions;
    for (int i = 0; i < lesson.QuestionCount(); ++i) {
        // Assets count from 0 and labels from 1: in lesson 7, "ch7_0" is labelled question 1.
        const auto tree = bundle.Get<Template>(fmt::format("ch{}_{}", lesson.number, i))->Build();
        const Object& managerObject = *tree->Children().at(0);
        const auto& manager = managerObject.Get<QuestionManager>();
        // This reference holds for one round only, as the next emplace_back may move the
        // questions.
        BuiltQuestion& question = questions.emplace_back(
            BuiltQuestion{fmt::format("{}, question {}", lesson.Name(), i + 1), managerObject.name,
                          lesson.Scenes().at(i)["question"]["recipe"].Text(), manager.category.at(0), ""});
        for (int level = 0; const auto* steps : {&manager.aStep, &manager.bStep, &manager.cStep}) {
            for (const Ref<DerivedQuestion>& step : *steps) {
                BuiltStep& built = question.levels.at(level).emplace_back();
                CollectPictures(step->Owner(), built.all);
                for (const Object* part : step->Owner().Children()) {
                    // These tests don't exclude each other: a part named "Complete" and tagged
                    // "True" counts as both sample and answer.
                    if (part->name == "Explanation" || part->name == "Complete") CollectPictures(*part, built.sample);
                    if (part->tag == "True") CollectPictures(*part, built.answers);
                    if (part->name != "Example") continue;
                    for (const Object* sample : part->Children()) {
                        if (sample->name == "Sample") CollectPictures(*sample, built.sample);
                    }
                }
                // The multiset iterates in sorted order, so the place of a picture in the tree
                // doesn't matter: steps showing {b, a} and {c} give "a b |c |".
                for (const std::string& name : built.all) question.pictures += name + ' ';
                question.pictures += '|';
            }
            ++level;
        }
    }
    return questions;
}

std::vector<content::Lesson> AllLessons() {
    OpenWorkshop();
    std::vector<content::Lesson> lessons;
    for (const std::string& path : content::Lesson::AllPaths()) lessons.push_back(content::Lesson::Load(path));
    return lessons;
}

}  // namespace zendalo::testing

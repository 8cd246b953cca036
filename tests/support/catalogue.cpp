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
        const auto tree = bundle.Get<Template>(fmt::format("ch{}_{}", lesson.number, i))->Build();
        const Object& managerObject = *tree->Children().at(0);
        const auto& manager = managerObject.Get<QuestionManager>();
        std::string pictures;
        for (const auto* steps : {&manager.aStep, &manager.bStep, &manager.cStep}) {
            for (const Ref<DerivedQuestion>& step : *steps) {
                std::multiset<std::string> names;
                CollectPictures(step->Owner(), names);
                for (const std::string& name : names) pictures += name + ' ';
                pictures += '|';
            }
        }
        questions.push_back({fmt::format("{}, question {}", lesson.Name(), i + 1), managerObject.name,
                             manager.category.at(0), pictures});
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

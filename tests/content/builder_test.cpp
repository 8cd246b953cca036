#include "builder/builder.h"

#include <gmock/gmock.h>

#include "base/files.h"
#include "support/playing.h"

namespace zendalo::testing {
namespace {

using namespace content;

TEST(Builder, TheSameSourcesGiveTheSameBytes) {
    OpenWorkshop();
    const Lesson lesson = Lesson::Load(ProjectFolder() + "/lessons/story/001.yaml");
    EXPECT_TRUE(lesson.PackActivities() == files::Read(ContentFolder() + "/catalogue/StoryEdu/001/questions.zip"));
}

TEST(Builder, ABadLessonNamesItsLineAndSpoilsNoOther) {
    OpenWorkshop();
    const TemporaryFolder folder;
    const auto lessonOn = [&](int number, const std::string& theme) {
        const std::string source =
            "place: meadow\ncast: [arte]\nscenes:\n  - question: {recipe: how_many, theme: " + theme + "}\n  - {}\n";
        return Builder::LessonInto({EduSessionType::ZendaloStoryEduSession, number, Yaml::Parse(source, "lesson.yaml")},
                                   folder.path, true);
    };
    EXPECT_THAT(Make({lessonOn(1, "fruits"), lessonOn(2, "fruit")}, 2),
                ::testing::ElementsAre("story/1: lesson.yaml:4: there is no theme \"fruits\""));
    EXPECT_FALSE(files::Exists(folder.path + "/StoryEdu/001"));
    EXPECT_TRUE(files::Exists(folder.path + "/StoryEdu/002/lesson.json"));
}

}  // namespace
}  // namespace zendalo::testing

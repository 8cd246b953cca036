/*
 * Checks the building of lessons: packing a lesson must give exactly the bytes stored in the
 * catalogue, and a faulty lesson must be reported by line without harming the others made in the
 * same run.
 */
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
    // Compared inside EXPECT_TRUE so that a failure does not print two whole archives.
    EXPECT_TRUE(lesson.PackActivities() == files::Read(ContentFolder() + "/catalogue/StoryEdu/001/questions.zip"));
}

TEST(Builder, ABadLessonNamesItsLineAndSpoilsNoOther) {
    OpenWorkshop();
    const TemporaryFolder folder;
    const auto lessonOn = [&](int number, const std::string& theme, const std::string& shown) {
        const std::string source =
            "place: meadow\ncast: [arte]\ngift: basket\nscenes:\n"
            "  - question: {recipe: how_many, theme: " +
            theme +
            "}\n"
            "    show: [" +
            shown +
            "]\n    english: Hello.\n    korean: 안녕.\n"
            "  - {english: Bye., korean: 안녕.}\n";
        // With stand-in videos too, each scene is checked as its video would be.
        return Builder::LessonInto({EduSessionType::RuvoStoryEduSession, number, Yaml::Parse(source, "lesson.yaml")},
                                   folder.path, true);
    };
    // Lesson 1 has a wrong theme, lesson 2 a wrong picture and lesson 3 neither. The messages may
    // come in any order.
    EXPECT_THAT(
        Make({lessonOn(1, "fruits", "cat"), lessonOn(2, "fruit", "checkered-flag"), lessonOn(3, "fruit", "cat")}, 2),
        ::testing::UnorderedElementsAre("ruvo/1: lesson.yaml:5: there is no theme \"fruits\"",
                                        "ruvo/2: lesson.yaml:6: the picture set has no \"checkered-flag\""));
    EXPECT_FALSE(files::Exists(folder.path + "/RuvoStoryEdu/001"));
    EXPECT_FALSE(files::Exists(folder.path + "/RuvoStoryEdu/002"));
    EXPECT_TRUE(files::Exists(folder.path + "/RuvoStoryEdu/003/lesson.json"));
}

}  // namespace
}  // namespace zendalo::testing

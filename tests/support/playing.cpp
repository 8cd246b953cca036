/*
 * Publishes a small lesson into a folder, starts the app on it, and reads back what the play has
 * stored. Playing turns a list of questions into a lesson source, which PublishLesson builds; the
 * constructor then goes on to the first open question. ReadTraces and StrokeOutcomes condense the
 * stored touch samples for tests to compare.
 */
#include "support/playing.h"

#include <filesystem>

#include "base/files.h"
#include "builder/builder.h"
#include "data/drag_data_uploader.h"
#include "media/workshop.h"
#include "questions/question_handler.h"

namespace zendalo::testing {

void OpenWorkshop() {
    const char* shared = std::getenv("ZENDALO_CACHE");
    // A folder named by ZENDALO_CACHE takes the place of the cache inside the content folder, so
    // several runs can share one.
    content::Workshop::Open(ProjectFolder(), shared ? shared : ContentFolder() + "/cache");
    UseFontsIn(ContentFolder() + "/resources/fonts");
}

Harness::Options Playing::PublishInto(const std::string& folder, const std::vector<std::string>& questions,
                                      bool draws) {
    // Every scene is checked as its video would be, so each has its line.
    const std::string line = "english: Look., korean: 봐., khmer: មើល។";
    std::string source = "place: meadow\ncast: [arte]\ngift: basket\nscenes:\n";
    // Each question is pasted unquoted into a YAML flow mapping, so its text must be valid there.
    // Two questions give three scenes, the last without a question.
    for (const std::string& question : questions) source += "  - {" + line + ", question: " + question + "}\n";
    source += "  - {" + line + "}\n";
    Options options = PublishLesson(folder, EduSessionType::ZendaloStoryEduSession, source);
    options.draws = draws;
    return options;
}

Harness::Options PublishLesson(const std::string& folder, EduSessionType kind, const std::string& source) {
    OpenWorkshop();
    const content::Lesson lesson{kind, 1, content::Yaml::Parse(source, "test")};
    const content::Product product = content::Builder::LessonInto(lesson, folder, true);
    // The work items must all have run before publish is called.
    for (const auto& work : product.work) work();
    product.publish();
    // With default options, copy takes only the files directly inside Ending, not its subfolders,
    // and throws if a target file already exists.
    std::filesystem::copy(ContentFolder() + "/catalogue/Ending", folder + "/Ending");
    return {.catalogueFolder = folder};
}

Playing::Playing(const std::vector<std::string>& questions, const std::string& level, bool draws)
    : Harness(PublishInto(TemporaryFolder::path, questions, draws)) {
    // The child is stored before the launch, so that the app starts with it and goes to home.
    StoreChild(level, {{EduSessionType::ZendaloStoryEduSession, 1}});
    LaunchToHome();
    TapChapter(*this, 1);
    WaitForQuestion(*this);
}

// Throws std::out_of_range if the current step has no piece with that tag.
Object& Playing::Piece(std::string_view tag) const {
    return *Pieces(*QuestionHandler::Instance->questionManager, tag).at(0);
}

std::vector<UserDerivedQuestionData> Playing::StoredSteps(int questionIndex) const {
    return StoredRecord().GetUserContentsData(1).GetUserQuestionData(questionIndex, "").userDerivedQuestionData;
}

StoredTraces ReadTraces(std::optional<int> derivedIndex) {
    std::vector<std::string> paths = files::List(DragDataUploader::TraceFolder(), ".json");
    // Sorting the paths makes the samples come in the order of the file names, whatever order the
    // listing has.
    std::ranges::sort(paths);
    StoredTraces traces;
    for (const std::string& path : paths) {
        const auto holder = FromJson<DragDataHolder>(Json::Parse(files::Read(path)));
        for (const DragDataByLevel& level : holder._userLevels) {
            for (const ContentDragData& content : level.contentDragData) {
                for (const QuestionDragData& question : content.questionDragData) {
                    // Collected before the step filter, so types also holds questions that have no
                    // sample for the requested step.
                    traces.types.insert(question._questionManagerCategory);
                    for (const DerivedQuestionDragData& step : question.derivedQuestionDragData) {
                        if (derivedIndex && step._index != *derivedIndex) continue;
                        for (const DragDataSet& set : step.dragDataSets)
                            traces.samples.insert(traces.samples.end(), set.dragData.begin(), set.dragData.end());
                    }
                }
            }
        }
    }
    return traces;
}

std::map<int, std::vector<int>> StrokeOutcomes(int derivedIndex) {
    std::map<int, std::vector<int>> outcomes;
    for (const DragData& sample : StoredTrace(derivedIndex)) {
        std::vector<int>& stroke = outcomes[sample.index];
        // Only changes of category are kept: samples 0, 0, 1, 1, 0 of one stroke become 0, 1, 0.
        if (stroke.empty() || stroke.back() != sample.category) stroke.push_back(sample.category);
    }
    return outcomes;
}

}  // namespace zendalo::testing

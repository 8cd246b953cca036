/*
 * Plans the app's resources and each lesson's files as Products. Work lambdas collect bytes in a
 * shared Output in memory, and the product's publish step writes them to disk once its work is
 * done. UnlessCurrent adds a stamp to that step, a hash of the builder, resources/ and the
 * product's own sources, and drops the work when the stamp on disk already matches. Files are
 * written through Publish, so identical ones keep their dates.
 */
#include "builder/builder.h"

#include <fmt/core.h>
#include <fmt/ranges.h>

#include <filesystem>
#include <mutex>

#include "base/files.h"
#include "base/text.h"
#include "media/workshop.h"
#include "runtime/bundle.h"
#include "runtime/text_layout.h"
#include "sessions/home/chapter_button.h"
#include "stories/films.h"

namespace zendalo::content {
namespace {

namespace fs = std::filesystem;

constexpr std::array fonts{
    "andika/Andika-Regular.ttf",      "andika/Andika-Bold.ttf",      "nanum/NanumBarunGothic.ttf",
    "nanum/NanumBarunGothicBold.ttf", "noto/NotoSansKhmer-Bold.ttf", "noto/NotoSansKhmer-Regular.ttf",
};

/// Leaves a file that already has these bytes alone: its date tells the apps whether to download it again.
void Publish(const std::string& path, const std::string& bytes) {
    if (!files::Exists(path) || files::Read(path) != bytes) files::Write(path, bytes, files::Durability::Rebuildable);
}

/// Files that pieces of work have made, held back until all of them have.
class Output {
public:
    void Add(const std::string& path, std::string bytes) {
        // Pieces of one product's work may add files from several threads at once.
        const std::lock_guard lock(mutex);
        contents[path] = std::move(bytes);
    }

    void PublishAll() {
        // Takes no lock, because it is called from a publish step, which starts only after the
        // product's work has finished. The exchange leaves `contents` empty.
        for (const auto& [path, bytes] : std::exchange(contents, {})) Publish(path, bytes);
    }

private:
    std::mutex mutex;
    std::map<std::string, std::string> contents;
};

std::string StampOfFolder(const std::string& folder) {
    // A directory iterator gives files in no fixed order; the sorted map makes the same folder
    // hash the same each time. Paths are hashed along with contents, so a renamed file also
    // changes the stamp.
    std::map<std::string, std::string> hashes;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) hashes[entry.path()] = Sha256(files::Read(entry.path()));
    }
    std::string all;
    for (const auto& [path, hash] : hashes) all += path + hash;
    return Sha256(all);
}

/// A lesson file that is at fault has no gift here; building the lesson itself says why.
void AddBuiltInGifts(Assets& assets) {
    for (const std::string& path : Lesson::AllPaths()) {
        try {
            const Lesson lesson = Lesson::Load(path);
            // A lesson with a gift bundle has its pictures packed into a zip of its own by
            // LessonInto.
            if (!IsStory(lesson.kind) || ChapterButton::HasGiftBundle(lesson.kind, lesson.number)) continue;
            for (auto& picture : lesson.GiftPictures()) assets.push_back(std::move(picture));
        } catch (const SourceError&) {
            continue;
        }
    }
}

}  // namespace

Builder::Builder(std::string outputFolder)
    : output(std::move(outputFolder)),
      sharedStamp(Sha256(files::Read(files::ExecutablePath())) + StampOfFolder(SourcePath("resources"))) {
    for (const std::string font : fonts)
        Publish(output + "/resources/fonts/" + files::NameOf(font), files::Read("/usr/share/fonts/truetype/" + font));
    UseFontsIn(output + "/resources/fonts");
}

Product Builder::UnlessCurrent(Product product, const std::string& stampPath, const std::string& sources) const {
    const std::string stamp = Sha256(sharedStamp + sources);
    // A product with only a name has no work, and Make never publishes one without work, so the
    // files on disk stay as they are.
    if (files::Exists(stampPath) && files::Read(stampPath) == stamp) return {product.name};
    product.publish = [publish = product.publish, stampPath, stamp] {
        // The stamp is written last: if publishing throws, the old stamp or none remains and the
        // next run makes the product again.
        publish();
        Publish(stampPath, stamp);
    };
    return product;
}

Product Builder::AppResources() const {
    const auto made = std::make_shared<Output>();
    const std::string folder = output + "/resources";
    Product product{"resources"};

    // Each piece of work fills a list of its own.
    const auto lists = std::make_shared<std::deque<Assets>>();
    const auto addWork = [&](std::function<void(Assets&)> make) {
        // Holds a plain reference into the deque, which stays valid as more lists are added; a
        // vector would move its elements. The copy of `lists` in the publish step keeps the deque
        // alive.
        product.work.emplace_back([make, &list = lists->emplace_back()] { make(list); });
    };
    for (const auto& [name, build] : ScreenRecipe::All())
        addWork([&name, &build](Assets& assets) { assets.push_back(MakeTemplate(name, build)); });
    for (const auto& [name, build] : ResourceRecipe::All()) addWork(build);
    addWork(AddBuiltInGifts);

    for (const Language language : allLanguages) {
        const std::string name = NameOf(language), texts = "LocalizationData/localized_data_" + name + ".json";
        made->Add(folder + "/" + texts, files::Read(SourcePath("resources/" + texts)));
        product.work.emplace_back(
            [=] { made->Add(folder + "/splash_" + name + ".mp4", files::Read(SplashFilm(language))); });
        // Reads `output` through `this`, so the Builder must outlive this work.
        product.work.emplace_back([=, this] {
            made->Add(output + "/catalogue/Ending/" + name + "_ending_v1.mp4", files::Read(EndingFilm(language)));
        });
    }
    product.publish = [=] {
        Assets all;
        // Joins the lists in the order they were planned, not the order the threads finished, so
        // that timing doesn't change the bundle.
        for (const Assets& list : *lists) all.insert(all.end(), list.begin(), list.end());
        std::string bytes = Bundle::Pack(all);
        // Comes before anything is written: if it throws, the published files are untouched.
        Bundle(bytes).Verify();
        made->Add(folder + "/resources.zip", std::move(bytes));
        made->PublishAll();
    };
    // The stamp lies in resources/ but also answers for the ending videos in catalogue/. Without
    // this, a deleted catalogue would not get them back while the stamp still matched.
    if (!files::Exists(output + "/catalogue/Ending")) files::Remove(folder + "/stamp");
    // The lessons count as sources because their gift pictures go into resources.zip.
    return UnlessCurrent(std::move(product), folder + "/stamp", StampOfFolder(SourcePath("lessons")));
}

Product Builder::LessonInto(const Lesson& lesson, const std::string& catalogueFolder, bool usesStandIns) {
    const auto made = std::make_shared<Output>();
    const std::string folder = catalogueFolder + "/" + lesson.Folder();
    const int storyLength = static_cast<int>(lesson.Scenes().size());
    Product product{lesson.Name()};

    // `[=]` copies the lesson itself, though it came by reference; LessonAt's own lesson is gone
    // by the time the work runs.
    product.work.emplace_back([=] { made->Add(folder + "/questions.zip", lesson.PackActivities()); });
    if (ChapterButton::HasGiftBundle(lesson.kind, lesson.number)) {
        const char* word = lesson.kind == EduSessionType::RuvoStoryEduSession ? "ruvostoryedu" : "zendalostoryedu";
        // The number is padded to three digits: lesson 7 of the Ruvo kind gives
        // Gifts/ruvostoryedu_gift_007.zip, outside the lesson's folder.
        product.work.emplace_back([=] {
            made->Add(fmt::format("{}/Gifts/{}_gift_{:03}.zip", catalogueFolder, word, lesson.number),
                      Bundle::Pack(lesson.GiftPictures()));
        });
    }
    for (const Language language : lesson.Languages()) {
        for (int i = 0; i < storyLength; ++i) {
            product.work.emplace_back([=] {
                if (usesStandIns) CheckScene(lesson, i, language);
                made->Add(fmt::format("{}/{}_{}.mp4", folder, NameOf(language), i),
                          files::Read(usesStandIns ? StandInFilm() : StoryFilm(lesson, i, language)));
            });
        }
    }
    // The server offers a lesson only once its manifest is there.
    product.publish = [=] {
        made->PublishAll();
        // Written apart from `made`, which publishes in path order and would put lesson.json ahead
        // of questions.zip.
        Publish(folder + "/lesson.json",
                Json::Of({{"storyLength", storyLength}, {"questionLength", lesson.QuestionCount()}}).Dump());
    };
    return product;
}

Product Builder::LessonAt(const std::string& path, bool usesStandIns) const {
    try {
        const Lesson lesson = Lesson::Load(path);
        const std::string catalogue = output + "/catalogue", stampPath = catalogue + "/" + lesson.Folder() + "/stamp";
        // Its questions also depend on where in the course their recipes come back.
        const std::string sources = files::Read(path) + fmt::format("{}", fmt::join(lesson.Turns(), ", "));
        // A lesson that has its real videos is not set back to stand-ins.
        Product real = UnlessCurrent(LessonInto(lesson, catalogue, false), stampPath, sources);
        // LessonInto always plans at least questions.zip, so empty work can only mean that the
        // real videos are current.
        if (!usesStandIns || real.work.empty()) return real;
        return UnlessCurrent(LessonInto(lesson, catalogue, true), stampPath, sources + "with stand-ins");
    } catch (const SourceError& error) {
        // The error becomes the product's only piece of work, so it is reported by Make under the
        // file's name and planning goes on for the other lessons.
        return {files::NameOf(path), {[error] { throw error; }}};
    }
}

}  // namespace zendalo::content

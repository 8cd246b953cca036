#pragma once

#include "builder/jobs.h"
#include "stories/lesson.h"

namespace zendalo::content {

/// Plans what goes into <output>/resources (the app's own files) and <output>/catalogue (what the server serves).
/// A product whose sources and builder have not changed since it was published gets no work.
class Builder {
public:
    /// Also puts the fonts in place, which the recipes measure with.
    explicit Builder(std::string outputFolder);

    /// The screens, the texts, and the splash and ending videos.
    Product AppResources() const;
    /// With `usesStandIns` every video is a copy of one short one, which is enough to play the lesson in a test.
    Product LessonAt(const std::string& path, bool usesStandIns) const;

    /// A lesson's files, into a catalogue folder, whatever is there already.
    static Product LessonInto(const Lesson& lesson, const std::string& catalogueFolder, bool usesStandIns);

private:
    std::string output;
    std::string sharedStamp;  ///< Stands for the builder itself and all of resources/.

    Product UnlessCurrent(Product product, const std::string& stampPath, const std::string& sources) const;
};

}  // namespace zendalo::content

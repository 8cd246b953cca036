/*
 * Writes preference values unchanged to JSON files named after their keys, and leaves the
 * preferences as they are.
 */
#include "data/obsolete_question_data_exporter.h"

#include "base/files.h"
#include "device/device.h"

namespace zendalo {
namespace {

void Export(const std::string& key) {
    if (const std::string text = Prefs().GetString(key); !text.empty())
        files::Write(DataFolder() + "/Data/" + key + ".json", text);
}

}  // namespace

void ObsoleteQuestionDataExporter::OnStart() {
    ExportEveryChildEduManagers();
    ExportEveryChildEduScores();
}

void ObsoleteQuestionDataExporter::ExportEveryChildEduManagers() { Export("every_child_managers"); }

void ObsoleteQuestionDataExporter::ExportEveryChildEduScores() {
    // Covers slots 0 to 6, as 4 + 3 = 7; a slot with no text writes no file.
    for (int slot = 0; slot < childCountLimit + cushionValue; ++slot)
        Export("child_edu_scores_" + std::to_string(slot));
}

}  // namespace zendalo

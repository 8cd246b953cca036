#pragma once

#include "runtime/component.h"

namespace zendalo {

/// At every start, copies the results that an older release kept in the preferences into plain files.
class ObsoleteQuestionDataExporter final : public Component {
    static constexpr int childCountLimit = 4, cushionValue = 3;

    void OnStart() override;
    static void ExportEveryChildEduManagers();
    static void ExportEveryChildEduScores();
};

}  // namespace zendalo

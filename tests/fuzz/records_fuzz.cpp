// What the app reads back from its own files and from the services' replies. A damaged text may be refused, and
// nothing else.

#include <cstdint>

#include "data/development_report.h"
#include "data/drag_data.h"
#include "data/stored_record.h"
#include "data/user_data.h"
#include "parents/report_survey_data.h"
#include "sessions/content_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zendalo;
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        switch (data[0] % 5) {
            case 0: ContentInfo::Parse(text); break;
            case 1: FromJson<UserData>(Json::Parse(text)); break;
            case 2: FromJson<SorvantiReportData>(Json::Parse(text)); break;
            case 3: FromJson<DragDataHolder>(Json::Parse(text)); break;
            case 4: FromJson<ReportSurveyData>(Json::Parse(text)); break;
        }
    } catch (const JsonError&) {
    }
    return 0;
}

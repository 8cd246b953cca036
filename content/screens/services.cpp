// What lasts for the whole run, and the templates that only carry a component.

#include "data/contents_data_manager.h"
#include "data/contents_limits.h"
#include "data/data_sync_manager.h"
#include "data/development_report_writer.h"
#include "data/drag_data_uploader.h"
#include "data/obsolete_question_data_exporter.h"
#include "frame/analytics_manager.h"
#include "frame/country_check_manager.h"
#include "frame/date_update_listener.h"
#include "frame/dialog_view.h"
#include "frame/firebase_manager.h"
#include "frame/localization_manager.h"
#include "frame/rest_api_call_helper.h"
#include "frame/server_checks.h"
#include "frame/splash_controller.h"
#include "kit/recipes.h"
#include "kit/ui.h"
#include "questions/question_data_manager.h"
#include "sessions/contents_controller.h"
#include "sessions/home/native_badge_manager.h"

namespace zendalo::content {
namespace {

// Makes a child object named after T, adds T to it and hands back the component, so the caller can
// set its fields in the same statement or reach its object through Owner().
template <class T>
T& AddService(Object& root) {
    return root.AddChild(TypeOf<T>().name).template Add<T>();
}

/// Until the server says otherwise, the catalogue is as large as this release knows it.
std::vector<RemoteConfigVariable> RemoteConfigDefaults() {
    using Limits = ContentsLimitManager;
    // Both numbers and keys come from ContentsLimitManager's own StoredLimits, so a changed
    // fallback there changes the default here. The number goes in as text, with ValueType::Int
    // beside it.
    std::vector<RemoteConfigVariable> defaults;
    for (const StoredLimit& limit :
         {Limits::ZendaloStoryEduSessionLimit, Limits::ZendaloGameEduSessionLimit,
          Limits::EngSupportedZendaloStoryEduSessionLimit, Limits::KhmSupportedZendaloStoryEduSessionLimit})
        defaults.push_back({limit.key, std::to_string(limit.fallback), ValueType::Int});
    return defaults;
}

/// They are created, and get their first frame, in this order.
void Services(Object& root) {
    AddService<LocalizationManager>(root).localized_fonts = {
        {"Andika,NanumBarunGothic,Noto Sans Khmer"}, {}, {"Andika,Noto Sans Khmer,NanumBarunGothic"}};
    AddService<LanguageChangeObservable>(root);
    AddService<UserNameChangeObservable>(root);
    AddService<NetworkReachabilityObservable>(root);
    AddService<RestApiCallHelper>(root);
    AddService<FacebookSDKManager>(root);
    // Set as soon as the component exists, so the defaults are in place before any service further
    // down is created.
    AddService<FirebaseManager>(root).configVariables = RemoteConfigDefaults();
    AddService<CountryCheckManager>(root);

    AddService<ContentsDataManager>(root);
    AddService<ContentsLimitManager>(root);
    AddService<ContentsDataCountObserver>(root);
    AddService<ContentsDataCountObservable>(root);
    AddService<ITSorvantiReportDataUploadVarResetter>(root);
    AddService<SorvantiReportSupportIdentifier>(root);
    AddService<DataSyncManager>(root);
    AddService<DragDataUploader>(root);
    AddService<ObsoleteQuestionDataExporter>(root);

    // The session's opening sound goes on the controller's own object, which is why this needs
    // Owner() and not just the component.
    AddSound(AddService<ContentsController>(root).Owner(), Tune("session_start"));
    AddService<AppVersionCheckManager>(root);
    AddService<TimeCheckManager>(root);
    AddService<DateUpdateListener>(root);
    AddService<NewContentLocalNotificationManager>(root);
}

// Builds one dialog for every use: a title, a message and three buttons, their texts left empty.
// DialogView keeps hold of each of them so that they can be filled in later.
void Dialogs(Object& root) {
    MakeCanvas(root, layer::dialogs);
    auto& view = root.Add<DialogView>();
    // The view sits on the root and only this child is hidden, so hiding the dialog does not
    // switch off the component that has to show it again.
    view.panel = Hidden(Spread(AddNode(root, "Dialog")));
    AddBackdrop(*view.panel, "Shade", Color::Hex(0x2b2340, 0.55f));
    Object& card = AddCard(*view.panel, "Board", {}, {1640, 800}, paper, 72);
    view.title = AddText(card, "", {0, 305}, {1440, 120}, {.size = 70});
    view.message = AddText(card, "", {0, 85}, {1440, 360}, {.size = 62, .isBold = false});
    // The counter ties three things together: button 1 is named "Dialog Button 1", passes 1 to
    // OnButtonClicked and is buttons[1]. All three are made at the same spot.
    for (int i = 0; const Color color : {leaf, white, white}) {
        Object& button = AddTextButton(card, fmt::format("Dialog Button {}", i), "", color, {0, -250}, {480, 160});
        // The counter goes up only here, after the name has used it; any new use of i in this loop
        // belongs above this line.
        OnTap(button, view, "OnButtonClicked", static_cast<float>(i++));
        view.buttons.emplace_back(button);
    }
    // The scale track finds the card by the name "Board", so the two must change together. The
    // fade is done at 0.15 s, the card's growth from 0.85 at 0.25 s.
    Play(*view.panel,
         Fade("", 0, 1, 0.15f).Animate("Board", Property::Scale, {{0, 0.85f}, {0.25f, 1, Ease::Overshoot}}));
}

void Splash(Object& root) {
    MakeCanvas(root, layer::splash);
    Block(AddBackdrop(root, "Backdrop", paper));
    root.Add<ITTutorialModifier>();
    root.Add<SplashController>().videoManager = Spread(AddNode(root, "Video")).Add<VideoPlayer>();
}

// Gives each component type a function of the shape that ScreenRecipe takes, so a template with
// nothing but one component needs no builder of its own.
template <class T>
void Carrier(Object& root) {
    root.Add<T>();
}

const ScreenRecipe screens[]{
    {"Services", Services},
    {"Dialogs", Dialogs},
    {"Splash", Splash},
    {"Analytics Manager", Carrier<AnalyticsManager>},
    {"Question Data Manager", Carrier<QuestionDataManager>},
    {"DevelopmentReportWriter", Carrier<DevelopmentReportWriter>},
};

// The tune is made when the recipe runs, not when this constant is set up.
const ResourceRecipe clickSound("click sound",
                                [](Assets& assets) { assets.push_back(Named("button_click_sound", Tune("click"))); });

}  // namespace
}  // namespace zendalo::content

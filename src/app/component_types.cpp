// The one table from names to types. A template can name nothing that is not listed here.

#include "app/component_types.h"

#include <mutex>

#include "data/contents_data_manager.h"
#include "data/contents_limits.h"
#include "data/contents_recovery.h"
#include "data/data_sync_manager.h"
#include "data/development_report_writer.h"
#include "data/drag_data_uploader.h"
#include "data/obsolete_question_data_exporter.h"
#include "frame/admin_settings.h"
#include "frame/analytics_manager.h"
#include "frame/country_check_manager.h"
#include "frame/date_update_listener.h"
#include "frame/dialog_view.h"
#include "frame/draggable_object.h"
#include "frame/firebase_manager.h"
#include "frame/guide_hand.h"
#include "frame/intro_controller.h"
#include "frame/localization_manager.h"
#include "frame/localized_components.h"
#include "frame/preloader.h"
#include "frame/rest_api_call_helper.h"
#include "frame/server_checks.h"
#include "frame/splash_controller.h"
#include "frame/tutorial_manager.h"
#include "parents/gallery.h"
#include "parents/parents_account_list_view.h"
#include "parents/parents_auth_board.h"
#include "parents/parents_controller.h"
#include "parents/profile_manager.h"
#include "parents/report_survey.h"
#include "parents/reports_list_adapter.h"
#include "parents/sorvanti_report.h"
#include "questions/question_data_manager.h"
#include "questions/question_flow.h"
#include "questions/question_handler.h"
#include "questions/types/assist_racing.h"
#include "questions/types/block_drop.h"
#include "questions/types/card_flip.h"
#include "questions/types/click_in_order.h"
#include "questions/types/click_multiple.h"
#include "questions/types/click_one.h"
#include "questions/types/click_to_stack.h"
#include "questions/types/connect_lines.h"
#include "questions/types/detection.h"
#include "questions/types/diverse_click.h"
#include "questions/types/diverse_drag_and_drop.h"
#include "questions/types/drag_and_drop.h"
#include "questions/types/drawing.h"
#include "questions/types/erasing.h"
#include "questions/types/gate_barrier.h"
#include "questions/types/line_pattern.h"
#include "questions/types/polymorph.h"
#include "questions/types/reaction.h"
#include "questions/types/rotation_circle_puzzle.h"
#include "questions/types/same_picture.h"
#include "questions/types/slide_puzzle.h"
#include "questions/types/stack.h"
#include "questions/types/whack_a_mole.h"
#include "runtime/camera.h"
#include "runtime/layout.h"
#include "sessions/content_load_manager.h"
#include "sessions/contents_controller.h"
#include "sessions/contents_menu_button.h"
#include "sessions/home/chapter_button.h"
#include "sessions/home/chapter_map.h"
#include "sessions/home/gift_popup_manager.h"
#include "sessions/home/home_controller.h"
#include "sessions/home/native_badge_manager.h"
#include "sessions/home/renewal_notice.h"
#include "sessions/story_manager.h"
#include "weekend/eq_screen_shot_manager.h"
#include "weekend/games/bake_toast.h"
#include "weekend/games/catcher_shell.h"
#include "weekend/games/cavity_shell.h"
#include "weekend/games/constellation.h"
#include "weekend/games/delicious_tangram.h"
#include "weekend/games/drag_anim_puzzle.h"
#include "weekend/games/drag_balloon.h"
#include "weekend/games/drag_block.h"
#include "weekend/games/drag_bones.h"
#include "weekend/games/drag_cactus.h"
#include "weekend/games/drag_clothes.h"
#include "weekend/games/drag_food.h"
#include "weekend/games/drag_tangram.h"
#include "weekend/games/drawing_fish.h"
#include "weekend/games/find_the_way.h"
#include "weekend/games/goal_keeper.h"
#include "weekend/games/heart_defence.h"
#include "weekend/games/jigsaw_puzzle.h"
#include "weekend/games/kaleidoscope.h"
#include "weekend/games/moving_puzzle.h"
#include "weekend/games/rotate_eggs.h"
#include "weekend/games/speed_hamburger.h"
#include "weekend/games/tube_dart.h"
#include "weekend/games/whack_a_mole.h"

namespace zendalo {
namespace {

// Registers one type. T must be complete, since the test looks at its bases and the factory builds
// it, so a new entry needs its header among the includes above as well as its place in a group
// below.
template <class T>
void AddOne() {
    // The choice is made for each type at compile time, and the branch not taken is not
    // instantiated. A state behaviour therefore needs no TypeOf description, and a component needs
    // no default constructor for the factory's sake. Deriving through a class in between counts
    // too.
    if constexpr (std::is_base_of_v<StateBehaviour, T>) {
        // The key comes from the class itself through typeid, not from a string kept beside it, so
        // renaming a state behaviour also changes the name it is registered under, and data that
        // holds the old name has to change with it. The factory captures nothing: each call makes
        // a separate object and hands its ownership to the caller.
        StateBehaviour::Register(ClassName(typeid(T)),
                                 []() -> std::unique_ptr<StateBehaviour> { return std::make_unique<T>(); });
    } else {
        // Whatever is not a state behaviour comes here, with no test in this function that it is a
        // component.
        RegisterType(TypeOf<T>());
    }
}

// Expands to one AddOne call per type, in the order written: a list of Button and Toggle registers
// Button, then Toggle. Splitting a list over several calls, or joining two, changes only the
// layout, and components and state behaviours may share a list because AddOne sorts them one by
// one.
template <class... Types>
void Add() {
    (AddOne<Types>(), ...);
}

// General pieces for drawing, input, collision, animation and layout, tied to no one feature. Even
// a template built from these alone needs RegisterComponentTypes to have run.
void AddRuntime() {
    Add<Canvas, Mask, Visibility, Image, Text, SpriteRenderer, LineRenderer, Camera>();
    Add<Blocker, Button, Toggle, Slider, ScrollView, InputField>();
    Add<BoxCollider, CircleCollider, PolygonCollider, RigidBody>();
    Add<Animator, AudioSource, VideoPlayer>();
    Add<RowLayout>();
}

// Managers such as LocalizationManager stand beside small helpers such as SpriteButton, since an
// entry only makes a type known by name and says nothing of how many objects of it there will be.
void AddFrame() {
    Add<LocalizationManager, LanguageChangeObservable, UserNameChangeObservable, NetworkReachabilityObservable>();
    Add<LocalizedText, LocalizedImage, LocalizedChangedImageHolder, LocalizedAudioSource>();
    Add<TovanikTextLanguageChangeObserver, TovanikTextUserNameChangeObserver>();
    Add<SpriteButton, ButtonClickSoundPlayer, ChangedImageHolder, MultipleAudioSourcePlayer, UrlOpenListener>();
    Add<GuideHand>();
    Add<AdminSettings, AdminBoardDownDetection, AdminBoardUpDetection>();
    Add<DestroyEndAnimDetection, DialogView, Preloader>();
    Add<SplashController, ITTutorialModifier, IntroController, IntroUISlide, TutorialManager, ITPopupUpAnimDetection>();
    Add<RestApiCallHelper, TimeCheckManager, AppVersionCheckManager, DateUpdateListener>();
    Add<AnalyticsManager, FacebookSDKManager>();
    Add<FirebaseManager, CountryCheckManager>();
}

// ContentsRecoveryManager is not in this group but in AddReports, so search the whole table for a
// class before adding it. A second entry would compile and pass through AddOne again.
void AddData() {
    Add<ContentsDataManager, ContentsLimitManager, ContentsDataCountObserver, ContentsDataCountObservable>();
    Add<DevelopmentReportWriter, ITSorvantiReportDataUploadVarResetter, SorvantiReportSupportIdentifier>();
    Add<DataSyncManager, DragDataUploader, ObsoleteQuestionDataExporter>();
}

// The Detection types here, as in the other groups, get no special call: AddOne goes by the base
// class and not by the name.
void AddReports() {
    Add<SorvantiReport, ReportBarGraphHolder, ReportDetailBellGraph, ReportExitAnimDetection>();
    Add<ReportSurvey, ReportSurveyPage, ReportSurveyQuestion, ReportSurveyPopupCancelDetection,
        ReportSurveyExitAnimDetection>();
    Add<ContentsRecoveryManager, ContentsRecoveryBoard, ContentsRecoveryBoardUpDetection>();
}

// Leaving out one type of a family stops neither the build nor the registration of the rest.
// ChapterButton would still be known while a missing ChapterButtonClearDetection was not, and that
// shows only once a template names it.
void AddSessions() {
    Add<ContentsController, ContentsMenuButton, StoryManager>();
    Add<ContentLoadManager, ContentLoadAnimDownDetection, ContentLoadAnimUpDetection>();
    Add<HomeController, HomeDynamicLoadManager, HomeBackgroundPool, ChapterButtonPool>();
    Add<ChapterButton, ChapterButtonStartDetection, ChapterButtonClearDetection>();
    Add<GiftPopupManager, GiftPopupBoardDownDetection, NewContentLocalNotificationManager>();
}

// The first three lists hold types tied to no single kind of question, and the lists after the gap
// hold the kinds. A new kind needs an entry for its manager and for each further type that
// templates name, as CardFlipQManager goes with CardFlipQObject.
void AddQuestions() {
    Add<QuestionHandler, DerivedQuestion, Timer, QuestionDataManager, RockingButtonAnimInitializer>();
    Add<QBoardAnimDetection, QExplanationAnimDetection, QCompleteAnimDetection>();
    Add<QCorrectSmallAnimDetection, QCorrectBigAnimDetection, QIncorrectAnimDetection>();

    Add<ClickOneQManager, ClickOneQObject, ClickOneQColliderObject>();
    Add<ClickMultipleQManager, ClickMultipleQObject>();
    Add<ClickInOrderQManager, ClickInOrderQObject>();
    Add<SlidePuzzleQManager, SlidePuzzleQExampleGrid, SlidePuzzleQObject>();
    Add<ErasingQManager, ErasingQObject>();
    Add<StackQManager, StackQObject>();
    Add<PolymorphQManager, PolymorphQObject>();
    Add<BlockDropQManager, BlockDropQAnswerCoordinatesInfoHolder, BlockDropQObjectInfoHolder, BlockDropQObject>();
    Add<GateBarrierQManager, GateBarrierQObject, GateBarrierQSpriteButton>();
    // Two kinds share this list, ClickToStack and SamePicture, so a kind is better looked up by
    // its class name than by the start of a line.
    Add<ClickToStackQManager, ClickToStackQAnswerInfoHolder, SamePictureQManager, SamePictureQObject>();
    Add<DetectionQManager, DetectionQObject, DiverseClickQManager, DiverseClickQObject>();
    Add<CardFlipQManager, CardFlipQObject>();
    Add<DragAndDropQManager, DragAndDropQObject, DiverseDragAndDropQManager, DiverseDragAndDropQObject>();
    Add<ReactionQManager, ReactionQSubManager, ReactionQObject, ReactionQMovingObject>();
    // Carries on the Reaction types of the line above.
    Add<ReactionQHitObject, ReactionQObjectAnimationStateMechine>();
    Add<WhackAMoleQManager, WhackAMoleQObject, WhackAMoleQGridLayOutGroup>();
    Add<RotationCirclePuzzleQManager, RotationCirclePuzzleQObject>();
    Add<AssistRacingQManager, AssistRacingQExampleObject, AssistRacingQObject>();
    Add<ConnectLinesQManager, ConnectLinesQObject, LinePatternQManager, LinePatternQDot>();
    Add<DrawingQManager, DrawingQScreenShot>();
}

// The classes of the single games below carry EQ where those of the questions carry Q. Both groups
// have a WhackAMole, and this mark alone keeps WhackAMoleEQManager and WhackAMoleQManager apart as
// two classes with two entries.
void AddWeekend() {
    Add<WeekendQHandler, EQPointStandardCategory, GameCaption>();
    Add<EQOpeningAnimDetection, EQPointAnimDetection, EQClosingAnimDetection>();
    Add<EQScorePointAnimDetection, EQScoreTextAnimDetection, EQScreenShotManager>();

    Add<DragAnimPuzzleEQManager, DragAnimPuzzleEQObject>();
    Add<DragBlockEQManager, DragBlockEQObject>();
    Add<DragBalloonEQManager, DragBalloonEQObject, EQDragBalloonObjectFlyingAnimDetection>();
    Add<DragCactusEQManager, DragCactusEQObject, EQDragCactusObjectDivingAnimDetector>();
    Add<JigsawPuzzleEQManager, JigsawPuzzleEQObject>();
    Add<ConstellationEQManager, ConstellationEQObject>();
    Add<DragBonesEQManager, DragBonesEQObject>();
    Add<SpeedHamburgerEQManager, SpeedHamburgerEQButton>();
    Add<BakeToastEQManager, BakeToastEQObject>();
    Add<DragFoodEQManager, DragFoodEQObject>();
    Add<DragTangramEQManager, DragTangramEQObject>();
    Add<DragClothesEQManager, DragClothesEQCharacter, DragClothesEQObject, DragClothesEQMoveBox>();
    Add<DeliciousTangramEQManager, DeliciousTangramEQObject>();
    Add<MovingPuzzleEQManager, MovingPuzzleEQObject>();
    Add<RotateEggsEQManager, RotateEggsEQObject, EQRotateEggsEndAnimDetection>();
    Add<FindTheWayEQManager, FindTheWayEQObject>();
    Add<SharkPressEQManager, SharkPressEQGenerator, SharkPressEQObject, SharkPressEQWallCollider>();
    // SharkPressEQCharacter still belongs with the line above; the OopsSpider types begin after
    // it.
    Add<SharkPressEQCharacter, OopsSpiderEQManager, OopsSpiderEQSpider, OopsSpiderEQSpiderWeb>();
    Add<GoalKeeperArteEQManager, GoalKeeperArteEQBall, GoalKeeperArteEQObject>();
    Add<WhackAMoleEQManager, WhackAMoleEQObject, WhackAMoleEQIndicator>();
    Add<CatcherShellEQManager, CatcherShellEQObject, CatcherShellEQCompleteHandler>();
    Add<TubeDartEQManager, TubeDartEQMapObjects, TubeDartEQSets, TubeDartEQObjects>();
    Add<CavityShellEQManager, CavityShellEQObject>();
    Add<DrawingFishEQManager, DrawingFishEQObject>();
    Add<KaleidoscopeEQManager, KaleidoscopeEQEffect>();
}

// ReportsListAdapter is registered here, while SorvantiReport and ReportSurvey are in AddReports.
// Both groups run in the same pass, so the split matters only to someone looking for an entry.
void AddParents() {
    Add<ProfileManager, ProfileUpAnimDetection>();
    Add<ParentsAuthBoard, ParentsAuthCertificationButton, ParentsAuthBoardPopupAnimDetection>();
    Add<ParentsController, ReportsListAdapter, ScreenShotImage, ParentsAccountListView>();
    Add<RenewalUpdateNoticeUIBundleManager>();
}

}  // namespace

// LoadResources calls this before it opens the bundle, and so before App instantiates its first
// template, because a template can name only types that are already registered.
void RegisterComponentTypes() {
    // One flag serves the whole process, not one App, so a second App finds the types in place and
    // adds nothing.
    static std::once_flag once;
    // A thread that calls while another is filling the table waits here, so it cannot go on with
    // half of the types. If a group throws, the flag stays unset and the next call begins again at
    // AddRuntime, taking the types already added through AddOne once more.
    std::call_once(once, [] {
        // Defining a group is not enough: its types become known only through a call in this list.
        AddRuntime();
        AddFrame();
        AddData();
        AddReports();
        AddSessions();
        AddQuestions();
        AddWeekend();
        AddParents();
    });
}

}  // namespace zendalo

/*
 * Catches pieces whose picture keeps changing, by tapping each while the wanted one shows, and
 * checks which pieces are let go after a mistake or a time-out. A piece's tag follows the picture
 * it shows, so the same piece is right at one moment and wrong at another. Caught pieces are
 * marked `isSelected`, and the rest are gathered afresh from the current step whenever they are
 * needed.
 */
#include "questions/types/polymorph.h"

#include "support/playing.h"

namespace zendalo::testing {
namespace {

constexpr double reactionSeconds = 0.5;

std::vector<Object*> LoosePieces(const QuestionManager& manager) {
    std::vector<Object*> loose;
    for (const Ref<Object>& element : manager.GetCurDerivedQuestion().elementGOs) {
        if (!element->Get<PolymorphQObject>().isSelected) loose.push_back(&*element);
    }
    return loose;
}

/// Watches the piece until a picture with that tag comes up, and taps it as fast as a child can.
void Catch(Harness& app, const Object& piece, std::string_view tag) {
    // Waits for a different picture first, so that the tap falls early in a fresh showing. If the
    // picture were already up, it could change during the reaction time.
    app.WaitUntil("another picture shows", [&] { return piece.tag != tag; });
    app.WaitUntil("the picture comes up", [&] { return piece.tag == tag; });
    app.Wait(reactionSeconds);
    app.Tap(piece);
}

void Play(Harness& app, PolymorphQManager& manager, bool errs) {
    // One wrong catch is enough, as it ends the attempt.
    if (errs) return Catch(app, *LoosePieces(manager).at(0), "False");
    // The list is made once, before the first catch, so pieces caught on the way do not disturb
    // the loop.
    for (const Object* piece : LoosePieces(manager)) Catch(app, *piece, "True");
}

const PlayerOf<PolymorphQManager> player(Play);

TEST(Polymorph, AWrongCatchReleasesThatPieceOrInResetModeAll) {
    // Each entry goes with the number of loose pieces after the mistake. Of three pieces one is
    // caught first: normally it stays caught and 2 are loose, but when starting over all 3 are.
    for (const auto& [entry, looseAfterwards] :
         {std::pair("{recipe: catch_the_picture, theme: fruit}", 2),
          std::pair("{recipe: catch_the_picture, theme: fruit, start_over: true}", 3)}) {
        Playing app(entry, "C");
        auto& manager = dynamic_cast<PolymorphQManager&>(WaitForQuestion(app));
        const std::vector<Object*> pieces = LoosePieces(manager);
        Catch(app, *pieces.at(0), "True");
        app.Tap(*pieces[0]);  // A caught piece does not count again.
        Catch(app, *pieces.at(1), "False");
        app.Tap(*pieces.at(2));  // The attempt has been judged.
        WaitForQuestion(app);

        EXPECT_EQ(LoosePieces(manager).size(), looseAfterwards) << entry;
        // A caught piece is tinted, so it is white again only if it was released.
        EXPECT_EQ(pieces[0]->Get<Image>().color == white, looseAfterwards == 3) << entry;
        FinishQuestion(app, false);
        ASSERT_EQ(app.StoredSteps().size(), 3) << entry;
        EXPECT_EQ(app.StoredSteps()[0].incorrectAnswerCount, 1) << entry;
        EXPECT_EQ(app.StoredSteps()[1].incorrectAnswerCount, 0) << entry;
    }
}

TEST(Polymorph, PiecesDriftInTheirLanesUntilTheyAreCaught) {
    Playing app("{recipe: catch_the_picture, theme: sea, moving: true}", "B");
    const QuestionManager& manager = WaitForQuestion(app);
    // The references are to the pieces themselves, so they outlive the temporary lists they are
    // taken from.
    const Object &caught = *LoosePieces(manager).at(0), &loose = *LoosePieces(manager).at(1);
    const Vec3 start = loose.Position();
    Catch(app, caught, "True");
    const Vec3 caughtAt = caught.Position();
    for (int second = 0; second < 20; ++second) {
        app.Wait(1);
        EXPECT_EQ(caught.tag, "True");
        // The local position is measured from the middle of the field, so the piece's centre plus
        // half its height must stay within half the field's height.
        EXPECT_LE(std::abs(loose.LocalPosition().y) + loose.Size().y / 2, manager.Owner().Size().y / 2);
    }
    EXPECT_EQ(caught.Position(), caughtAt);
    // The lanes run up and down: x stays and only y changes.
    EXPECT_NEAR(loose.Position().x, start.x, 0.001);
    EXPECT_NE(loose.Position().y, start.y);
}

TEST(Polymorph, ATimeOutInResetModeReleasesEveryPiece) {
    Playing app("{recipe: catch_the_picture, theme: toys, start_over: true, seconds: 25}", "B");
    auto& manager = dynamic_cast<PolymorphQManager&>(WaitForQuestion(app));
    Catch(app, *LoosePieces(manager).at(0), "True");
    app.WaitUntil("time is up", [] { return !OpenQuestion(); });
    WaitForQuestion(app);
    // Both pieces are loose again, the one caught before the time ran out included.
    EXPECT_EQ(LoosePieces(manager).size(), 2);
    Play(app, manager, false);
    app.Wait(0.3);
    EXPECT_EQ(app.StoredSteps().at(0).incorrectAnswerCount, 1);
}

}  // namespace
}  // namespace zendalo::testing

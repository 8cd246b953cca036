#pragma once

#include "runtime/physics.h"
#include "support/players.h"

// The player of the questions whose pieces move about.

namespace zendalo::testing {

/// Waits until a piece with that tag is in plain sight, full-sized and clear of the others, and taps it.
inline void Hunt(Harness& app, const QuestionManager& manager, std::string_view tag) {
    constexpr float margin = 0.6f, leastScale = 0.9f, recoverySeconds = 0.35f;
    Object& step = manager.GetCurDerivedQuestion().Owner();
    Object* found = nullptr;
    app.WaitUntil("a piece can be hit", [&] {
        for (const Collider* collider : step.FindAllBelow<Collider>()) {
            Object& piece = collider->Owner();
            const Vec2 centre = Harness::CentreOf(piece);
            const bool isClear = std::ranges::all_of(CollidersAt(centre), [&](const Collider* other) {
                return other == collider || tag == "True";  // The wanted pieces lie on top.
            });
            if (piece.tag == tag && isClear && piece.localScale.x > leastScale &&
                step.WorldRect().Grown(-margin).Contains(centre))
                found = &piece;
        }
        return found != nullptr;
    });
    app.Tap(*found);
    app.Wait(recoverySeconds);
}

template <class Manager>
void PlayHunt(Harness& app, Manager& manager, bool errs) {
    constexpr int mostTaps = 20;
    if (errs) Hunt(app, manager, "False");
    for (int taps = 0; !errs && taps < mostTaps && manager.AcceptsInput(); ++taps) Hunt(app, manager, "True");
}

}  // namespace zendalo::testing

#pragma once

#include "runtime/text.h"

namespace zendalo {

/// The overlay that keeps a screen from being touched while it waits for a server.
class Preloader final : public Component {
public:
    static void Describe(Type<Preloader>& type) { type.Field("text", &Preloader::text); }

    /// The overlay created last.
    static inline Singleton<Preloader> Instance;

    /// Empty texts mean the default ones. With a `timeLimit` above 0 it gives a notice after that many seconds and
    /// leaves; otherwise it stays until Hide. It takes over from an earlier overlay, which Hide could not reach.
    static void Create(Object& parent, std::string message = {}, float timeLimit = 0,
                       std::string timeLimitMessage = {});
    static void Hide();

    Ref<Text> text;
    Event<> OnTimeLimitReached;

private:
    void OnCreate() override { Instance = this; }
    Routine GiveUpAfter(float timeLimit, std::string timeLimitMessage);
};

}  // namespace zendalo

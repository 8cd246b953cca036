#include "weekend/games/drag_tangram.h"

#include "support/playing_game.h"

namespace zendalo::testing {
namespace {

const GamePlayerOf<DragTangramEQManager> player(PlayDragToTarget);

}  // namespace
}  // namespace zendalo::testing

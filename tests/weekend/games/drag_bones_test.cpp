#include "weekend/games/drag_bones.h"

#include "support/playing_game.h"

namespace zendalo::testing {
namespace {

const GamePlayerOf<DragBonesEQManager> player(PlayDragToTarget);

}  // namespace
}  // namespace zendalo::testing

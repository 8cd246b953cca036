#pragma once

#include "kit/motion.h"
#include "runtime/visuals.h"

namespace zendalo::content {

enum class Face { Calm, Happy, Surprised, Sad, Talking, Blinking };
enum class Move { Idle, Walk, Jump, Wave };

/// One of the cast in resources/cast/, drawn in resources/art/cast/. All share one rig, so all have every face and
/// every move. A figure is about 480 units tall, and its origin is between its feet.
class Character {
public:
    /// "arte", "titi", "dinong", "hug", "atto", "robot" or "ruvo". Throws on any other name.
    Character(std::string name);
    Character(const char* name) : Character(std::string(name)) {}

    std::string name;
    float voicePitch;

    /// A still figure, as a child named `objectName` (by default the character's name).
    Object& AddTo(Object& parent, Vec2 feet, float scale = 1, Face face = Face::Calm,
                  std::string objectName = {}) const;
    /// A figure with an animator of its own that repeats one move.
    Object& AddMoving(Object& parent, Vec2 feet, float scale, Move move, Face face = Face::Calm) const;

    /// A looping clip for the figure at `path`. Clips of different moves are equally long, so they can be added up.
    Clip Doing(Move move, Face face, const std::string& path = "") const;
    /// Poses a figure for a film.
    static void Pose(Object& figure, Move move, float time);
    Asset<Sprite> FaceSprite(Face face) const;
    /// The body with that face, without arms and feet, as one picture: for stickers and badges.
    Asset<Sprite> Portrait(Face face) const;
    static Image& FaceOf(Object& figure);
};

Face FaceNamed(const std::string& name);
Move MoveNamed(const std::string& name);

}  // namespace zendalo::content

#pragma once

#include "runtime/object.h"
#include "runtime/sprite.h"

namespace zendalo::content {

/// Where the cast's feet stand in every place, from the screen's centre.
inline constexpr float groundLevel = -400;

/// The picture of a place in resources/places/, as large as the design canvas. Its middle is left free.
Asset<Sprite> PlaceSprite(const std::string& place);

/// That picture over the whole parent, whatever the window's shape.
Object& AddScenery(Object& parent, const std::string& place);

/// Markup for drawings of our own: a soft cloud, and a band of hills from `left` to `right` whose line
/// `heightAt` gives.
std::string CloudMarkup(Vec2 centre, float scale);
std::string HillsMarkup(float left, float right, const std::function<float(float x)>& heightAt,
                        const std::string& fill);

}  // namespace zendalo::content

#pragma once
namespace sg {

// A moving shape stops this far short of what it hits, so that its next sweep does not start in
// contact. Bullet's sweeps themselves stop within 1 mm of a surface.
constexpr float kContactGap = 0.001f;
// Solid colliders this close count as touching for collision reports.
constexpr float kTouchDistance = 0.01f;
// Penetration shallower than this is left alone.
constexpr float kPenetrationSlop = 1e-4f;

}  // namespace sg

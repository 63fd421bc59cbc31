#pragma once
// What the game view draws, read from a world without changing it: the main camera, every
// collider and renderer as a primitive of its shape, the lights, the ambient light, fog, the
// sky and the post-render vignette. No GL here, so tests and tools can check what would be drawn.
//
// Reading never writes to the world or its log: the engine's checked values (Camera::applied,
// Light::applied, the fog checks) report nonsense in the log, so the view reads the raw fields
// and falls back to safe values silently; the game's own reads still report as they do in
// `play`.
#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Math.h"
#include "platform/math/Matrix4x4.h"
#include "platform/physics/ColliderShape.h"

namespace sg {

class World;
class GameObject;
class Collider;
class Renderer;
class Light;

namespace view {

enum class ShapeKind : uint8_t { Box, Sphere, Capsule };
// How an object stands out: the player and the event objects are drawn in colours of their own
// when no material says otherwise, and event triggers have their own outline colour.
enum class DrawRole : uint8_t { Plain, Player, Event };

struct DrawItem {
    ShapeKind kind = ShapeKind::Box;
    // World from the unit shape: the box [-1, 1]^3 and the unit sphere are scaled into it; a
    // capsule is placed with its axis along local Y and drawn from `radius` and `halfSegment`.
    Matrix4x4 model = Matrix4x4::identity();
    float radius = 0;
    float halfSegment = 0;
    Color color = Color::white;
    Color emission = Color::black;
    bool trigger = false;  // a translucent outline
    DrawRole role = DrawRole::Plain;
    GameObject* object = nullptr;  // valid for this frame only
};

struct LightItem {
    int type = 2;          // LightType: 0 spot, 1 directional, 2 point
    Vector3 position;      // point and spot
    Vector3 direction;     // the way the light shines (directional and spot)
    Color color;           // colour times intensity
    float range = 10;      // point and spot
    float spotCosine = 0;  // cosine of half the spot angle
};

struct ViewCamera {
    bool present = false;  // false: no main camera; the view shows the sky only
    Vector3 position;
    Quaternion rotation = Quaternion::identity();
    float fieldOfView = 60;
    float nearClip = 0.3f;
    float farClip = 1000;
    Matrix4x4 View() const;                    // world to camera (+Z forward)
    Matrix4x4 Projection(float aspect) const;  // GL clip space
};

struct FogSettings {
    bool enabled = false;
    int mode = 3;  // FogMode: 1 linear, 2 exponential, 3 exponential squared
    Color color{0.5f, 0.5f, 0.5f, 1};
    float density = 0.01f;
    float start = 0;
    float end = 300;
    // How much of the surface colour is left at `distance` (1 near, toward 0 far).
    float Visibility(float distance) const;
};

struct SceneFrame {
    ViewCamera camera;
    Color sky{0.19f, 0.3f, 0.47f, 1};  // the sky material's colour, else this
    Color ambient{0.2f, 0.2f, 0.2f, 1};
    FogSettings fog;
    float vignette = 0;  // strength of the post-render vignette (0: none this frame)
    std::vector<DrawItem> items;
    std::vector<LightItem> lights;
};

// Keeps the list of drawable components between frames and rebuilds it only when the world may
// have gained some: a scene opened, or objects or components were made or objects destroyed
// (the world's counts say so). Each frame then walks the kept list only, and recomputes an
// object's placement only when its transform changed.
class SceneCollector {
public:
    // Fills `out` (its vectors are reused) with what the world shows now.
    void Collect(World& world, SceneFrame& out);
    // Forgets the kept lists (a new world).
    void Reset();
    // How many times the kept lists were rebuilt (a diagnostic for tests and the benchmark).
    long long rescans() const { return rescans_; }
    size_t keptDrawables() const { return drawables_.size(); }

private:
    struct Drawable {
        Ref<GameObject> object;
        Ref<Collider> collider;  // empty: a renderer drawn as a unit box
        Ref<Renderer> renderer;  // empty: the default colours
        DrawRole role = DrawRole::Plain;
        uint32_t changeCount = 0;
        bool placed = false;
        Vector3 position;
        Quaternion rotation = Quaternion::identity();
        Vector3 lossyScale = Vector3::one;
    };
    void Rescan(World& world);
    bool NeedsRescan(World& world) const;

    std::vector<Drawable> drawables_;
    std::vector<Ref<Light>> lights_;
    int loadCount_ = -1;
    size_t liveObjects_ = 0;
    uint64_t objectsCreated_ = 0;
    uint64_t componentsAdded_ = 0;
    const World* world_ = nullptr;
    long long rescans_ = 0;
};

// The default colours of objects without a material.
Color DefaultColor(DrawRole role, bool trigger);

// The nearest item hit by a ray (world space), or -1. Boxes and spheres exactly, capsules as the
// box around them.
int PickItem(const SceneFrame& frame, const Vector3& origin, const Vector3& direction);

}  // namespace view
}  // namespace sg

/*
 * Turns the state of a world into a flat frame of camera, look, lights and shapes, and finds which
 * shape a ray hits. Collect first compares the world's counts with those stored at the last rescan
 * and rebuilds the kept lists if any differ, then walks those lists to fill the frame. The kept
 * entries also cache placements, keyed by the transform's change count. Values that are not finite
 * or are out of range are replaced before they reach the frame's camera, look and lights. PickItem
 * works on a filled frame alone and needs no world.
 */
#include "view/SceneDrawables.h"

#include <algorithm>
#include <cmath>

#include "combat/Vignette.h"
#include "events/EventActivator.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/Light.h"
#include "platform/rendering/Material.h"
#include "platform/rendering/RenderState.h"
#include "platform/rendering/Renderer.h"

namespace sg::view {

namespace {

bool Finite(float v) { return std::isfinite(v); }
bool Finite(const Color& c) { return Finite(c.r) && Finite(c.g) && Finite(c.b) && Finite(c.a); }

// Reads a colour property of a material without the warning Material::GetColor gives for one
// it lacks.
bool FindColor(const Material& m, const char* name, Color& out) {
    // The first entry of that name wins, and a miss leaves out untouched.
    for (const MaterialColor& c : m.colors)
        if (c.name == name) {
            out = c.value;
            return true;
        }
    return false;
}

bool FindFloat(const Material& m, const char* name, float& out) {
    for (const MaterialFloat& f : m.floats)
        if (f.name == name) {
            out = f.value;
            return true;
        }
    return false;
}

// The event test comes first, so an event object under the player is still Event. The Player tag
// is sought up the whole parent chain, so the player's child objects share its role. The answer is
// kept until the next rescan.
DrawRole RoleOf(const GameObject& object) {
    if (object.GetComponent<EventActivator>() || object.CompareTag("TriggerEvent"))
        return DrawRole::Event;
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (t->gameObject().CompareTag("Player")) return DrawRole::Player;
    return DrawRole::Plain;
}

// The unit capsule runs along Y, so axis 0 is turned onto X, axis 2 onto Z, and other values need
// no turn.
Quaternion CapsuleAxis(int axis) {
    if (axis == 0) return Quaternion::FromToRotation(Vector3::up, Vector3::right);
    if (axis == 2) return Quaternion::FromToRotation(Vector3::up, Vector3::forward);
    return Quaternion::identity();
}

// Overwrites the default colour in layers: the first shared material, then the renderer's property
// block, which wins where it has a value.
void ReadMaterial(const Renderer& renderer, DrawItem& item) {
    const Material* m =
        renderer.sharedMaterials.empty() ? nullptr : renderer.sharedMaterials.front().get();
    if (m) {
        item.color = m->color;
        Color e;
        if (FindColor(*m, Material::kEmissionColor, e)) item.emission = e;
    }
    const MaterialPropertyBlock& block = renderer.propertyBlock();
    if (!block.isEmpty()) {
        if (block.HasColor(Material::kMainColor)) item.color = block.GetColor(Material::kMainColor);
        if (block.HasColor(Material::kEmissionColor))
            item.emission = block.GetColor(Material::kEmissionColor);
    }
    // Checked last, so a bad value from either layer is caught.
    if (!Finite(item.color)) item.color = Color::white;
    if (!Finite(item.emission)) item.emission = Color::black;
}

// NaN, infinity, zero and negative values all give the fallback.
float Positive(float v, float fallback) { return Finite(v) && v > 0 ? v : fallback; }

}  // namespace

// Among triggers only Event stands apart; a player's trigger is coloured like a plain one.
Color DefaultColor(DrawRole role, bool trigger) {
    if (trigger)
        return role == DrawRole::Event ? Color(1.0f, 0.75f, 0.1f, 1) : Color(0.2f, 0.9f, 0.9f, 1);
    switch (role) {
        case DrawRole::Player:
            return {0.25f, 0.55f, 1.0f, 1};
        case DrawRole::Event:
            return {0.95f, 0.55f, 0.15f, 1};
        case DrawRole::Plain:
            break;
    }
    return {0.72f, 0.72f, 0.7f, 1};
}

Matrix4x4 ViewCamera::View() const {
    // Built with a scale of one, so scaling on the camera object does not distort the view.
    return Matrix4x4::TRS(position, rotation, Vector3::one).inverse();
}

Matrix4x4 ViewCamera::Projection(float aspect) const {
    return Matrix4x4::Perspective(fieldOfView, aspect, nearClip, farClip);
}

// With the linear defaults, start 0 and end 300, a distance of 75 leaves 0.75. With density 0.01,
// a distance of 200 leaves about 0.14 in mode 2 and 0.02 in mode 3.
float FogSettings::Visibility(float d) const {
    if (!enabled) return 1;
    float f = 1;
    switch (mode) {
        case 1:
            // An end not beyond start would divide by zero or invert the ramp, so it becomes a
            // sharp edge at end.
            f = end > start ? (end - d) / (end - start) : (d < end ? 1.0f : 0.0f);
            break;
        case 2:
            f = std::exp(-density * d);
            break;
        default:
            f = std::exp(-(density * d) * (density * d));
            break;
    }
    return std::clamp(f, 0.0f, 1.0f);
}

void SceneCollector::Reset() {
    drawables_.clear();
    lights_.clear();
    // A null world matches no real one, so the next Collect is bound to rescan.
    world_ = nullptr;
    loadCount_ = -1;
}

// Several counts are needed together: destroying one object and making another leaves the live
// count equal, but objectsCreated has moved.
bool SceneCollector::NeedsRescan(World& world) const {
    // Without new objects the live count only falls, so an unchanged one means none destroyed.
    return world_ != &world || loadCount_ != world.scenes().loadCount() ||
           liveObjects_ != world.liveObjectCount() || objectsCreated_ != world.objectsCreated() ||
           componentsAdded_ != world.componentsAdded();
}

void SceneCollector::Rescan(World& world) {
    ++rescans_;
    world_ = &world;
    loadCount_ = world.scenes().loadCount();
    liveObjects_ = world.liveObjectCount();
    objectsCreated_ = world.objectsCreated();
    componentsAdded_ = world.componentsAdded();
    // Kept placements survive a rescan, so a rescan costs no placement work for what is still
    // there.
    std::vector<Drawable> previous;
    // Hands the old entries over without copying and leaves drawables_ empty to be refilled.
    previous.swap(drawables_);
    // Must be the same order as the lower_bound below uses, or kept placements would not be found.
    std::sort(previous.begin(), previous.end(), [](const Drawable& a, const Drawable& b) {
        return a.collider.Get() != b.collider.Get() ? a.collider.Get() < b.collider.Get()
                                                    : a.renderer.Get() < b.renderer.Get();
    });
    lights_.clear();
    for (GameObject* go : world.AllObjects()) {
        Renderer* renderer = nullptr;
        bool hasCollider = false;
        for (const auto& c : go->components()) {
            // Only the first renderer is used, but every light is kept, even on objects that have
            // no shape to draw.
            if (!renderer) renderer = dynamic_cast<Renderer*>(c.get());
            if (dynamic_cast<Collider*>(c.get())) hasCollider = true;
            if (auto* light = dynamic_cast<Light*>(c.get())) lights_.emplace_back(light);
        }
        if (!hasCollider && !renderer) continue;
        DrawRole role = RoleOf(*go);
        // Called once for each collider, so an object with three colliders gives three entries
        // sharing one renderer and role.
        auto add = [&](Collider* collider) {
            Drawable d;
            d.object = go;
            d.collider = collider;
            d.renderer = renderer;
            d.role = role;
            auto it = std::lower_bound(previous.begin(), previous.end(), d,
                                       [](const Drawable& a, const Drawable& b) {
                                           return a.collider.Get() != b.collider.Get()
                                                      ? a.collider.Get() < b.collider.Get()
                                                      : a.renderer.Get() < b.renderer.Get();
                                       });
            // lower_bound may land on a neighbouring entry, so identity is confirmed before
            // copying. The change count travels with the placement, so Collect still notices a
            // transform that has moved since.
            if (it != previous.end() && it->collider.Get() == collider &&
                it->renderer.Get() == renderer && it->object.Get() == go) {
                d.changeCount = it->changeCount;
                d.placed = it->placed;
                d.position = it->position;
                d.rotation = it->rotation;
                d.lossyScale = it->lossyScale;
            }
            drawables_.push_back(d);
        };
        if (!hasCollider) {
            add(nullptr);
            continue;
        }
        for (const auto& c : go->components())
            if (auto* collider = dynamic_cast<Collider*>(c.get())) add(collider);
    }
}

void SceneCollector::Collect(World& world, SceneFrame& out) {
    if (NeedsRescan(world)) Rescan(world);
    out.items.clear();
    out.lights.clear();

    // ---- camera ----
    out.camera = ViewCamera{};
    if (Camera* cam = Camera::main()) {
        const Transform& t = cam->transform();
        out.camera.present = true;
        out.camera.position = t.position();
        out.camera.rotation = t.rotation().normalized();
        float fov = cam->fieldOfView;
        // A field of view outside the open range 0 to 180 has no usable perspective, so 60 stands
        // in.
        out.camera.fieldOfView = Finite(fov) && fov > 0 && fov < 180 ? fov : 60;
        out.camera.nearClip = Positive(cam->nearClipPlane, 0.3f);
        float far = cam->farClipPlane;
        // Keeps far beyond near: near 0.3 with far 0.1 gives a far plane of 300.
        out.camera.farClip =
            Finite(far) && far > out.camera.nearClip ? far : out.camera.nearClip * 1000;
    }

    // ---- the scene's look ----
    out.sky = SceneFrame{}.sky;
    out.ambient = SceneFrame{}.ambient;
    out.fog = FogSettings{};
    if (const RenderState* r = world.FindService<RenderState>()) {
        if (r->skybox && Finite(r->skybox->color)) out.sky = r->skybox->color;
        if (Finite(r->ambientLight)) out.ambient = r->ambientLight;
        out.fog.enabled = r->fog;
        int mode = static_cast<int>(r->fogMode);
        if (mode >= 1 && mode <= 3) out.fog.mode = mode;
        if (Finite(r->fogColor)) out.fog.color = r->fogColor;
        if (Finite(r->fogDensity) && r->fogDensity >= 0) out.fog.density = r->fogDensity;
        if (Finite(r->fogStartDistance)) out.fog.start = r->fogStartDistance;
        if (Finite(r->fogEndDistance)) out.fog.end = r->fogEndDistance;
    }

    // ---- the post-render vignette on the main camera ----
    out.vignette = 0;
    // The strongest enabled vignette wins; starting from 0 means negative strengths have no
    // effect.
    if (Camera* cam = Camera::main())
        for (Vignette* v : cam->gameObject().GetComponents<Vignette>()) {
            float strength = 0;
            if (v->isActiveAndEnabled() && v->material &&
                FindFloat(*v->material, Vignette::kProperty, strength) && Finite(strength))
                out.vignette = std::max(out.vignette, strength);
        }

    // ---- lights ----
    for (const Ref<Light>& ref : lights_) {
        Light* light = ref.Get();
        // NeedsRescan does not look at enabled states, so they are tested every frame.
        if (!light || !light->isActiveAndEnabled()) continue;
        float intensity = Finite(light->intensity) && light->intensity > 0 ? light->intensity : 0;
        if (intensity <= 0 || !Finite(light->color)) continue;
        const Transform& t = light->transform();
        LightItem l;
        l.type = static_cast<int>(light->type);
        l.position = t.position();
        l.direction = (t.rotation() * Vector3::forward).normalized();
        // Intensity is folded into the colour, so channels may pass 1: 0.5 at intensity 3 gives
        // 1.5.
        l.color = Color(light->color.r * intensity, light->color.g * intensity,
                        light->color.b * intensity, 1);
        l.range = Positive(light->range, 10);
        float angle = Finite(light->spotAngle) && light->spotAngle > 0 && light->spotAngle < 180
                          ? light->spotAngle
                          : 30;
        // spotAngle is the full cone, hence the half: 60 degrees gives cos 30, about 0.87.
        l.spotCosine = std::cos(angle * 0.5f * Mathf::Deg2Rad);
        out.lights.push_back(l);
    }

    // ---- shapes ----
    out.items.reserve(drawables_.size());
    // Taken by reference because the placement cache is written back into the kept entry.
    for (Drawable& d : drawables_) {
        GameObject* go = d.object.Get();
        if (!go || !go->activeInHierarchy()) continue;
        Collider* collider = d.collider.Get();
        Renderer* renderer = d.renderer.Get();
        // Either one is enough to draw. The collider decides the shape when enabled; otherwise the
        // renderer alone gives a box.
        bool useCollider = collider && collider->enabled();
        bool useRenderer = renderer && renderer->enabled();
        if (!useCollider && !useRenderer) continue;

        const Transform& t = go->transform();
        // placed is tested as well because a new entry's count of 0 could equal the transform's
        // own.
        if (!d.placed || d.changeCount != t.changeCount()) {
            d.placed = true;
            d.changeCount = t.changeCount();
            d.position = t.position();
            d.rotation = t.rotation().normalized();
            d.lossyScale = t.lossyScale();
        }

        DrawItem item;
        item.object = go;
        item.role = d.role;
        if (useCollider) {
            ColliderShape shape;
            collider->BuildShape(d.lossyScale, shape);
            // A collider that yields no shape drops the entry, even with an enabled renderer.
            if (shape.kind == ColliderShape::Kind::None) continue;
            // The centre is local, so it is scaled, turned and then moved: position (10, 0, 0), no
            // rotation, scale 2 and centre (0, 1, 0) give (10, 2, 0).
            Vector3 center =
                d.position + d.rotation * Vector3::Scale(collider->center, d.lossyScale);
            // An upright collider ignores the object's rotation for its shape, though its centre
            // was still turned with the object.
            Quaternion rotation = collider->upright() ? Quaternion::identity() : d.rotation;
            item.trigger = collider->isTrigger;
            switch (shape.kind) {
                case ColliderShape::Kind::Box:
                    item.kind = ShapeKind::Box;
                    // The unit box spans -1 to 1, so half extents serve directly as the scale.
                    item.model = Matrix4x4::TRS(center, rotation, shape.halfExtents);
                    break;
                case ColliderShape::Kind::Sphere:
                    item.kind = ShapeKind::Sphere;
                    item.model = Matrix4x4::TRS(center, rotation, Vector3::one * shape.radius);
                    break;
                default:
                    item.kind = ShapeKind::Capsule;
                    // No scale goes into the matrix; the sizes travel separately so that the round
                    // ends are not stretched.
                    item.model =
                        Matrix4x4::TRS(center, rotation * CapsuleAxis(shape.axis), Vector3::one);
                    item.radius = shape.radius;
                    item.halfSegment = shape.halfSegment;
                    break;
            }
        } else {
            item.kind = ShapeKind::Box;
            // Halved because the unit box is 2 wide: scale 1 draws a cube of side 1.
            item.model = Matrix4x4::TRS(d.position, d.rotation, d.lossyScale * 0.5f);
        }
        item.color = DefaultColor(d.role, item.trigger);
        // A trigger keeps its outline colour: it shows what the volume does, not what it wears.
        if (useRenderer && !item.trigger) ReadMaterial(*renderer, item);
        out.items.push_back(item);
    }
}

// Carries the ray into each item's unit space, where every test is against a unit sphere or the
// box from -1 to 1.
int PickItem(const SceneFrame& frame, const Vector3& origin, const Vector3& direction) {
    int best = -1;
    // A miss leaves t at infinity, which never beats this under the strict comparison; on a tie
    // the earlier item stays.
    float bestT = INFINITY;
    for (size_t i = 0; i < frame.items.size(); ++i) {
        const DrawItem& item = frame.items[i];
        Matrix4x4 m = item.model;
        // Capsule matrices carry no size, so it is added here: radius 0.5 and halfSegment 1 make a
        // box of half extents 0.5, 1.5, 0.5.
        if (item.kind == ShapeKind::Capsule)
            m = m *
                Matrix4x4::Scale(Vector3(item.radius, item.radius + item.halfSegment, item.radius));
        Matrix4x4 inv = m.inverse();
        Vector3 o = inv.MultiplyPoint(origin);
        Vector3 dir = inv.MultiplyVector(direction);
        float t = INFINITY;
        if (item.kind == ShapeKind::Sphere) {
            // b is half the usual linear coefficient, so the factors 4 and 2 drop out of the
            // quadratic formula.
            float a = Vector3::Dot(dir, dir), b = Vector3::Dot(o, dir), c = Vector3::Dot(o, o) - 1;
            float disc = b * b - a * c;
            if (a > 0 && disc >= 0) {
                float root = (-b - std::sqrt(disc)) / a;
                // A negative near root means the sphere is behind or around the origin; the far
                // root tells which, and from inside it gives the exit point.
                if (root < 0) root = (-b + std::sqrt(disc)) / a;
                if (root >= 0) t = root;
            }
        } else {
            // Narrows one interval of t by each axis in turn. Starting at 0 excludes what lies
            // behind, and an origin inside the box hits at 0.
            float t0 = 0, t1 = INFINITY;
            bool hit = true;
            for (int axis = 0; axis < 3 && hit; ++axis) {
                float oa = o[axis], da = dir[axis];
                // A ray parallel to these faces cannot be divided by da; it can hit only if it
                // already runs between them.
                if (std::fabs(da) < 1e-12f) {
                    hit = oa >= -1 && oa <= 1;
                    continue;
                }
                float a = (-1 - oa) / da, b = (1 - oa) / da;
                // A negative direction meets the +1 face first, so the pair is put in order.
                if (a > b) std::swap(a, b);
                t0 = std::max(t0, a);
                t1 = std::min(t1, b);
                hit = t0 <= t1;
            }
            if (hit) t = t0;
        }
        // The ray parameter is the same in both spaces: the direction was mapped, not normalized.
        if (t < bestT) {
            bestT = t;
            best = static_cast<int>(i);
        }
    }
    return best;
}

}  // namespace sg::view

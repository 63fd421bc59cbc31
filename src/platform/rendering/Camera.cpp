/*
 * Converts points between world, viewport and screen space for a perspective camera, and finds the
 * main camera. The public fields can hold anything, so the conversions read them through
 * applied(), which checks them and falls back to the last good values. World to screen goes by way
 * of the viewport, and each step has its inverse. Enabling and disabling keep the list in
 * RenderState up to date, and main() searches that list.
 */
#include "platform/rendering/Camera.h"

#include <cmath>

#include "platform/core/World.h"
#include "platform/rendering/RenderState.h"

namespace sg {

namespace {

// Depth used in divisions: a point in the camera's own plane maps far out, not to infinity.
float SafeDepth(float z) {
    // The sign is kept, so a point just behind the camera stays behind: -1e-9 becomes -1e-6. Exact
    // zero counts as in front.
    constexpr float kMin = 1e-6f;
    if (std::fabs(z) >= kMin) return z;
    return z < 0 ? -kMin : kMin;
}

// Half the height of the view at distance 1: 60 degrees gives tan 30 = 0.577, so at depth 10 the
// view reaches 5.77 above and below the axis.
float TanHalfFov(const CameraValues& v) { return std::tan(v.fieldOfView * 0.5f * Mathf::Deg2Rad); }

}  // namespace

Camera* Camera::main() {
    World* world = World::CurrentOrNull();
    const RenderState* state = world ? world->FindService<RenderState>() : nullptr;
    if (!state) return nullptr;
    // The earliest created of the tagged ones, as a scan of the scene in creation order would find.
    Camera* best = nullptr;
    // The list is in order of enabling, and a camera switched off and on goes to its end, hence
    // the comparison of creation indices.
    for (Camera* c : state->enabledCameras)
        if (c->CompareTag("MainCamera") &&
            (!best || c->gameObject().creationIndex() < best->gameObject().creationIndex()))
            best = c;
    return best;
}

// Const, yet it updates the mutable CheckedValue members, which remember the last good and the
// last reported values. `warn` runs only when a new bad value has to be reported.
CameraValues Camera::applied() const {
    auto warn = [this](const char* field, const std::string& bad, const char* rule,
                       const std::string& kept) {
        return "Camera on '" + gameObject().Path() + "': " + field + " " + bad + " is not " + rule +
               "; keeping " + kept;
    };
    CameraValues v;
    v.fieldOfView = fieldOfView_.Take(
        fieldOfView, IsFinite(fieldOfView) && fieldOfView > 0 && fieldOfView < 180, [&] {
            return warn("fieldOfView", FormatNumber(fieldOfView), "between 0 and 180 degrees",
                        FormatNumber(fieldOfView_.applied));
        });
    // Near is judged against the far plane in effect or the new one, so that changing both at
    // once works and only the field that broke the pair is reported.
    bool nearOk = IsFinite(nearClipPlane) && nearClipPlane > 0 &&
                  (nearClipPlane < farClipPlane_.applied || nearClipPlane < farClipPlane);
    v.nearClipPlane = nearClipPlane_.Take(nearClipPlane, nearOk, [&] {
        return warn("nearClipPlane", FormatNumber(nearClipPlane),
                    "above 0 and before the far clip plane", FormatNumber(nearClipPlane_.applied));
    });
    // Near must be settled first, as far is judged against it. Example: from 0.3 and 1000, setting
    // 2000 and 5000 together passes, near because 2000 < 5000 and far because 5000 > 2000.
    v.farClipPlane = farClipPlane_.Take(
        farClipPlane, IsFinite(farClipPlane) && farClipPlane > v.nearClipPlane, [&] {
            return warn("farClipPlane", FormatNumber(farClipPlane), "beyond the near clip plane",
                        FormatNumber(farClipPlane_.applied));
        });
    bool rectOk = IsFinite(rect.x) && IsFinite(rect.y) && IsFinite(rect.width) &&
                  IsFinite(rect.height) && rect.width > 0 && rect.height > 0;
    v.rect = rect_.Take(rect, rectOk, [&] {
        return warn("rect", FormatRect(rect), "a rect of positive size", FormatRect(rect_.applied));
    });
    // A far plane kept from before may now lie inside a new near plane.
    if (v.farClipPlane <= v.nearClipPlane) v.farClipPlane = v.nearClipPlane * 2;
    // Example: near 2000 with an infinite far. Near passes, far is refused and 1000 kept, so 4000
    // is returned while farClipPlane_.applied stays 1000.
    return v;
}

void Camera::OnEnable() {
    // The post-render pass runs from the render state service; a camera makes sure it exists.
    gameObject().world().Service<RenderState>().enabledCameras.push_back(this);
    // Called for its checks alone: bad fields are reported on enabling, not at the first
    // conversion.
    applied();
}

void Camera::OnDisable() {
    if (RenderState* state = gameObject().world().FindService<RenderState>())
        std::erase(state->enabledCameras, this);
}

Rect Camera::pixelRect() const {
    Vector2 screen = gameObject().world().screenSize;
    // A screen without a size counts as one pixel, which keeps the divisors in aspect() and
    // ScreenToViewportPoint above zero.
    float sw = screen.x > 0 ? screen.x : 1, sh = screen.y > 0 ? screen.y : 1;
    Rect r = applied().rect;
    // Example: rect (0.5, 0, 0.5, 1) on a 1920 x 1080 screen gives (960, 0, 960, 1080), an aspect
    // of 0.889.
    return {r.x * sw, r.y * sh, r.width * sw, r.height * sh};
}

int Camera::pixelWidth() const { return Mathf::RoundToInt(pixelRect().width); }
int Camera::pixelHeight() const { return Mathf::RoundToInt(pixelRect().height); }

float Camera::aspect() const {
    Rect p = pixelRect();
    return p.width / p.height;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    CameraValues v = applied();
    const Transform& t = transform();
    // Into the camera's own axes, so that local.z is the depth. The transform's scale plays no
    // part.
    Vector3 local = Quaternion::Inverse(t.rotation()) * (world - t.position());
    float depth = SafeDepth(local.z);
    float tanHalf = TanHalfFov(v);
    // z is returned unclamped, so a caller can tell a point behind the camera by its sign; there x
    // and y come out mirrored.
    return {0.5f + 0.5f * local.x / (depth * tanHalf * aspect()),
            0.5f + 0.5f * local.y / (depth * tanHalf), local.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    CameraValues v = applied();
    float tanHalf = TanHalfFov(v);
    float z = viewport.z;
    // Undoes WorldToViewportPoint. At z 0 every viewport point lands on the camera's position.
    Vector3 local((viewport.x - 0.5f) * 2 * z * tanHalf * aspect(),
                  (viewport.y - 0.5f) * 2 * z * tanHalf, z);
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    Rect p = pixelRect();
    return {p.x + viewport.x * p.width, p.y + viewport.y * p.height, viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    Rect p = pixelRect();
    return {(screen.x - p.x) / p.width, (screen.y - p.y) / p.height, screen.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    float nearPlane = applied().nearClipPlane;
    Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearPlane});
    // All sight lines meet at the camera's position, so the difference is the direction. The
    // incoming z is ignored, and a near plane above 0 keeps the direction from being zero.
    return Ray(onNear, onNear - transform().position());
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace sg

#pragma once
// Cameras and the conversions between world, viewport and screen space. Viewport space runs
// from (0, 0) bottom left to (1, 1) top right of the camera's rect; screen space is in pixels of
// World::screenSize; the z of both is the distance in front of the camera along its forward
// axis. Perspective projection only.
#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/rendering/CheckedValue.h"

namespace sg {

struct CameraValues {
    float fieldOfView = 60;      // vertical, degrees, above 0 and below 180
    float nearClipPlane = 0.3f;  // above 0
    float farClipPlane = 1000;   // beyond the near plane
    Rect rect{0, 0, 1, 1};       // normalized viewport rect, positive size
};

class Camera : public Behaviour {
public:
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Rect rect{0, 0, 1, 1};

    // The first active, enabled camera whose object is tagged "MainCamera"; null when none.
    static Camera* main();

    // The values in effect: nonsense is reported once and the last good value kept.
    CameraValues applied() const;

    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    Rect pixelRect() const;

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // From the near plane through the point, away from the camera.
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    mutable CheckedValue<float> fieldOfView_{60};
    mutable CheckedValue<float> nearClipPlane_{0.3f};
    mutable CheckedValue<float> farClipPlane_{1000};
    mutable CheckedValue<Rect> rect_{Rect{0, 0, 1, 1}};
};

}  // namespace sg

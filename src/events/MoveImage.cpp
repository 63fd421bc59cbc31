/*
 * Steps the anchored position and the size of a RectTransform toward their targets on each Update,
 * by speed times frame time. The two flags switch the halves independently.
 */
#include "events/MoveImage.h"

#include "platform/core/Behaviour.h"
#include "platform/ui/RectTransform.h"

namespace sg {

void MoveImage::Describe(Registry& r) {
    r.Component<MoveImage>("MoveImage")
        .Base<Behaviour>()
        .Doc("Moves and resizes the UI rectangle of its object; configured by the MoveImage step.")
        .Field("onMoving", &MoveImage::onMoving, "move toward destinationPosition")
        .Field("onScaling", &MoveImage::onScaling, "resize toward size")
        .Field("destinationPosition", &MoveImage::destinationPosition,
               "target anchored position in x, y")
        .Field("size", &MoveImage::size, "target size")
        .Field("speed", &MoveImage::speed, "units per second")
        .Field("scalingSpeed", &MoveImage::scalingSpeed, "units per second");
}

void MoveImage::Update() {
    if (!onMoving && !onScaling) return;
    auto* rect = GetComponent<RectTransform>();
    if (!rect) {
        // The lookup is repeated every frame, so a RectTransform added later is picked up, while
        // warned_ keeps the log to one line.
        if (!warned_) {
            warned_ = true;
            Debug::LogWarning(LogPrefix() + " has no RectTransform to move");
        }
        return;
    }
    float dt = Time::deltaTime();
    if (onMoving) {
        // z restarts at 0 each frame because anchoredPosition cannot store it. From the origin
        // toward (3, 0, 4), a step of 1 moves x by only 0.6.
        Vector3 p(rect->anchoredPosition.x, rect->anchoredPosition.y, 0);
        p = Vector3::MoveTowards(p, destinationPosition, speed * dt);
        rect->anchoredPosition = Vector2(p.x, p.y);
    }
    if (onScaling) rect->sizeDelta = Vector2::MoveTowards(rect->sizeDelta, size, scalingSpeed * dt);
}

}  // namespace sg

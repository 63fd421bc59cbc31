#include "events/MoveImage.h"

#include "platform/core/Reflection.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/ui/RectTransform.h"

namespace sg {

void MoveImage::Describe(Registry& r) {
    r.Component<MoveImage>("MoveImage")
        .Base<Behaviour>()
        .Doc("Moves and resizes the UI rectangle of its object; configured by the MoveImage step.")
        .Field("onMoving", &MoveImage::onMoving, "move toward destinationPosition (false)")
        .Field("onScaling", &MoveImage::onScaling, "resize toward size (false)")
        .Field("destinationPosition", &MoveImage::destinationPosition,
               "target anchored position in x, y ((0, 0, 0))")
        .Field("size", &MoveImage::size, "target size ((100, 100))")
        .Field("speed", &MoveImage::speed, "units per second (5)")
        .Field("scalingSpeed", &MoveImage::scalingSpeed, "units per second (5)");
}

void MoveImage::Update() {
    if (!onMoving && !onScaling) return;
    auto* rect = GetComponent<RectTransform>();
    if (!rect) {
        if (!warned_) {
            warned_ = true;
            Debug::LogWarning("MoveImage on '" + gameObject().Path() +
                              "' has no RectTransform to move");
        }
        return;
    }
    float dt = Time::deltaTime();
    if (onMoving) {
        Vector3 p(rect->anchoredPosition.x, rect->anchoredPosition.y, 0);
        p = Vector3::MoveTowards(p, destinationPosition, speed * dt);
        rect->anchoredPosition = Vector2(p.x, p.y);
    }
    if (onScaling) rect->sizeDelta = Vector2::MoveTowards(rect->sizeDelta, size, scalingSpeed * dt);
}

}  // namespace sg

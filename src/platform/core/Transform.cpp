/*
 * Computes world placement on demand by walking up the parents; just the local values are stored.
 * World setters convert their input into the parent's space, store it and call Changed, which
 * raises the change count of the whole subtree and tells the observers. SetParent keeps both
 * directions of the hierarchy in step, parent_ and children_, and then has the game object work
 * out its active state again.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace sg {

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

// Multiplies the scales axis by axis and leaves out the rotations between levels, so for a rotated
// child under an unevenly scaled parent the result is an approximation.
Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetPosition(const Vector3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    Changed();
}

void Transform::SetRotation(const Quaternion& r) {
    localRotation_ =
        parent_ ? (Quaternion::Inverse(parent_->rotation()) * r).normalized() : r.normalized();
    Changed();
}

// Goes depth first, so an observer hears about this transform before the counts of its descendants
// have risen.
void Transform::Changed() {
    // The descendants' world placement follows this one.
    ++changeCount_;  // unsigned: wraps
    if (observer_) observer_->OnTransformChanged(*this);
    for (Transform* child : children_) child->Changed();
}

// Scales, rotates, then moves, and hands the result to the parent. Without rotation, scale 2 and
// position 10 take local 2 to 2 * 2 + 10 = 14.
Vector3 Transform::TransformPoint(const Vector3& local) const {
    Vector3 p = localRotation_ * Vector3::Scale(localScale_, local) + localPosition_;
    return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse order, the outermost ancestor first: with scale 2 and position
// 10, world 14 gives (14 - 10) / 2 = 2. An axis with scale 0 has no inverse and yields 0.
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    Vector3 local = Quaternion::Inverse(localRotation_) * (p - localPosition_);
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return Vector3(safeDiv(local.x, localScale_.x), safeDiv(local.y, localScale_.y),
                   safeDiv(local.z, localScale_.z));
}

void Transform::Translate(const Vector3& delta, Space relativeTo) {
    if (relativeTo == Space::World)
        SetPosition(position() + delta);
    else
        SetPosition(position() + TransformDirection(delta));
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
    Quaternion q = Quaternion::Euler(eulers);
    if (relativeTo == Space::Self) {
        localRotation_ = (localRotation_ * q).normalized();
        Changed();
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
    if (relativeTo == Space::Self) {
        localRotation_ = (localRotation_ * Quaternion::AngleAxis(angle, axis)).normalized();
        Changed();
    } else {
        SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    Vector3 dir = worldPosition - position();
    // Too short a distance gives no direction to look in, so the rotation stays as it is.
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // The check comes before anything is changed, so a refused parent leaves the hierarchy as it
    // was.
    for (Transform* p = newParent; p; p = p->parent_)
        if (p == this)
            throw PlatformError("cannot parent '" + gameObject().name + "' under its own child");
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        // The scale that gives back the old world scale under the new parent: world 6 under a
        // parent of 3 becomes local 2. For a parent axis of 0 the world value is taken over
        // undivided.
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one;
        auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
        localScale_ = Vector3(safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z));
    }
    Changed();
    GameObject& go = gameObject();
    // An object still being built is activated later, by World::Wake or CreateGameObject.
    if (!go.building_) go.RefreshActive(parent_ ? parent_->gameObject().activeInHierarchy() : true);
}

Transform* Transform::Find(const std::string& path) const {
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    // Several children may share a name. For "a/b", an "a" without a child "b" does not end the
    // search; the next "a" is tried.
    for (Transform* c : children_) {
        if (c->gameObject().name != head) continue;
        if (slash == std::string::npos) return c;
        if (Transform* t = c->Find(path.substr(slash + 1))) return t;
    }
    return nullptr;
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetAsLastSibling() {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    s.push_back(this);
}

void Transform::DetachChildren() {
    // A copy, because each SetParent call removes the child from children_.
    auto kids = children_;
    for (Transform* c : kids) c->SetParent(nullptr, true);
}

}  // namespace sg

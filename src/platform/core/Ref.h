#pragma once
// Ref<T>: a handle to a scene object or component that reads empty once the object is
// destroyed. Using an empty Ref throws a PlatformError naming the field it was set from.
#include <string>
#include <type_traits>

#include "platform/core/Object.h"

namespace sg {

class UnsetReferenceError : public PlatformError {
public:
    explicit UnsetReferenceError(const char* field)
        : PlatformError(field && *field ? "unset reference '" + std::string(field) + "'"
                                        : std::string("unset reference")),
          field_(field ? field : "") {}
    const std::string& field() const { return field_; }

private:
    std::string field_;
};

template <class T>
class Ref {
public:
    using element_type = T;
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { Set(object); }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other)
        : slot_(other.slot_), generation_(other.generation_), field_(other.field_) {}

    Ref& operator=(T* object) {
        Set(object);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        slot_ = 0;
        generation_ = 0;
        return *this;
    }

    // The object, or nullptr when unset or destroyed.
    T* Get() const {
        if (generation_ == 0) return nullptr;
        Object* o = ObjectTable::Instance().Resolve(slot_, generation_);
        return (o && o->alive()) ? static_cast<T*>(o) : nullptr;
    }
    // The object; throws when unset or destroyed.
    T& operator*() const { return *Checked(); }
    T* operator->() const { return Checked(); }
    explicit operator bool() const { return Get() != nullptr; }
    operator T*() const { return Get(); }

    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }
    // An exact match for a plain pointer: with only the const one, C++20's reversed candidates
    // (through the implicit Ref(T*)) make `ref == ptr` ambiguous for clang.
    bool operator==(T* o) const { return Get() == o; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    // The field name used in error messages; set by the reflection when a scene fills the field.
    void SetFieldName(const char* name) { field_ = name; }
    const char* fieldName() const { return field_; }

private:
    template <class U>
    friend class Ref;
    void Set(T* object) {
        if (object) {
            slot_ = object->handleSlot();
            generation_ = object->handleGeneration();
        } else {
            slot_ = 0;
            generation_ = 0;
        }
    }
    T* Checked() const {
        T* o = Get();
        if (!o) throw UnsetReferenceError(field_);
        return o;
    }

    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
    const char* field_ = nullptr;
};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

}  // namespace sg

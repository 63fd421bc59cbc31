#pragma once
// An object's tag: reads and compares as a string; setting it tells the world, which keeps an
// index of objects by tag so that finding by tag costs the objects with that tag, not all.
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

namespace sg {

class GameObject;

class Tag {
public:
    explicit Tag(GameObject& owner) : owner_(&owner), value_("Untagged") {}
    Tag(const Tag&) = delete;
    Tag& operator=(const Tag& other) { return Set(other.value_); }
    Tag& operator=(const std::string& v) { return Set(v); }
    Tag& operator=(std::string&& v) { return Set(std::move(v)); }
    Tag& operator=(const char* v) { return Set(std::string(v)); }
    Tag& operator=(std::string_view v) { return Set(std::string(v)); }

    operator const std::string&() const { return value_; }
    const std::string& str() const { return value_; }
    const char* c_str() const { return value_.c_str(); }
    bool empty() const { return value_.empty(); }
    size_t size() const { return value_.size(); }

    friend bool operator==(const Tag& a, const Tag& b) { return a.value_ == b.value_; }
    friend bool operator==(const Tag& a, const std::string& b) { return a.value_ == b; }
    friend bool operator==(const Tag& a, const char* b) { return a.value_ == b; }
    friend bool operator==(const Tag& a, std::string_view b) { return a.value_ == b; }
    friend std::string operator+(const Tag& a, const std::string& b) { return a.value_ + b; }
    friend std::string operator+(const std::string& a, const Tag& b) { return a + b.value_; }
    friend std::string operator+(const Tag& a, const char* b) { return a.value_ + b; }
    friend std::string operator+(const char* a, const Tag& b) { return a + b.value_; }
    friend std::ostream& operator<<(std::ostream& out, const Tag& t) { return out << t.value_; }
    // Lets a tag be written into a JSON value as its string.
    template <class Json>
    friend void to_json(Json& j, const Tag& t) {
        j = t.value_;
    }

private:
    Tag& Set(std::string v);
    GameObject* owner_;
    std::string value_;
};

}  // namespace sg

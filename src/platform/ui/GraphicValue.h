#pragma once
// Fields of a graphic that the UISystem looks at (a text's string, an image's fill). They read
// as the plain value; writing one puts its graphic on the system's list of graphics to check, so
// a frame looks only at the graphics written since the last check, not at every graphic.
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

namespace sg {

class Graphic;

namespace detail {
// Tells the UISystem that `owner` was written (nothing while it is not watched).
void MarkGraphicChanged(Graphic* owner);
}  // namespace detail

// A graphic's string: reads as `const std::string&`; every write reports the change.
class GraphicString {
public:
    explicit GraphicString(Graphic* owner) : owner_(owner) {}
    GraphicString(const GraphicString&) = delete;  // belongs to one graphic
    GraphicString& operator=(const GraphicString& other) { return Set(other.value_); }
    GraphicString& operator=(const std::string& v) { return Set(v); }
    GraphicString& operator=(std::string&& v) { return Set(std::move(v)); }
    GraphicString& operator=(const char* v) { return Set(std::string(v)); }
    GraphicString& operator=(std::string_view v) { return Set(std::string(v)); }

    operator const std::string&() const { return value_; }
    const std::string& str() const { return value_; }
    const char* c_str() const { return value_.c_str(); }
    const char* data() const { return value_.data(); }
    bool empty() const { return value_.empty(); }
    size_t size() const { return value_.size(); }
    size_t length() const { return value_.size(); }
    std::string::const_iterator begin() const { return value_.begin(); }
    std::string::const_iterator end() const { return value_.end(); }
    char operator[](size_t i) const { return value_[i]; }
    char back() const { return value_.back(); }
    size_t find(std::string_view s, size_t from = 0) const { return value_.find(s, from); }
    std::string substr(size_t from, size_t count = std::string::npos) const {
        return value_.substr(from, count);
    }

    GraphicString& operator+=(std::string_view s) {
        value_ += s;
        return Changed();
    }
    GraphicString& operator+=(const std::string& s) {
        value_ += s;
        return Changed();
    }
    GraphicString& operator+=(const char* s) {
        value_ += s;
        return Changed();
    }
    GraphicString& operator+=(char c) {
        value_ += c;
        return Changed();
    }
    void clear() { Set(std::string()); }
    void push_back(char c) { *this += c; }
    void pop_back() {
        value_.pop_back();
        Changed();
    }
    // For an edit the operations above do not cover: `edit(std::string&)` runs on the value,
    // then the change is reported.
    template <class F>
    void Edit(F&& edit) {
        std::forward<F>(edit)(value_);
        Changed();
    }

    friend bool operator==(const GraphicString& a, const GraphicString& b) {
        return a.value_ == b.value_;
    }
    friend bool operator==(const GraphicString& a, const std::string& b) { return a.value_ == b; }
    friend bool operator==(const GraphicString& a, const char* b) { return a.value_ == b; }
    friend bool operator==(const GraphicString& a, std::string_view b) { return a.value_ == b; }
    friend std::string operator+(const GraphicString& a, const std::string& b) {
        return a.value_ + b;
    }
    friend std::string operator+(const std::string& a, const GraphicString& b) {
        return a + b.value_;
    }
    friend std::string operator+(const GraphicString& a, const char* b) { return a.value_ + b; }
    friend std::string operator+(const char* a, const GraphicString& b) { return a + b.value_; }
    friend std::string operator+(const GraphicString& a, char b) { return a.value_ + b; }
    friend std::ostream& operator<<(std::ostream& out, const GraphicString& s) {
        return out << s.value_;
    }
    // Lets it be written into a JSON value as its string.
    template <class Json>
    friend void to_json(Json& j, const GraphicString& s) {
        j = s.value_;
    }

private:
    GraphicString& Set(std::string v) {
        value_ = std::move(v);
        return Changed();
    }
    GraphicString& Changed() {
        detail::MarkGraphicChanged(owner_);
        return *this;
    }
    Graphic* owner_;
    std::string value_;
};

// A graphic's number that the UISystem brings back into range (an image's fill): reads as a
// float; every write reports the change.
class GraphicFloat {
public:
    GraphicFloat(Graphic* owner, float value) : owner_(owner), value_(value) {}
    GraphicFloat(const GraphicFloat&) = delete;  // belongs to one graphic
    GraphicFloat& operator=(const GraphicFloat& other) { return Set(other.value_); }
    GraphicFloat& operator=(float v) { return Set(v); }
    GraphicFloat& operator+=(float v) { return Set(value_ + v); }
    GraphicFloat& operator-=(float v) { return Set(value_ - v); }

    operator float() const { return value_; }
    float get() const { return value_; }

    friend std::ostream& operator<<(std::ostream& out, const GraphicFloat& f) {
        return out << f.value_;
    }
    template <class Json>
    friend void to_json(Json& j, const GraphicFloat& f) {
        j = f.value_;
    }

private:
    GraphicFloat& Set(float v) {
        value_ = v;
        detail::MarkGraphicChanged(owner_);
        return *this;
    }
    Graphic* owner_;
    float value_;
};

}  // namespace sg

#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace sg {

// A message or operation name, interned once for the process: a lookup by id is an index, with
// no string work. Ids outlive re-registration, so one resolved when a scene loads stays valid.
class MessageId {
public:
    MessageId() = default;
    static MessageId Of(std::string_view name);    // interns the name
    static MessageId Find(std::string_view name);  // unset when nothing interned the name
    bool valid() const { return value_ != 0; }
    uint32_t value() const { return value_; }
    const std::string& name() const;  // "" for an unset id
    friend bool operator==(MessageId a, MessageId b) { return a.value_ == b.value_; }

private:
    explicit MessageId(uint32_t value) : value_(value) {}
    uint32_t value_ = 0;
};

}  // namespace sg

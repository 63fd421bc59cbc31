#pragma once
// Shaders are known by name only; materials name theirs.
#include <memory>
#include <string>

#include "platform/core/Asset.h"

namespace sg {

class Shader : public Asset {
public:
    // The same shared shader for the same name within a world, made on first request. An
    // empty name finds nothing (warning).
    static std::shared_ptr<Shader> Find(const std::string& name);
};

}  // namespace sg

/*
 * Passes shader lookups on to the RenderState, which holds the shaders by name.
 */
#include "platform/rendering/Shader.h"

#include "platform/core/World.h"
#include "platform/rendering/RenderState.h"

namespace sg {

std::shared_ptr<Shader> Shader::Find(const std::string& name) {
    return RenderSettings::Get().FindShader(name);
}

}  // namespace sg

/*
 * Carries a scene's opening look from its file into the world's RenderState. Describe registers
 * the record's fields and a handler for the "render" block; the handler reads the block into a
 * fresh record, and ApplyTo then writes that record over the state. Numbers and colours must pass
 * a finiteness check on the way, the rest is copied directly.
 */
#include "platform/rendering/SceneRenderSettings.h"

#include <cmath>

#include "platform/core/Reflection.h"
#include "platform/core/World.h"

namespace sg {

namespace {

// One bad channel is enough to refuse the whole colour.
bool Finite(const Color& c) {
    return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a);
}

// Each value is judged alone, so a refused one does not hold back the others: with a NaN
// fogDensity and a fogEndDistance of 50, the density stays as it was and the distance becomes 50.
template <class T>
void Take(T& target, const T& value, bool valid, const std::string& source, const char* field) {
    if (valid) {
        target = value;
        return;
    }
    Debug::LogWarning(source + ": " + field + " is not a finite value; keeping the current one");
}

}  // namespace

void SceneRenderSettings::ApplyTo(RenderState& s, const std::string& source) const {
    s.fog = fog;
    s.fogMode = fogMode;
    Take(s.fogColor, fogColor, Finite(fogColor), source, "fogColor");
    Take(s.fogDensity, fogDensity, std::isfinite(fogDensity), source, "fogDensity");
    Take(s.fogStartDistance, fogStartDistance, std::isfinite(fogStartDistance), source,
         "fogStartDistance");
    Take(s.fogEndDistance, fogEndDistance, std::isfinite(fogEndDistance), source, "fogEndDistance");
    Take(s.ambientLight, ambientLight, Finite(ambientLight), source, "ambientLight");
    s.skybox = skybox;
}

void SceneRenderSettings::Describe(Registry& r) {
    r.Record<SceneRenderSettings>("SceneRenderSettings")
        .Doc("A scene file's top-level \"render\" block: the look the scene opens with.")
        .Field("fog", &SceneRenderSettings::fog, "fog on")
        .Field("fogMode", &SceneRenderSettings::fogMode,
               "Linear, Exponential or ExponentialSquared")
        .Field("fogColor", &SceneRenderSettings::fogColor)
        .Field("fogDensity", &SceneRenderSettings::fogDensity, "exponential modes, 0 or more")
        .Field("fogStartDistance", &SceneRenderSettings::fogStartDistance,
               "linear mode, world units")
        .Field("fogEndDistance", &SceneRenderSettings::fogEndDistance, "linear mode, world units")
        .Field("ambientLight", &SceneRenderSettings::ambientLight)
        .Field("skybox", &SceneRenderSettings::skybox, "sky Material asset");
    r.Module("scene-render")
        .SceneBlock(
            "render",
            [](World& world, const json::Node* block, ReadContext& ctx, bool apply) {
                // Starts from the defaults, so a scene without a block does not inherit the look
                // of the scene before it.
                SceneRenderSettings settings;
                if (block) Codec<SceneRenderSettings>::Read(settings, *block, ctx);
                // With apply false a given block is still read through ctx, but the world is left
                // unchanged.
                if (apply)
                    settings.ApplyTo(world.Service<RenderState>(), "the scene's render block");
            },
            "SceneRenderSettings");
}

}  // namespace sg

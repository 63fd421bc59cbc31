// The render, lights and cameras sections of the state dump.
#include <nlohmann/json.hpp>

#include "platform/core/World.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/Light.h"
#include "platform/rendering/Material.h"
#include "platform/rendering/RenderState.h"

namespace sg {

namespace {

// Always four numbers, alpha included, in the [r, g, b, a] order that material files use.
nlohmann::json ColorJson(const Color& c) { return nlohmann::json::array({c.r, c.g, c.b, c.a}); }

const char* LightTypeName(LightType t) {
    switch (t) {
        case LightType::Spot:
            return "Spot";
        case LightType::Directional:
            return "Directional";
        case LightType::Point:
            return "Point";
        case LightType::Area:
            return "Area";
    }
    // Reached only when the field holds a number outside the enumeration, such as one made by a
    // cast. With no default case above, compilers can warn about an enumerator left out of the
    // switch.
    return "Unknown";
}

}  // namespace

// Writes the "render", "lights" and "cameras" keys of out, replacing earlier values under them and
// leaving other keys alone. A null s means the world has no RenderState, and the defaults are
// written.
void DumpRendering(const World& world, const RenderState* s, nlohmann::json& out) {
    nlohmann::json render;
    if (s) {
        render["fog"] = s->fog;
        // Mode and density go through their checks, so the dump shows what is in effect and not a
        // rejected raw value. The neighbouring fields are written as they stand.
        render["fogMode"] = FogModeName(s->appliedFogMode());
        render["fogColor"] = ColorJson(s->fogColor);
        render["fogDensity"] = s->appliedFogDensity();
        render["fogStartDistance"] = s->fogStartDistance;
        render["fogEndDistance"] = s->fogEndDistance;
        render["ambientLight"] = ColorJson(s->ambientLight);
        // The asset id is preferred; a material without one is shown by name, and no sky at all
        // becomes JSON null.
        if (s->skybox)
            render["skybox"] = s->skybox->id.empty() ? s->skybox->name : s->skybox->id;
        else
            render["skybox"] = nullptr;
        render["qualityLevel"] = s->qualityLevel();
    } else {
        // No one touched the look this run: the defaults.
        render["fog"] = false;
        // These values repeat the field defaults of RenderSettingsInit and have to change together
        // with them.
        render["fogMode"] = FogModeName(FogMode::ExponentialSquared);
        render["fogColor"] = ColorJson(Color(0.5f, 0.5f, 0.5f, 1));
        // The f suffix matters: JSON numbers are stored as double, and 0.01f widened differs from
        // 0.01. A float here prints the same digits as appliedFogDensity() does for the same
        // setting.
        render["fogDensity"] = 0.01f;
        render["fogStartDistance"] = 0.0f;
        render["fogEndDistance"] = 300.0f;
        render["ambientLight"] = ColorJson(Color(0.2f, 0.2f, 0.2f, 1));
        render["skybox"] = nullptr;
        render["qualityLevel"] = RenderState::kDefaultQualityLevel;
    }
    out["render"] = std::move(render);

    // Created as an array so that a world without lights gives [] and not null; the cameras below
    // do the same.
    nlohmann::json lights = nlohmann::json::array();
    for (Light* light : world.FindObjectsOfType<Light>(true)) {
        // Not a pure read: applied() runs the checks, so a bad value written since the last check
        // can be reported during the dump.
        LightValues v = light->applied();
        nlohmann::json l;
        l["path"] = light->gameObject().Path();
        l["enabled"] = light->enabled();
        l["type"] = LightTypeName(light->type);
        l["color"] = ColorJson(v.color);
        l["intensity"] = v.intensity;
        l["bounceIntensity"] = v.bounceIntensity;
        l["shadowStrength"] = v.shadowStrength;
        l["range"] = v.range;
        lights.push_back(std::move(l));
    }
    out["lights"] = std::move(lights);

    nlohmann::json cameras = nlohmann::json::array();
    for (Camera* camera : world.FindObjectsOfType<Camera>(true)) {
        // As with lights, the checked values are dumped, not the raw fields.
        CameraValues v = camera->applied();
        nlohmann::json c;
        c["path"] = camera->gameObject().Path();
        c["enabled"] = camera->enabled();
        c["fieldOfView"] = v.fieldOfView;
        c["nearClipPlane"] = v.nearClipPlane;
        c["farClipPlane"] = v.farClipPlane;
        cameras.push_back(std::move(c));
    }
    out["cameras"] = std::move(cameras);
}

}  // namespace sg

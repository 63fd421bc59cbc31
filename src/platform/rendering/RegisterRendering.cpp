#include "platform/rendering/RegisterRendering.h"

#include <nlohmann/json.hpp>

#include "platform/core/Reflection.h"
#include "platform/core/World.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/Light.h"
#include "platform/rendering/Material.h"
#include "platform/rendering/RenderSettingsInit.h"
#include "platform/rendering/SceneRenderSettings.h"
#include "platform/rendering/RenderState.h"
#include "platform/rendering/Renderer.h"
#include "platform/rendering/Shader.h"
#include "platform/rendering/Texture.h"

namespace sg {

void RegisterRendering(Registry& r) {
    r.Enum<FogMode>("FogMode", {{"Linear", FogMode::Linear},
                                {"Exponential", FogMode::Exponential},
                                {"ExponentialSquared", FogMode::ExponentialSquared}});
    r.Enum<LightType>("LightType", {{"Spot", LightType::Spot},
                                    {"Directional", LightType::Directional},
                                    {"Point", LightType::Point},
                                    {"Area", LightType::Area}});

    r.AssetType<Shader>("Shader").Doc("A shader, known by its name.");
    r.AssetType<Texture>("Texture")
        .Doc("A texture (size only; nothing is drawn headless).")
        .Field("width", &Texture::width, "pixels, default 0")
        .Field("height", &Texture::height, "pixels, default 0");

    r.Record<MaterialFloat>("MaterialFloat")
        .Field("name", &MaterialFloat::name, "property name, e.g. \"_Angle\"")
        .Field("value", &MaterialFloat::value, "default 0");
    r.Record<MaterialColor>("MaterialColor")
        .Field("name", &MaterialColor::name, "property name, e.g. \"_EmissionColor\"")
        .Field("value", &MaterialColor::value, "[r, g, b, a], default white");
    r.Record<MaterialTexture>("MaterialTexture")
        .Field("name", &MaterialTexture::name, "property name, e.g. \"_MainTex\"")
        .Field("texture", &MaterialTexture::texture, "Texture asset, default none")
        .Field("offset", &MaterialTexture::offset, "texture coordinate offset, default [0, 0]")
        .Field("scale", &MaterialTexture::scale, "texture coordinate scale, default [1, 1]");
    r.AssetType<Material>("Material")
        .Doc("Shared material; a renderer's own copy is made when a behaviour asks for it.")
        .Field("shaderName", &Material::shaderName, "shader name, default \"Standard\"")
        .Field("color", &Material::color, "the \"_Color\" property, default white")
        .Field("floats", &Material::floats, "list of { name, value }")
        .Field("colors", &Material::colors, "list of { name, value }")
        .Field("textures", &Material::textures, "list of { name, texture, offset, scale }")
        .Field("keywords", &Material::keywords, "enabled shader keywords");

    r.Component<Renderer>("Renderer")
        .Base<Behaviour>()
        .Doc("Base of the renderers.")
        .Field("materials", &Renderer::sharedMaterials, "Material assets, one per slot");
    r.Component<MeshRenderer>("MeshRenderer")
        .Base<Renderer>()
        .Doc("Draws the object's mesh with its materials.");
    r.Component<SkinnedMeshRenderer>("SkinnedMeshRenderer")
        .Base<Renderer>()
        .Doc("Draws the object's skinned mesh with its materials.");

    r.Component<Light>("Light")
        .Base<Behaviour>()
        .Doc("A light. Nonsense values are reported and the last good value stays in effect.")
        .Field("type", &Light::type, "Spot, Directional, Point (default) or Area")
        .Field("color", &Light::color, "default white")
        .Field("intensity", &Light::intensity, "0 or more, default 1")
        .Field("bounceIntensity", &Light::bounceIntensity,
               "indirect light multiplier, 0 or more, default 1")
        .Field("shadowStrength", &Light::shadowStrength, "0..1, default 1")
        .Field("range", &Light::range, "world units, default 10")
        .Field("spotAngle", &Light::spotAngle, "degrees, default 30");

    r.Component<Camera>("Camera")
        .Base<Behaviour>()
        .Doc("A perspective camera; the one tagged \"MainCamera\" is the main camera.")
        .Field("fieldOfView", &Camera::fieldOfView, "vertical, degrees, default 60")
        .Field("nearClipPlane", &Camera::nearClipPlane, "world units, default 0.3")
        .Field("farClipPlane", &Camera::farClipPlane, "world units, default 1000")
        .Field("rect", &Camera::rect,
               "normalized viewport rect {x, y, width, height}, default whole screen");

    SceneRenderSettings::Describe(r);
    r.Component<RenderSettingsInit>("RenderSettingsInit")
        .Base<Behaviour>()
        .Doc("Sets the scene's fog, ambient light and sky when its object wakes.")
        .Field("fog", &RenderSettingsInit::fog, "fog on, default false")
        .Field("fogColor", &RenderSettingsInit::fogColor, "default [0.5, 0.5, 0.5, 1]")
        .Field("fogDensity", &RenderSettingsInit::fogDensity, "exponential modes, default 0.01")
        .Field("fogStartDistance", &RenderSettingsInit::fogStartDistance, "linear mode, default 0")
        .Field("fogEndDistance", &RenderSettingsInit::fogEndDistance, "linear mode, default 300")
        .Field("fogMode", &RenderSettingsInit::fogMode,
               "Linear, Exponential or ExponentialSquared (default)")
        .Field("ambientLight", &RenderSettingsInit::ambientLight, "default [0.2, 0.2, 0.2, 1]")
        .Field("skybox", &RenderSettingsInit::skybox, "sky Material asset, default none");

    // The dump has the render sections even in a run that never touched the look.
    r.Module("rendering").DumpSections([](const World& world, nlohmann::json& out) {
        DumpRendering(world, world.FindService<RenderState>(), out);
    });
}

}  // namespace sg

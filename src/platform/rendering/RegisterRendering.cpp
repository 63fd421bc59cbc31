/*
 * Describes the rendering types to the registry, tying the names used in scene and asset files to
 * C++ members, and hooks the rendering sections into the state dump. Enumerations and plain
 * records come first, then the assets and components whose fields use them. The registered fields
 * are the raw ones; range checks stay with the types themselves.
 */
#include "platform/rendering/RegisterRendering.h"

#include <nlohmann/json.hpp>

#include "platform/core/Reflection.h"
#include "platform/core/World.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/Light.h"
#include "platform/rendering/Material.h"
#include "platform/rendering/RenderSettingsInit.h"
#include "platform/rendering/RenderState.h"
#include "platform/rendering/Renderer.h"
#include "platform/rendering/SceneRenderSettings.h"
#include "platform/rendering/Shader.h"
#include "platform/rendering/Texture.h"

namespace sg {

// The quoted names are the file format: a C++ member can be renamed freely, but changing its
// string breaks the files that use it.
void RegisterRendering(Registry& r) {
    // These spellings match FogModeName, so the dump shows a mode the way a scene writes it. A new
    // mode needs an entry in both, and in the validity test of RenderState::appliedFogMode.
    r.Enum<FogMode>("FogMode", {{"Linear", FogMode::Linear},
                                {"Exponential", FogMode::Exponential},
                                {"ExponentialSquared", FogMode::ExponentialSquared}});
    // Kept in step with LightTypeName in the dump, which spells the types the same way.
    r.Enum<LightType>("LightType", {{"Spot", LightType::Spot},
                                    {"Directional", LightType::Directional},
                                    {"Point", LightType::Point},
                                    {"Area", LightType::Area}});

    // No fields are registered, because a shader is identified by its name alone;
    // RenderState::FindShader makes one for a name it has not met.
    r.AssetType<Shader>("Shader").Doc("A shader, known by its name.");
    r.AssetType<Texture>("Texture")
        .Doc("A texture (size only; nothing is drawn headless).")
        .Field("width", &Texture::width, "pixels")
        .Field("height", &Texture::height, "pixels");

    // The three records are the element types of Material's lists, and their field names are the
    // keys inside each list entry.
    r.Record<MaterialFloat>("MaterialFloat")
        .Field("name", &MaterialFloat::name, "property name, e.g. \"_Angle\"")
        .Field("value", &MaterialFloat::value);
    r.Record<MaterialColor>("MaterialColor")
        .Field("name", &MaterialColor::name, "property name, e.g. \"_EmissionColor\"")
        .Field("value", &MaterialColor::value, "[r, g, b, a]");
    // Offset and scale belong to the entry, not to the texture asset, so two materials can share a
    // texture and place it differently.
    r.Record<MaterialTexture>("MaterialTexture")
        .Field("name", &MaterialTexture::name, "property name, e.g. \"_MainTex\"")
        .Field("texture", &MaterialTexture::texture, "Texture asset")
        .Field("offset", &MaterialTexture::offset, "texture coordinate offset")
        .Field("scale", &MaterialTexture::scale, "texture coordinate scale");
    // The main colour has its own "color" key. A "_Color" entry placed in "colors" would not be
    // read, as Material::GetColor answers that name from the field.
    r.AssetType<Material>("Material")
        .Doc("Shared material; a renderer's own copy is made when a behaviour asks for it.")
        .Field("shaderName", &Material::shaderName, "shader name")
        .Field("color", &Material::color, "the \"_Color\" property")
        .Field("floats", &Material::floats, "list of { name, value }")
        .Field("colors", &Material::colors, "list of { name, value }")
        .Field("textures", &Material::textures, "list of { name, texture, offset, scale }")
        .Field("keywords", &Material::keywords, "enabled shader keywords");

    // The file key "materials" maps to the member sharedMaterials. It is registered once here, and
    // the two renderers below name this type as their base instead of repeating it.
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

    // An out-of-range number can therefore sit in these fields. Light::OnEnable calls applied(),
    // which checks them and keeps the previous good value, for example intensity 1 when a new
    // light is given -2.
    r.Component<Light>("Light")
        .Base<Behaviour>()
        .Doc("A light. Nonsense values are reported and the last good value stays in effect.")
        .Field("type", &Light::type, "Spot, Directional, Point or Area")
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity, "0 or more")
        .Field("bounceIntensity", &Light::bounceIntensity, "indirect light multiplier, 0 or more")
        .Field("shadowStrength", &Light::shadowStrength, "0..1")
        .Field("range", &Light::range, "world units")
        .Field("spotAngle", &Light::spotAngle, "degrees");

    // The clip planes and field of view are raw too; the dump reads them through
    // Camera::applied().
    r.Component<Camera>("Camera")
        .Base<Behaviour>()
        .Doc("A perspective camera; the one tagged \"MainCamera\" is the main camera.")
        .Field("fieldOfView", &Camera::fieldOfView, "vertical, degrees")
        .Field("nearClipPlane", &Camera::nearClipPlane, "world units")
        .Field("farClipPlane", &Camera::farClipPlane, "world units")
        .Field("rect", &Camera::rect, "normalized viewport rect {x, y, width, height}");

    SceneRenderSettings::Describe(r);
    // The fields mirror those that RenderSettingsInit::Awake copies into a SceneRenderSettings; a
    // field added here has no effect until Awake copies it as well.
    r.Component<RenderSettingsInit>("RenderSettingsInit")
        .Base<Behaviour>()
        .Doc("Sets the scene's fog, ambient light and sky when its object wakes.")
        .Field("fog", &RenderSettingsInit::fog, "fog on")
        .Field("fogColor", &RenderSettingsInit::fogColor)
        .Field("fogDensity", &RenderSettingsInit::fogDensity, "exponential modes")
        .Field("fogStartDistance", &RenderSettingsInit::fogStartDistance, "linear mode")
        .Field("fogEndDistance", &RenderSettingsInit::fogEndDistance, "linear mode")
        .Field("fogMode", &RenderSettingsInit::fogMode, "Linear, Exponential or ExponentialSquared")
        .Field("ambientLight", &RenderSettingsInit::ambientLight)
        .Field("skybox", &RenderSettingsInit::skybox, "sky Material asset");

    // The dump has the render sections even in a run that never touched the look.
    r.Module("rendering").DumpSections([](const World& world, nlohmann::json& out) {
        // FindService may give null, which DumpRendering accepts and answers with default values.
        // The lambda captures nothing, so it depends only on the world it is handed.
        DumpRendering(world, world.FindService<RenderState>(), out);
    });
}

}  // namespace sg

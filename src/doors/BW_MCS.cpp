/*
 * Gives modular house pieces a single pass at start-up: it writes the texture angle to the
 * matching renderers, destroys the pieces that are switched off and removes the component. Both
 * module kinds build this from the steps in TextureRotator, which share transformsArray:
 * CollectTransforms fills it and StripSwitchedOff reads it, so collecting must come first. The two
 * Start methods differ in which collection the strip works from. CollectUniqueMtls and
 * CalculateTextureRotation are not part of that pass and are offered as registered operations.
 */
#include "doors/BW_MCS.h"

#include <algorithm>

#include "platform/rendering/Material.h"
#include "platform/rendering/Renderer.h"

namespace sg {

void TextureRotator::CollectTransforms() {
    transformsArray.clear();
    // The argument true includes inactive objects; without it the switched-off pieces would be
    // missing from the list and would never be stripped.
    for (Transform* t : gameObject().GetComponentsInChildren<Transform>(true))
        transformsArray.emplace_back(t);
}

// Refreshes the list itself, so it can be called at any time, and counts from 0 so that
// rotatableCount describes this run alone. As a side effect it replaces whatever transformsArray
// held, which matters to both Start methods.
void TextureRotator::RotateTexture() {
    rotatableCount = 0;
    mtlPropertyBlock = MaterialPropertyBlock();
    CollectTransforms();
    for (const Ref<Transform>& ref : transformsArray) {
        Transform* t = ref.Get();
        if (!t) continue;
        auto* renderer = t->gameObject().GetComponent<MeshRenderer>();
        if (!renderer) continue;
        AssetRef<Material> first = renderer->sharedMaterial();
        // Only the first material decides. A renderer that has the rotating shader in a later slot
        // is neither turned nor counted.
        if (!first || first->shaderName != kRotateShader) continue;
        ++rotatableCount;
        mtlPropertyBlock.SetFloat(kAngle, UVsAngle);
        // The property block overrides the angle for this renderer alone. The shared material
        // keeps its own value, so modules that use the same material can show different angles.
        renderer->SetPropertyBlock(mtlPropertyBlock);
    }
}

// Steps a quarter turn and wraps round: 0, 90, 180, 270, then 0 again; a value of 270 or more goes
// to 0. It changes only the number, so RotateTexture has to run afterwards for the renderers to
// show it.
void TextureRotator::CalculateTextureRotation() { UVsAngle = UVsAngle < 270 ? UVsAngle + 90 : 0; }

void TextureRotator::StripSwitchedOff() {
    for (const Ref<Transform>& ref : transformsArray) {
        Transform* t = ref.Get();
        // The module's own object is passed over even if its flag is off, since it may be in the
        // collected list too.
        if (!t || &t->gameObject() == &gameObject()) continue;
        // activeSelf is the object's own flag, so a piece that is on but sits under a switched-off
        // parent does not match by itself.
        if (!t->gameObject().activeSelf()) Destroy(t->gameObject());
    }
    // Removes the component, not its object, so the house piece stays in the scene. It comes last,
    // after the loop has finished with the list.
    Destroy(this);
}

void BW_MCS::Start() {
    mtlPropertyBlock = MaterialPropertyBlock();
    CollectTransforms();
    // RotateTexture collects again; the strip below uses the list from here, as the exterior
    // modules always have.
    std::vector<Ref<Transform>> collected = transformsArray;
    RotateTexture();
    // Puts the first list back over the one RotateTexture made, so that the strip handles just the
    // pieces found before the rotation.
    transformsArray = std::move(collected);
    StripSwitchedOff();
}

void BW_MCS_Interior::Start() {
    mtlPropertyBlock = MaterialPropertyBlock();
    CollectTransforms();
    RotateTexture();
    // Replaces the list left by RotateTexture, so that the strip works from the hierarchy as it
    // stands after the rotation, where BW_MCS uses the earlier one.
    CollectTransforms();
    StripSwitchedOff();
}

// Groups the renderers under the module by material, starting from an empty list each time. If one
// renderer uses wood and brick and a second uses brick, the result is wood with the first and
// brick with both. A renderer that has the same material in two slots is entered twice under it.
void BW_MCS::CollectUniqueMtls() {
    uniqueMtls.clear();
    for (MeshRenderer* renderer : gameObject().GetComponentsInChildren<MeshRenderer>(true)) {
        for (const AssetRef<Material>& material : renderer->sharedMaterials) {
            // A linear search keeps the entries in the order in which the materials are first met.
            auto it = std::find_if(uniqueMtls.begin(), uniqueMtls.end(),
                                   [&](const MaterialUsers& u) { return u.material == material; });
            // Growing the vector can invalidate older iterators, so the position returned by
            // insert is the one used below.
            if (it == uniqueMtls.end())
                it = uniqueMtls.insert(uniqueMtls.end(), MaterialUsers{material, {}});
            it->renderers.emplace_back(renderer);
        }
    }
}

// Registers what both module kinds have in common under the concrete type D. The property block
// and transformsArray are left out, as Start rebuilds them before using them.
template <class D>
void TextureRotator::DescribeShared(TypeBuilder<D>& b) {
    b.Field("rotatableCount", &D::rotatableCount,
            "run time: renderers turned by the last RotateTexture")
        .Names(FieldRole::State)
        .Field("UVsAngle", &D::UVsAngle,
               "texture angle in degrees (0, 90, 180, 270) written as \"_Angle\" into a property "
               "block of every renderer whose first material uses the shader "
               "\"Brackwell/Brackwell_RotateUVs\"")
        .Op("RotateTexture", &D::RotateTexture)
        .Op("CalculateTextureRotation", &D::CalculateTextureRotation);
}

void BW_MCS::Describe(Registry& r) {
    auto b = r.Component<BW_MCS>("BW_MCS").Base<Behaviour>().Doc(
        "An exterior house module. Before the first frame it turns the rotating-UV "
        "textures by UVsAngle, destroys every piece under it that is switched off "
        "(activeSelf false), then removes itself. The other fields serve the "
        "building tools.");
    DescribeShared(b);
    // uniqueMtls is not registered as a field; CollectUniqueMtls, offered as an operation at the
    // end, rebuilds it on demand.
    b.Field("exteriorUnbroken", &BW_MCS::exteriorUnbroken, "authoring")
        .Field("exteriorBroken", &BW_MCS::exteriorBroken, "authoring")
        .Field("exteriorTypes", &BW_MCS::exteriorTypes, "authoring")
        .Field("exteriorTypesBroken", &BW_MCS::exteriorTypesBroken, "authoring")
        .Field("exteriorTypesNames", &BW_MCS::exteriorTypesNames, "authoring")
        .Field("interiorTypes", &BW_MCS::interiorTypes, "authoring")
        .Field("interiorTypesBroken", &BW_MCS::interiorTypesBroken, "authoring")
        .Field("interior", &BW_MCS::interior, "authoring")
        .Field("interiorUnbroken", &BW_MCS::interiorUnbroken, "authoring")
        .Field("interiorBroken", &BW_MCS::interiorBroken, "authoring")
        .Field("rainPipe", &BW_MCS::rainPipe, "authoring")
        .Field("rainPipeBroken", &BW_MCS::rainPipeBroken, "authoring")
        .Field("rainPipeVariationsUnbroken", &BW_MCS::rainPipeVariationsUnbroken, "authoring")
        .Field("rainPipeVariationsBroken", &BW_MCS::rainPipeVariationsBroken, "authoring")
        .Field("gutterContainers", &BW_MCS::gutterContainers, "authoring")
        .Field("guttersBroken", &BW_MCS::guttersBroken, "authoring")
        .Field("guttersUnbroken", &BW_MCS::guttersUnbroken, "authoring")
        .Field("windowLights", &BW_MCS::windowLights, "authoring")
        .Field("mtlsFoldout", &BW_MCS::mtlsFoldout, "authoring")
        .Field("rainPipeCount", &BW_MCS::rainPipeCount, "authoring")
        .Field("isExteriorBroken", &BW_MCS::isExteriorBroken, "authoring")
        .Field("isInterior", &BW_MCS::isInterior, "authoring")
        .Field("isInteriorBroken", &BW_MCS::isInteriorBroken, "authoring")
        .Field("isRainPipe", &BW_MCS::isRainPipe, "authoring")
        .Field("isRainPipeBroken", &BW_MCS::isRainPipeBroken, "authoring")
        .Field("isGutters", &BW_MCS::isGutters, "authoring")
        .Field("isGuttersBroken", &BW_MCS::isGuttersBroken, "authoring")
        .Field("moduleTypeIndex", &BW_MCS::moduleTypeIndex, "authoring")
        .Field("isTurn", &BW_MCS::isTurn, "authoring")
        .Field("isMirror", &BW_MCS::isMirror, "authoring")
        .Field("isShadows2Sided", &BW_MCS::isShadows2Sided, "authoring")
        .Field("isWindowLights", &BW_MCS::isWindowLights, "authoring")
        .Field("lightIntensity", &BW_MCS::lightIntensity, "authoring")
        .Field("lightIndirect", &BW_MCS::lightIndirect, "authoring")
        .Field("lightColor", &BW_MCS::lightColor, "authoring")
        .Field("rainPipeFoldout", &BW_MCS::rainPipeFoldout, "authoring")
        .Op("CollectUniqueMtls", &BW_MCS::CollectUniqueMtls);
}

void BW_MCS_Interior::Describe(Registry& r) {
    auto b = r.Component<BW_MCS_Interior>("BW_MCS_Interior")
                 .Base<Behaviour>()
                 .Doc(
                     "An interior house module: the same run-time pass as BW_MCS (it collects the "
                     "pieces once more just before stripping the switched-off ones).");
    DescribeShared(b);
    // Names that BW_MCS has as well, such as windowLights and lightColor, are separate members of
    // this class and not part of TextureRotator, so they are registered here and not in
    // DescribeShared.
    b.Field("interiorUnbrokenContainer", &BW_MCS_Interior::interiorUnbrokenContainer, "authoring")
        .Field("interiorBrokenContainer", &BW_MCS_Interior::interiorBrokenContainer, "authoring")
        .Field("interiorUnbrokenTypes", &BW_MCS_Interior::interiorUnbrokenTypes, "authoring")
        .Field("interiorBrokenTypes", &BW_MCS_Interior::interiorBrokenTypes, "authoring")
        .Field("doorsWindowsArray", &BW_MCS_Interior::doorsWindowsArray, "authoring")
        .Field("windowLights", &BW_MCS_Interior::windowLights, "authoring")
        .Field("interiorTypesNames", &BW_MCS_Interior::interiorTypesNames, "authoring")
        .Field("moduleTypeIndex", &BW_MCS_Interior::moduleTypeIndex, "authoring")
        .Field("mtlsFoldout", &BW_MCS_Interior::mtlsFoldout, "authoring")
        .Field("isInteriorBroken", &BW_MCS_Interior::isInteriorBroken, "authoring")
        .Field("isDoorsWindows", &BW_MCS_Interior::isDoorsWindows, "authoring")
        .Field("isDoorWindowRotate", &BW_MCS_Interior::isDoorWindowRotate, "authoring")
        .Field("isDoorWindowMirror", &BW_MCS_Interior::isDoorWindowMirror, "authoring")
        .Field("isShadows2Sided", &BW_MCS_Interior::isShadows2Sided, "authoring")
        .Field("isWindowLights", &BW_MCS_Interior::isWindowLights, "authoring")
        .Field("lightIntensity", &BW_MCS_Interior::lightIntensity, "authoring")
        .Field("lightIndirect", &BW_MCS_Interior::lightIndirect, "authoring")
        .Field("lightColor", &BW_MCS_Interior::lightColor, "authoring");
}

// Registers the type without fields or operations, so its presence on an object is all it conveys.
void BW_MCS_IgnoreShadowCastingSwitch::Describe(Registry& r) {
    r.Component<BW_MCS_IgnoreShadowCastingSwitch>("BW_MCS_IgnoreShadowCastingSwitch")
        .Base<Behaviour>()
        .Doc("A marker for the house-building tools; no behaviour of its own.");
}

}  // namespace sg

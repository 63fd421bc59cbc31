#pragma once
// The modular house pieces' run-time part: before the first frame they turn the texture of every
// renderer whose material uses the rotating-UV shader by UVsAngle (through a property block),
// strip the variant pieces that the scene left switched off, and remove themselves. The many
// authoring properties are carried for the building tools only.
#include <string>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/rendering/MaterialPropertyBlock.h"

namespace sg {

class Material;
class MeshRenderer;

// A material and every renderer slot that uses it, in order of first sight.
struct MaterialUsers {
    AssetRef<Material> material;
    std::vector<Ref<MeshRenderer>> renderers;
};

// What both module kinds do at run time.
class TextureRotator : public Behaviour {
public:
    int rotatableCount = 0;  // renderers turned by the last RotateTexture
    MaterialPropertyBlock mtlPropertyBlock;
    float UVsAngle = 0;                           // degrees: 0, 90, 180 or 270
    std::vector<Ref<Transform>> transformsArray;  // every transform under the module

    void RotateTexture();
    void CalculateTextureRotation();

    static constexpr const char* kRotateShader = "Brackwell/Brackwell_RotateUVs";
    static constexpr const char* kAngle = "_Angle";

protected:
    void CollectTransforms();
    // Destroys every collected object but this one whose own active flag is off, then this
    // behaviour.
    void StripSwitchedOff();

    template <class D>
    static void DescribeShared(TypeBuilder<D>& b);
};

class BW_MCS : public TextureRotator {
public:
    Ref<GameObject> exteriorUnbroken;
    Ref<GameObject> exteriorBroken;
    std::vector<Ref<GameObject>> exteriorTypes;
    std::vector<Ref<GameObject>> exteriorTypesBroken;
    std::vector<std::string> exteriorTypesNames;
    std::vector<Ref<GameObject>> interiorTypes;
    std::vector<Ref<GameObject>> interiorTypesBroken;
    Ref<GameObject> interior;
    Ref<GameObject> interiorUnbroken;
    Ref<GameObject> interiorBroken;
    Ref<GameObject> rainPipe;
    Ref<GameObject> rainPipeBroken;
    std::vector<Ref<GameObject>> rainPipeVariationsUnbroken;
    std::vector<Ref<GameObject>> rainPipeVariationsBroken;
    std::vector<Ref<GameObject>> gutterContainers;
    std::vector<Ref<GameObject>> guttersBroken;
    std::vector<Ref<GameObject>> guttersUnbroken;
    std::vector<MaterialUsers> uniqueMtls;  // filled by CollectUniqueMtls
    std::vector<Ref<GameObject>> windowLights;
    bool mtlsFoldout = false;
    int rainPipeCount = 0;
    bool isExteriorBroken = false;
    bool isInterior = false;
    bool isInteriorBroken = false;
    bool isRainPipe = false;
    bool isRainPipeBroken = false;
    bool isGutters = false;
    bool isGuttersBroken = false;
    int moduleTypeIndex = 0;
    bool isTurn = false;
    bool isMirror = false;
    bool isShadows2Sided = false;
    bool isWindowLights = false;
    float lightIntensity = 2.5f;
    float lightIndirect = 1.2f;
    Color lightColor = Color(250.0f / 255.0f, 1, 1, 1);
    bool rainPipeFoldout = true;

    void Start() override;
    void CollectUniqueMtls();

    static void Describe(Registry& r);
};

class BW_MCS_Interior : public TextureRotator {
public:
    Ref<GameObject> interiorUnbrokenContainer;
    Ref<GameObject> interiorBrokenContainer;
    std::vector<Ref<GameObject>> interiorUnbrokenTypes;
    std::vector<Ref<GameObject>> interiorBrokenTypes;
    std::vector<Ref<GameObject>> doorsWindowsArray;
    std::vector<Ref<GameObject>> windowLights;
    std::vector<std::string> interiorTypesNames;
    int moduleTypeIndex = 0;
    bool mtlsFoldout = false;
    bool isInteriorBroken = false;
    bool isDoorsWindows = true;
    bool isDoorWindowRotate = false;
    bool isDoorWindowMirror = false;
    bool isShadows2Sided = false;
    bool isWindowLights = false;
    float lightIntensity = 2.5f;
    float lightIndirect = 1.2f;
    Color lightColor = Color(250.0f / 255.0f, 254.0f / 255.0f, 1, 1);

    void Start() override;

    static void Describe(Registry& r);
};

// A marker for the building tools; it does nothing.
class BW_MCS_IgnoreShadowCastingSwitch : public Behaviour {
public:
    static void Describe(Registry& r);
};

}  // namespace sg

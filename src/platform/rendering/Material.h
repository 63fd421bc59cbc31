#pragma once
// Materials: a shader name, the main colour ("_Color") and named float, colour and texture
// properties. Assets are shared; a renderer's own copy (Renderer::material()) is a separate
// Material made by copying.
//
// Scene/asset file form:
//   "glow": { "asset": "Material", "shaderName": "Standard", "color": [1, 1, 1, 1],
//             "floats": [{ "name": "_Angle", "value": 90 }],
//             "colors": [{ "name": "_EmissionColor", "value": [1, 0.5, 0, 1] }],
//             "textures": [{ "name": "_MainTex", "texture": { "asset": "wood" },
//                            "offset": [0, 0], "scale": [1, 1] }],
//             "keywords": ["_EMISSION"] }
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/rendering/Texture.h"

namespace sg {

class Shader;

struct MaterialFloat {
    std::string name;
    float value = 0;
};
struct MaterialColor {
    std::string name;
    Color value = Color::white;
};
struct MaterialTexture {
    std::string name;
    AssetRef<Texture> texture;
    Vector2 offset{0, 0};
    Vector2 scale{1, 1};
};

class Material : public Asset {
public:
    static constexpr const char* kMainColor = "_Color";
    static constexpr const char* kEmissionColor = "_EmissionColor";

    std::string shaderName = "Standard";
    Color color = Color::white;  // the "_Color" property
    std::vector<MaterialFloat> floats;
    std::vector<MaterialColor> colors;
    std::vector<MaterialTexture> textures;
    std::vector<std::string> keywords;  // enabled shader keywords

    // Setting a property the material lacks adds it. Getting one it lacks reads the default its
    // shader declares (the standard shaders declare "_EmissionColor", black); a property that
    // neither has warns, naming the material and the property, and reads 0 / clear / empty.
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetColor(const std::string& name, Color value);
    Color GetColor(const std::string& name) const;
    bool HasProperty(const std::string& name) const;

    void SetTexture(const std::string& name, AssetRef<Texture> texture);
    AssetRef<Texture> GetTexture(const std::string& name) const;
    void SetTextureOffset(const std::string& name, Vector2 offset);
    Vector2 GetTextureOffset(const std::string& name) const;
    void SetTextureScale(const std::string& name, Vector2 scale);
    Vector2 GetTextureScale(const std::string& name) const;

    void EnableKeyword(const std::string& name);
    void DisableKeyword(const std::string& name);
    bool IsKeywordEnabled(const std::string& name) const;

    // The shared shader named by shaderName (Shader::Find).
    std::shared_ptr<Shader> shader() const;
    void SetShader(std::shared_ptr<Shader> shader);

    // "'name' (Material)": how warnings name a material.
    std::string Describe() const;

private:
    MaterialTexture* FindTexture(const std::string& name);
    const MaterialTexture* FindTexture(const std::string& name) const;
    MaterialTexture& TextureSlot(const std::string& name);
    void WarnMissing(const std::string& name, const char* kind) const;
};

}  // namespace sg

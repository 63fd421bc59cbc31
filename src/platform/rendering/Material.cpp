/*
 * Reads and writes a material's named properties, kept in lists that are searched by name. Setters
 * change the entry found or append one, so they add no duplicates; getters that find nothing warn
 * and return a neutral value, though a colour may first come from the shader's default. The main
 * colour bypasses the lists and lives in its own field. A texture shares one slot with its offset
 * and scale, and the shader is held by name only.
 */
#include "platform/rendering/Material.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/rendering/Shader.h"

namespace sg {

namespace {
// Linear search for an exact name; the first match wins if a list holds duplicates. The pointer
// leads into the vector, so appending to that list can invalidate it. Const lists give const
// pointers.
template <class List>
auto* FindNamed(List& list, const std::string& name) {
    for (auto& p : list)
        if (p.name == name) return &p;
    // Both returns must deduce the same pointer type, so a bare nullptr would not compile.
    // decltype does not evaluate list[0], so an empty list is fine.
    return static_cast<decltype(&list[0])>(nullptr);
}

// Colour properties that a shader declares whether or not a material sets them: a material
// authored without an emission colour still has one (black, no glow) under the standard shaders.
bool ShaderColorDefault(const std::string& shader, const std::string& property, Color& out) {
    // The names must match exactly; under another shader name an unset emission colour counts as
    // missing.
    bool standard = shader == "Standard" || shader == "Standard (Specular setup)";
    if (standard && property == Material::kEmissionColor) {
        out = Color::black;
        return true;
    }
    return false;
}
}  // namespace

std::string Material::Describe() const { return "Material '" + name + "'"; }

void Material::WarnMissing(const std::string& property, const char* kind) const {
    Debug::LogWarning(Describe() + " has no " + kind + " property '" + property + "'");
}

void Material::SetFloat(const std::string& property, float value) {
    if (auto* p = FindNamed(floats, property))
        p->value = value;
    else
        floats.push_back({property, value});
}

float Material::GetFloat(const std::string& property) const {
    if (const auto* p = FindNamed(floats, property)) return p->value;
    WarnMissing(property, "float");
    return 0;
}

// The main colour must be caught first: an entry for it in the list would never be read, since
// GetColor tests the name in the same order.
void Material::SetColor(const std::string& property, Color value) {
    if (property == kMainColor)
        color = value;
    else if (auto* p = FindNamed(colors, property))
        p->value = value;
    else
        colors.push_back({property, value});
}

Color Material::GetColor(const std::string& property) const {
    if (property == kMainColor) return color;
    if (const auto* p = FindNamed(colors, property)) return p->value;
    // Comes after the stored colours so that a set value beats the default. An unset
    // "_EmissionColor" under "Standard" reads black without a warning.
    if (Color declared; ShaderColorDefault(shaderName, property, declared)) return declared;
    WarnMissing(property, "colour");
    return Color::clear;
}

// True for a property of whichever kind: a name held only as a float passes here, yet GetColor on
// it still warns.
bool Material::HasProperty(const std::string& property) const {
    Color declared;
    return property == kMainColor || ShaderColorDefault(shaderName, property, declared) ||
           FindNamed(floats, property) || FindNamed(colors, property) ||
           FindNamed(textures, property);
}

MaterialTexture* Material::FindTexture(const std::string& property) {
    return FindNamed(textures, property);
}
const MaterialTexture* Material::FindTexture(const std::string& property) const {
    return FindNamed(textures, property);
}

// Finds or creates the slot. A new one has no texture, offset (0, 0) and scale (1, 1), so an
// offset may be set before its texture. The reference holds only until the next append to
// textures.
MaterialTexture& Material::TextureSlot(const std::string& property) {
    if (MaterialTexture* t = FindTexture(property)) return *t;
    textures.push_back({});
    textures.back().name = property;
    return textures.back();
}

// Replaces the texture alone; the slot's offset and scale stay, even when the new texture is
// empty.
void Material::SetTexture(const std::string& property, AssetRef<Texture> texture) {
    TextureSlot(property).texture = std::move(texture);
}

AssetRef<Texture> Material::GetTexture(const std::string& property) const {
    if (const MaterialTexture* t = FindTexture(property)) return t->texture;
    WarnMissing(property, "texture");
    return nullptr;
}

void Material::SetTextureOffset(const std::string& property, Vector2 offset) {
    TextureSlot(property).offset = offset;
}

Vector2 Material::GetTextureOffset(const std::string& property) const {
    if (const MaterialTexture* t = FindTexture(property)) return t->offset;
    WarnMissing(property, "texture");
    return Vector2(0, 0);
}

void Material::SetTextureScale(const std::string& property, Vector2 scale) {
    TextureSlot(property).scale = scale;
}

// The fallback is 1, not 0, to match the scale of a fresh slot.
Vector2 Material::GetTextureScale(const std::string& property) const {
    if (const MaterialTexture* t = FindTexture(property)) return t->scale;
    WarnMissing(property, "texture");
    return Vector2(1, 1);
}

void Material::EnableKeyword(const std::string& keyword) {
    if (!IsKeywordEnabled(keyword)) keywords.push_back(keyword);
}

// Removes every copy, since a list filled directly may hold duplicates that EnableKeyword would
// have refused. An absent keyword changes nothing.
void Material::DisableKeyword(const std::string& keyword) {
    keywords.erase(std::remove(keywords.begin(), keywords.end(), keyword), keywords.end());
}

bool Material::IsKeywordEnabled(const std::string& keyword) const {
    return std::find(keywords.begin(), keywords.end(), keyword) != keywords.end();
}

std::shared_ptr<Shader> Material::shader() const { return Shader::Find(shaderName); }

void Material::SetShader(std::shared_ptr<Shader> s) {
    if (!s) {
        Debug::LogWarning(Describe() + ": cannot set an empty shader; keeping '" + shaderName +
                          "'");
        return;
    }
    // Only the name is kept, so shader() looks it up afresh, and the colour defaults follow the
    // new name too.
    shaderName = s->name;
}

}  // namespace sg

// Materials shared and copied, per-renderer property blocks, shaders by name.
#include <functional>

#include "platform/rendering/Material.h"
#include "platform/rendering/Renderer.h"
#include "platform/rendering/RenderingTestWorld.h"
#include "platform/rendering/Shader.h"

namespace sg {
namespace {

class MaterialTest : public RenderingTest {
protected:
    void SetUp() override {
        RenderingTest::SetUp();
        // A and B both name "glow" in their first slot, which lets the tests tell shared from
        // copied. "plain" is used by A alone and leaves its name and shader unset, and Bare has no
        // materials at all.
        Open(R"({
          "assets": {
            "glow": { "asset": "Material", "name": "Glow", "shaderName": "Custom/Glow", "color": [0.5, 0.5, 0.5, 1],
                      "floats": [{ "name": "_Angle", "value": 90 }],
                      "colors": [{ "name": "_EmissionColor", "value": [1, 0.5, 0, 1] }] },
            "plain": { "asset": "Material" }
          },
          "objects": [
            { "name": "A", "components": [{ "component": "MeshRenderer", "materials": [{ "asset": "glow" }, { "asset": "plain" }] }] },
            { "name": "B", "components": [{ "component": "SkinnedMeshRenderer", "materials": [{ "asset": "glow" }] }] },
            { "name": "Bare", "components": [{ "component": "MeshRenderer" }] }
          ]
        })");
        // A carries a MeshRenderer and B a SkinnedMeshRenderer; asking for the base type finds
        // either one.
        a = world.FindByPath("A")->GetComponent<Renderer>();
        b = world.FindByPath("B")->GetComponent<Renderer>();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use both
        // pointers without checking them.
        ASSERT_TRUE(a && b);
    }
    // Not owned: both point at components inside the fixture's world.
    Renderer* a = nullptr;
    Renderer* b = nullptr;
};

TEST_F(MaterialTest, RenderersNamingOneAssetShareIt) {
    ASSERT_TRUE(a->sharedMaterial());
    // Compares the references, not the contents, so two equal copies of the asset would fail here.
    EXPECT_EQ(a->sharedMaterial(), b->sharedMaterial());
    EXPECT_EQ(a->sharedMaterials.size(), 2u);
    const Material& glow = *a->sharedMaterial();
    EXPECT_EQ(glow.name, "Glow");
    EXPECT_EQ(glow.GetFloat("_Angle"), 90.0f);
    EXPECT_EQ(glow.GetColor("_EmissionColor"), Color(1, 0.5f, 0, 1));
    // The asset's "color" entry is read back as the property "_Color".
    EXPECT_EQ(glow.GetColor("_Color"), Color(0.5f, 0.5f, 0.5f, 1));
}

TEST_F(MaterialTest, OwnCopyChangesLeaveTheSharedMaterialAlone) {
    // Taken before material() replaces the first slot, so the original stays at hand for the
    // comparisons below.
    AssetRef<Material> shared = a->sharedMaterial();
    // The first call copies the material in slot 0 and puts the copy in that slot. Later calls
    // return the same copy, so a reference to it can be kept while the slot is unchanged.
    Material& own = a->material();
    own.SetColor("_EmissionColor", Color::black);
    own.SetFloat("_Angle", 180);

    EXPECT_NE(&own, shared.get());
    EXPECT_EQ(&own, &a->material()) << "the copy is made once";
    EXPECT_EQ(a->sharedMaterial().get(), &own) << "the copy takes the first slot";
    EXPECT_EQ(own.name, "Glow (Instance)");
    EXPECT_EQ(shared->GetColor("_EmissionColor"), Color(1, 0.5f, 0, 1));
    EXPECT_EQ(shared->GetFloat("_Angle"), 90.0f);
    EXPECT_EQ(b->sharedMaterial(), shared);
    EXPECT_EQ(a->sharedMaterials[1]->id, "plain")
        << "other slots stay shared until materials() is asked";

    // Asking for the whole list copies the slots that are still shared. Slot 0 already holds its
    // own copy and must not be copied a second time.
    std::vector<AssetRef<Material>>& all = a->materials();
    EXPECT_EQ(all[0].get(), &own);
    EXPECT_NE(all[1]->name, "plain");
    // The asset gives no name, so the part before "(Instance)" comes from its id.
    EXPECT_EQ(all[1]->name, "plain (Instance)");

    // Assigning a material again makes the next own() a fresh copy of it.
    a->SetSharedMaterial(shared);
    Material& again = a->material();
    EXPECT_NE(&again, &own);
    // The new copy starts from the shared material's 90, not from the 180 set on the earlier copy.
    EXPECT_EQ(again.GetFloat("_Angle"), 90.0f);
}

TEST_F(MaterialTest, PropertyBlockBelongsToOneRendererAndLeavesMaterialsAlone) {
    MaterialPropertyBlock block;
    EXPECT_TRUE(block.isEmpty());
    block.SetFloat("_Angle", 270);
    block.SetColor("_Tint", Color::red);
    a->SetPropertyBlock(block);
    block.SetFloat("_Angle", 0);  // the renderer holds its own copy

    MaterialPropertyBlock readA, readB;
    // The caller supplies the block to be filled. B was never given one, so its block comes back
    // empty.
    a->GetPropertyBlock(readA);
    b->GetPropertyBlock(readB);
    EXPECT_EQ(readA.GetFloat("_Angle"), 270.0f);
    EXPECT_EQ(readA.GetColor("_Tint"), Color::red);
    EXPECT_TRUE(readB.isEmpty());
    // The block's 270 sits beside the material's 90 and does not overwrite it, which is how one
    // renderer can differ while the material stays shared.
    EXPECT_EQ(a->sharedMaterial()->GetFloat("_Angle"), 90.0f);
    EXPECT_EQ(a->sharedMaterial(), b->sharedMaterial()) << "a block makes no material copy";

    readA.Clear();
    EXPECT_TRUE(readA.isEmpty());
    EXPECT_EQ(readA.GetFloat("_Angle"), 0.0f);
}

TEST_F(MaterialTest, GettingAMissingPropertyWarnsNamingTheMaterialAndReturnsTheDefault) {
    Material& m = *a->sharedMaterial();
    struct Case {
        const char* what;
        std::function<bool()> readsDefault;
        const char* warning;
    };
    // Each read is wrapped in a function so that it runs inside its own log capture in the loop.
    // The offset belongs to the texture property, so its warning is the same as the texture's.
    const Case cases[] = {
        {"float", [&] { return m.GetFloat("_Vignette") == 0.0f; },
         "Material 'Glow' has no float property '_Vignette'"},
        {"colour", [&] { return m.GetColor("_Rim") == Color::clear; },
         "Material 'Glow' has no colour property '_Rim'"},
        {"texture", [&] { return m.GetTexture("_MainTex") == nullptr; },
         "Material 'Glow' has no texture property '_MainTex'"},
        {"offset", [&] { return m.GetTextureOffset("_MainTex") == Vector2(0, 0); },
         "Material 'Glow' has no texture property '_MainTex'"},
    };
    for (const Case& c : cases) {
        ScopedLogCapture log;
        EXPECT_TRUE(c.readsDefault()) << c.what;
        EXPECT_EQ(log.Texts(LogLevel::Warning), std::vector<std::string>{c.warning}) << c.what;
    }
    // A getter that inserted its default would make later reads succeed silently and hide the
    // missing property.
    EXPECT_FALSE(m.HasProperty("_Vignette")) << "reading adds nothing";
    EXPECT_FALSE(m.HasProperty("_MainTex"));
    EXPECT_TRUE(m.HasProperty("_Color"));

    ScopedLogCapture log;
    m.SetFloat("_Vignette", 1.0f);
    // Setting only the offset is enough to create the texture property, so the scale then reads as
    // (1, 1) without a warning.
    m.SetTextureOffset("_MainTex", Vector2(0.25f, 0));
    EXPECT_EQ(m.GetFloat("_Vignette"), 1.0f);
    EXPECT_EQ(m.GetTextureOffset("_MainTex"), Vector2(0.25f, 0));
    EXPECT_EQ(m.GetTextureScale("_MainTex"), Vector2(1, 1));
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(MaterialTest, StandardMaterialsReadAnUnauthoredEmissionColourAsBlackWithoutWarning) {
    ScopedLogCapture log;
    // materials() hands out A's own copies, so the colour set below does not reach the shared
    // asset.
    Material& plain = *a->materials()[1];  // "plain": the Standard shader, no colours authored
    EXPECT_TRUE(plain.HasProperty("_EmissionColor"));
    // Black, and not the clear colour that a missing property gives, shows that the shader's
    // default was used.
    EXPECT_EQ(plain.GetColor("_EmissionColor"), Color::black);
    EXPECT_TRUE(log.entries.empty());
    plain.SetColor("_EmissionColor", Color(0.5f, 0.25f, 0, 1));
    EXPECT_EQ(plain.GetColor("_EmissionColor"), Color(0.5f, 0.25f, 0, 1));

    // Other shaders declare no emission: reading it is the missing-property case.
    Material custom;
    custom.name = "Fog";
    custom.shaderName = "Custom/Fog";
    EXPECT_FALSE(custom.HasProperty("_EmissionColor"));
    EXPECT_EQ(custom.GetColor("_EmissionColor"), Color::clear);
    // The capture has been open since the start of the test, so this single warning also proves
    // that HasProperty and the reads from the Standard material logged nothing.
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              std::vector<std::string>{"Material 'Fog' has no colour property '_EmissionColor'"});
}

TEST_F(MaterialTest, KeywordsSwitchOnOnce) {
    Material& m = a->material();
    m.EnableKeyword("_EMISSION");
    m.EnableKeyword("_EMISSION");
    EXPECT_TRUE(m.IsKeywordEnabled("_EMISSION"));
    // Enabling twice stores one entry, so a single DisableKeyword is enough to switch it off.
    EXPECT_EQ(m.keywords.size(), 1u);
    m.DisableKeyword("_EMISSION");
    EXPECT_FALSE(m.IsKeywordEnabled("_EMISSION"));
}

TEST_F(MaterialTest, RendererWithoutMaterialWarnsOnceAndHandsOutAStandIn) {
    Renderer* bare = world.FindByPath("Bare")->GetComponent<Renderer>();
    ScopedLogCapture log;
    Material& stand = bare->material();
    stand.SetFloat("_X", 1);
    EXPECT_EQ(&bare->material(), &stand);
    EXPECT_TRUE(bare->sharedMaterials.empty()) << "no slot is added";
    EXPECT_EQ(
        log.Texts(LogLevel::Warning),
        std::vector<std::string>{
            "MeshRenderer on 'Bare' has no material; changes to its own material have no effect"});
}

TEST_F(MaterialTest, ShaderFindGivesOneShaderPerName) {
    std::shared_ptr<Shader> glow = Shader::Find("Custom/Glow");
    ASSERT_TRUE(glow);
    EXPECT_EQ(glow->name, "Custom/Glow");
    // Both lookups give the same object, so shaders can be compared by pointer. The material's
    // shader() below relies on the same lookup by name.
    EXPECT_EQ(Shader::Find("Custom/Glow"), glow);
    EXPECT_NE(Shader::Find("Standard"), glow);
    EXPECT_EQ(a->sharedMaterial()->shader(), glow);
    // material() gives A its own copy first, so the change of shader does not reach B, which still
    // uses the shared "glow".
    a->material().SetShader(Shader::Find("Unlit/Color"));
    EXPECT_EQ(a->material().shaderName, "Unlit/Color");
    EXPECT_EQ(a->material().shader(), Shader::Find("Unlit/Color"));

    ScopedLogCapture log;
    EXPECT_EQ(Shader::Find(""), nullptr);
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
}

}  // namespace
}  // namespace sg

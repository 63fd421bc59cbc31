#pragma once
// The scene's look that is not tied to one object: fog, ambient light, the sky material and the
// quality level; also the shaders found by name and the record of post-render blits. One per
// world (World::Service), so each test's fresh world starts from the defaults.
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/WorldSystem.h"
#include "platform/math/Color.h"
#include "platform/rendering/CheckedValue.h"

namespace sg {

class Camera;
class Material;
class Shader;
class World;

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };
const char* FogModeName(FogMode mode);

// One Graphics::Blit, as recorded for tests and tools.
struct BlitRecord {
    long long frame = 0;
    int sourceWidth = 0, sourceHeight = 0;
    std::string material;  // material name, "" for a plain copy
    int pass = -1;         // -1: every pass
};

class RenderState : public WorldSystem {
public:
    explicit RenderState(World& world);
    ~RenderState() override;

    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogDensity = 0.01f;    // exponential modes; 0 or more
    float fogStartDistance = 0;  // linear mode, world units from the camera
    float fogEndDistance = 300;  // linear mode
    FogMode fogMode = FogMode::ExponentialSquared;
    Color ambientLight{0.2f, 0.2f, 0.2f, 1};
    AssetRef<Material> skybox;

    // Platform quality index, 0..5 (see QualitySettings); 2 at start.
    static constexpr int kDefaultQualityLevel = 2;
    static constexpr int kQualityLevelCount = 6;
    int qualityLevel() const { return qualityLevel_; }
    // Clamped to 0..5, with a warning when out of range.
    void SetQualityLevel(int level);

    // The shared shader of that name, made on first request.
    std::shared_ptr<Shader> FindShader(const std::string& name);

    // The cameras that are active and enabled, kept by Camera's OnEnable and OnDisable so that
    // finding the main camera never scans the scene.
    std::vector<Camera*> enabledCameras;

    void RecordBlit(const BlitRecord& blit);
    int blitCount() const { return blitCount_; }
    const BlitRecord& lastBlit() const { return lastBlit_; }

    // The values in effect: a nonsense fog mode or density is reported and the last good one kept.
    FogMode appliedFogMode() const;
    float appliedFogDensity() const;

    void OnRender() override;

private:
    void RunPostRender();
    std::vector<Ref<Behaviour>> postTargets_;  // reused each frame, so rendering allocates nothing

    int qualityLevel_ = kDefaultQualityLevel;
    std::map<std::string, std::shared_ptr<Shader>, std::less<>> shaders_;
    int blitCount_ = 0;
    BlitRecord lastBlit_;
    mutable CheckedValue<FogMode> fogModeCheck_{FogMode::ExponentialSquared};
    mutable CheckedValue<float> fogDensityCheck_{0.01f};
};

// The static face behaviours use: RenderSettings::Get().fogColor = ...
struct RenderSettings {
    static RenderState& Get();
};

// Writes the render, lights and cameras sections; `state` may be null (defaults).
void DumpRendering(const World& world, const RenderState* state, nlohmann::json& out);

}  // namespace sg

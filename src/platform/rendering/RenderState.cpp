/*
 * Holds a world's look, its shaders by name and its blit record, and runs the post-render effects.
 * Raw fog fields are checked when read through the applied functions, while the quality level is
 * clamped when set. On each OnRender the main camera's behaviours are called in turn, and their
 * Graphics::Blit calls come back here through RecordBlit.
 */
#include "platform/rendering/RenderState.h"

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/Graphics.h"
#include "platform/rendering/Shader.h"

namespace sg {

const char* FogModeName(FogMode mode) {
    switch (mode) {
        case FogMode::Linear:
            return "Linear";
        case FogMode::Exponential:
            return "Exponential";
        case FogMode::ExponentialSquared:
            return "ExponentialSquared";
    }
    return "Unknown";
}

RenderState::RenderState(World& world) : WorldSystem(world) {}
RenderState::~RenderState() = default;

void RenderState::SetQualityLevel(int level) {
    // With six levels, 7 becomes 5 and -1 becomes 0; levels 0 to 5 pass unchanged and without a
    // warning.
    int clamped = level < 0 ? 0 : (level >= kQualityLevelCount ? kQualityLevelCount - 1 : level);
    if (clamped != level)
        Debug::LogWarning("QualitySettings: quality level " + std::to_string(level) +
                          " is out of range 0.." + std::to_string(kQualityLevelCount - 1) +
                          "; using " + std::to_string(clamped));
    qualityLevel_ = clamped;
}

// One shared Shader per name: the first request creates it and later ones return the same object.
// Any non-empty name succeeds, so a misspelt one yields a new shader and not null.
std::shared_ptr<Shader> RenderState::FindShader(const std::string& name) {
    if (name.empty()) {
        Debug::LogWarning("Shader.Find: no shader name given");
        return nullptr;
    }
    auto it = shaders_.find(name);
    if (it != shaders_.end()) return it->second;
    auto shader = std::make_shared<Shader>();
    shader->id = shader->name = name;
    // The shader is built here directly, so its type info is filled in by hand like its id and
    // name.
    shader->typeInfo = Registry::Instance().Of<Shader>();
    shaders_.emplace(name, shader);
    return shader;
}

void RenderState::RecordBlit(const BlitRecord& blit) {
    // The count covers every recorded blit, but only the latest record is kept.
    ++blitCount_;
    lastBlit_ = blit;
}

FogMode RenderState::appliedFogMode() const {
    // Each mode is tested by name because the field can hold a number outside the enumeration.
    bool valid = fogMode == FogMode::Linear || fogMode == FogMode::Exponential ||
                 fogMode == FogMode::ExponentialSquared;
    return fogModeCheck_.Take(fogMode, valid, [&] {
        return "RenderSettings: fog mode " + std::to_string(static_cast<int>(fogMode)) +
               " is not Linear (1), Exponential (2) or ExponentialSquared (3); keeping " +
               FogModeName(fogModeCheck_.applied);
    });
}

float RenderState::appliedFogDensity() const {
    return fogDensityCheck_.Take(fogDensity, IsFinite(fogDensity) && fogDensity >= 0, [&] {
        return "RenderSettings: fog density " + FormatNumber(fogDensity) +
               " is not 0 or more; keeping " + FormatNumber(fogDensityCheck_.applied);
    });
}

void RenderState::OnRender() { RunPostRender(); }

// Without a main camera nothing runs. The textures are local, so what outlasts the call is the
// blit record and whatever the callbacks changed.
void RenderState::RunPostRender() {
    Camera* camera = Camera::main();
    if (!camera) return;
    GameObject& go = camera->gameObject();
    // Copied first: a callback may add or remove components.
    std::vector<Ref<Behaviour>>& targets = postTargets_;
    // The list is a member so that its capacity is reused from frame to frame.
    targets.clear();
    for (const auto& c : go.components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) targets.emplace_back(b);
    // The size is read once, before the callbacks; the loop below no longer uses the camera, which
    // a callback might destroy.
    int w = camera->pixelWidth(), h = camera->pixelHeight();
    RenderTexture source(w, h), destination(w, h);
    for (auto& ref : targets) {
        Behaviour* b = ref.Get();
        // Tested just before each call, because an earlier effect may have destroyed or disabled
        // this behaviour.
        if (!b || !b->isActiveAndEnabled()) continue;
        world().Guard(b, "OnRenderImage", [&] { b->OnRenderImage(source, destination); });
        // Effects chain: what one drew into its destination is the next one's source.
        if (destination.blits > 0) {
            // With effects A, B and C where B does not blit, C receives A's result: the source
            // moves on only after a blit. The fresh destination starts again at 0 blits, so the
            // test concerns the next effect alone.
            source = destination;
            destination = RenderTexture(w, h);
        }
    }
}

// Resolved on each call, so the settings follow whichever world is current.
RenderState& RenderSettings::Get() { return World::Current().Service<RenderState>(); }

}  // namespace sg

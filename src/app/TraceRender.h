#pragma once
// `play --trace render`: a line for each change of the scene's look, as the frame ends:
//   render: fog on
//   render: fogColor [0.5, 0.5, 0.5, 1] -> [0.1, 0.1, 0.2, 1]
//   render: skybox none -> night_sky
//   render: light Hall/Lamp intensity 1 -> 0.2
//   render: light Hall/Lamp off
// The look's fields are plain values that behaviours write, so the trace compares them with
// what it saw at the end of the previous frame: the fog, ambient light and sky cost the same
// every frame; lights cost one comparison each, and are looked for again only when a scene
// opens or the number of objects changes. The first frame compares with the defaults, so a
// scene's own look shows. The values are those written (the dump shows those in effect).
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/WorldSystem.h"
#include "platform/math/Color.h"
#include "platform/rendering/RenderState.h"

namespace sg {

class Light;

class RenderTrace : public WorldSystem {
public:
    explicit RenderTrace(World& world);
    void OnSceneLoaded() override { lightsDirty_ = true; }
    void OnFrameEnd() override;

private:
    struct Look {
        bool fog = false;
        FogMode fogMode = FogMode::ExponentialSquared;
        Color fogColor;
        float fogDensity = 0, fogStartDistance = 0, fogEndDistance = 0;
        Color ambientLight;
        std::string skybox;
    };
    struct LightSeen {
        Ref<Light> light;
        std::string path;
        bool on = false;
        Color color;
        float intensity = 0, bounceIntensity = 0, shadowStrength = 0, range = 0;
    };
    static Look Read(const RenderState& state);
    static LightSeen Read(Light& light);
    void FindLights();

    Look look_;
    std::vector<LightSeen> lights_;
    bool lightsDirty_ = true;
    size_t objectsSeen_ = 0;
};

}  // namespace sg

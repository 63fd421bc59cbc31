#pragma once
// Day or night, decided when the scene starts from an integer key (`Time`: 1 is night with the
// defaults, anything else day): the fog colour and distance, the ambient light, the sky.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/rendering/Material.h"

namespace sg {

class FogColorChanger : public Behaviour {
public:
    Color dayFogColor{1, 1, 1, 1};
    Color nightFogColor{0, 0, 0, 1};
    Color blackColor{0, 0, 0, 1};
    std::string prefs = "Time";
    std::string quality = "QualityLevel";
    int waktu = 1;

    void Start() override;

    static void Describe(Registry& r);
};

class LightingColorChanger : public Behaviour {
public:
    Color dayLightColor{1, 1, 1, 1};
    Color nightLightColor{0.5f, 0.5f, 0.5f, 1};
    std::string prefs = "Time";
    int waktu = 1;

    void Start() override;

    static void Describe(Registry& r);
};

class SkyboxChanger : public Behaviour {
public:
    AssetRef<Material> daySkybox;
    AssetRef<Material> nightSkybox;
    std::string prefs = "Time";
    int waktu = 1;

    void Start() override;

    static void Describe(Registry& r);
};

}  // namespace sg

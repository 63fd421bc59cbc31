#pragma once
// The three graphics presets of the options screen. The setters only store a number under
// `QualityLevel`; ApplySettings turns the stored number into a platform quality index. The
// stored numbers are odd (low 1, medium 0, high 4) but players' files already hold them, so
// they stay as they are.
#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"

namespace sg {

class GraphicSettingsManager : public Behaviour {
public:
    enum class QualityLevel : int32_t {
        VeryLow = 0,
        Low = 1,
        Medium = 2,
        High = 3,
        VeryHigh = 4,
        Ultra = 5
    };

    static constexpr const char* kQualityKey = "QualityLevel";

    QualityLevel qualityLevel = QualityLevel::Medium;  // carried for the scene; never consulted

    void SetLow();   // stores 1
    void SetMed();   // stores 0
    void SetHigh();  // stores 4
    // Reads the stored value (0 when missing) and applies it.
    void ApplySettings();
    // ApplySettings of the first GraphicSettingsManager on this object.
    void Appli();
    // Sets the platform quality index for `level` and logs the level's name.
    void SetQualityLevel(QualityLevel level);

    // The platform index for a stored value: 0→1, 1→2, 2→0, 3→3, 4→4, 5→5, anything else 0.
    static int PlatformIndex(int stored);
    // The enumeration name, or the number for a value without one.
    static std::string LevelName(QualityLevel level);

    static void Describe(Registry& r);

private:
    void SetQualityLevelValue(int level) { SetQualityLevel(static_cast<QualityLevel>(level)); }
};

}  // namespace sg

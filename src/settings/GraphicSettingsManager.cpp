/*
 * Stores a graphics preset and, as a separate step, turns it into the platform's quality index.
 * The setters write a number to PlayerPrefs; ApplySettings reads it back as a QualityLevel, and
 * SetQualityLevel sends it through PlatformIndex and logs its name. The preference key links the
 * two steps, so choosing a preset leaves the quality index alone until ApplySettings or Appli
 * runs.
 */
#include "settings/GraphicSettingsManager.h"

#include "platform/rendering/QualitySettings.h"

namespace sg {

void GraphicSettingsManager::SetLow() { PlayerPrefs::SetInt(kQualityKey, 1); }
void GraphicSettingsManager::SetMed() { PlayerPrefs::SetInt(kQualityKey, 0); }
void GraphicSettingsManager::SetHigh() { PlayerPrefs::SetInt(kQualityKey, 4); }

void GraphicSettingsManager::ApplySettings() {
    // The cast accepts any int because the enumeration has a fixed int32_t base: a stored 9 goes
    // to platform index 0 and is logged as "9".
    SetQualityLevel(static_cast<QualityLevel>(PlayerPrefs::GetInt(kQualityKey, 0)));
}

void GraphicSettingsManager::Appli() {
    // The manager found may be another one than this; both read the same key, so the outcome is
    // the same.
    if (GraphicSettingsManager* manager = GetComponent<GraphicSettingsManager>())
        manager->ApplySettings();
}

// Takes a QualityLevel number, not a platform index. After SetLow the stored 1 gives index 2,
// after SetMed the stored 0 gives 1, and after SetHigh 4 stays 4. Mapping a result again could
// change it (0 to 1, then 1 to 2), so map once, on the way to the platform.
int GraphicSettingsManager::PlatformIndex(int stored) {
    switch (stored) {
        case 0:
            return 1;
        case 1:
            return 2;
        case 2:
            return 0;
        case 3:
        case 4:
        case 5:
            return stored;
        default:
            // Mapped here rather than left to the platform, which would clamp (and warn).
            return 0;
    }
}

std::string GraphicSettingsManager::LevelName(QualityLevel level) {
    switch (level) {
        case QualityLevel::VeryLow:
            return "VeryLow";
        case QualityLevel::Low:
            return "Low";
        case QualityLevel::Medium:
            return "Medium";
        case QualityLevel::High:
            return "High";
        case QualityLevel::VeryHigh:
            return "VeryHigh";
        case QualityLevel::Ultra:
            return "Ultra";
    }
    // Reached by values outside the enumeration. The switch has no default label, so compilers can
    // warn when a new enumerator is left out.
    return std::to_string(static_cast<int32_t>(level));
}

void GraphicSettingsManager::SetQualityLevel(QualityLevel level) {
    // The platform gets the mapped index while the log names the unmapped level: for Medium the
    // index is 0 and the log says "Medium".
    QualitySettings::SetQualityLevel(PlatformIndex(static_cast<int32_t>(level)));
    Debug::Log("Quality Level set to: " + LevelName(level));
}

void GraphicSettingsManager::Describe(Registry& r) {
    using Q = QualityLevel;
    r.Enum<Q>("QualityLevel", {{"VeryLow", Q::VeryLow},
                               {"Low", Q::Low},
                               {"Medium", Q::Medium},
                               {"High", Q::High},
                               {"VeryHigh", Q::VeryHigh},
                               {"Ultra", Q::Ultra}});
    // The SetQualityLevel operation is bound to the private wrapper that takes an int, so a caller
    // passes the enumeration's number.
    r.Component<GraphicSettingsManager>("GraphicSettingsManager")
        .Base<Behaviour>()
        .Doc(
            "Graphics presets for option buttons: SetLow, SetMed and SetHigh store 1, 0 and 4 "
            "under "
            "'QualityLevel'; ApplySettings (or Appli) sets the platform quality index from the "
            "stored value (0→1, 1→2, 2→0, 3→3, 4→4, 5→5, anything else 0) and logs \"Quality Level "
            "set to: <name>\". Nothing changes on screen until it is applied; cameras pick the "
            "value up when their scene starts (CameraClippingPlaneManager).")
        .Field("qualityLevel", &GraphicSettingsManager::qualityLevel,
               "a QualityLevel carried for the scene; the behaviour never reads it")
        .Op("SetLow", &GraphicSettingsManager::SetLow)
        .Op("SetMed", &GraphicSettingsManager::SetMed)
        .Op("SetHigh", &GraphicSettingsManager::SetHigh)
        .Op("ApplySettings", &GraphicSettingsManager::ApplySettings)
        .Op("Appli", &GraphicSettingsManager::Appli)
        .Op("SetQualityLevel", &GraphicSettingsManager::SetQualityLevelValue);
}

}  // namespace sg

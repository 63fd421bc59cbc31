#pragma once
// The gacha's odds as a player reads them, generated from the draw tables themselves: each kind,
// its range of values and its exact chance (out of 100 and as a percentage), items against
// experience, and, given the share of videos watched to the end, the chance per video.
// GachaOdds shows the same text in the game's UI.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "platform/core/Behaviour.h"

namespace sg {

class Text;

// `watchedShare` (0..1): the share of videos watched to the end; without it the per-video odds
// are left out. Values outside 0..1 are clamped.
std::string GachaOddsText(std::optional<double> watchedShare = std::nullopt);
nlohmann::json GachaOddsJson(std::optional<double> watchedShare = std::nullopt);

// A percentage with up to four decimals, trailing zeros dropped ("5", "12.5", "33.3333").
std::string FormatPercent(double percent);

class GachaOdds : public Behaviour {
public:
    Ref<Text> oddsText;

    void ShowOdds();

    static void Describe(Registry& r);
};

}  // namespace sg

#pragma once
// What a player would see, as timed lines: scenes opened, texts that change, labels that
// appear, sounds, dialogue. The program prints it; tests read it.
#include <functional>
#include <string>
#include <vector>

namespace sg {

struct TranscriptLine {
    double time = 0;  // game time
    long long frame = 0;
    std::string kind;  // "scene", "text", "label", "sound", "dialogue", "log", "ad", ...
    std::string text;
};

class Transcript {
public:
    void Add(std::string kind, std::string text);
    const std::vector<TranscriptLine>& lines() const { return lines_; }
    std::vector<std::string> Texts(const std::string& kind) const;
    bool Contains(const std::string& kind, const std::string& text) const;
    void SetListener(std::function<void(const TranscriptLine&)> listener) {
        listener_ = std::move(listener);
    }
    void SetClock(std::function<double()> time, std::function<long long()> frame) {
        time_ = std::move(time);
        frame_ = std::move(frame);
    }
    void Clear() { lines_.clear(); }

private:
    std::vector<TranscriptLine> lines_;
    std::function<void(const TranscriptLine&)> listener_;
    std::function<double()> time_;
    std::function<long long()> frame_;
};

}  // namespace sg

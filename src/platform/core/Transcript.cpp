/*
 * Stamps each line with game time and frame from the clock callbacks, stores it, and then shows
 * the stored copy to the listener.
 */
#include "platform/core/Transcript.h"

#include <algorithm>

namespace sg {

void Transcript::Add(std::string kind, std::string text) {
    // A transcript that was given no clock stamps its lines with time 0 and frame 0.
    TranscriptLine line{time_ ? time_() : 0.0, frame_ ? frame_() : 0, std::move(kind),
                        std::move(text)};
    lines_.push_back(line);
    if (listener_) listener_(lines_.back());
}

std::vector<std::string> Transcript::Texts(const std::string& kind) const {
    std::vector<std::string> out;
    for (const auto& l : lines_)
        if (l.kind == kind) out.push_back(l.text);
    return out;
}

bool Transcript::Contains(const std::string& kind, const std::string& text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const TranscriptLine& l) { return l.kind == kind && l.text == text; });
}

}  // namespace sg

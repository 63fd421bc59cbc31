#pragma once
// Per-renderer overrides of material properties that leave the shared material untouched
// (Renderer::SetPropertyBlock copies the block in).
#include <string>
#include <vector>

#include "platform/math/Color.h"

namespace sg {

class MaterialPropertyBlock {
public:
    void SetFloat(const std::string& name, float value);
    // A property the block does not hold reads 0 / clear, silently: a block is a partial set.
    float GetFloat(const std::string& name) const;
    void SetColor(const std::string& name, Color value);
    Color GetColor(const std::string& name) const;
    bool HasFloat(const std::string& name) const;
    bool HasColor(const std::string& name) const;
    void Clear();
    bool isEmpty() const { return floats_.empty() && colors_.empty(); }

private:
    std::vector<std::pair<std::string, float>> floats_;
    std::vector<std::pair<std::string, Color>> colors_;
};

}  // namespace sg

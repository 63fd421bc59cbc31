#pragma once
// The post-render pass. Each frame the main camera's object gets OnRenderImage(source,
// destination) on its enabled behaviours, in component order; a behaviour draws the source
// into the destination with Graphics::Blit. Headless there are no pixels: a blit records the
// material it went through.
#include <string>

namespace sg {

class Material;

class RenderTexture {
public:
    RenderTexture() = default;
    RenderTexture(int w, int h) : width(w), height(h) {}
    int width = 0;
    int height = 0;
    std::string lastMaterial;  // name of the material of the last blit into it ("" = plain copy)
    int blits = 0;             // blits into it
};

struct Graphics {
    // `pass` -1 draws every pass of the material's shader.
    static void Blit(RenderTexture& source, RenderTexture& destination,
                     Material* material = nullptr, int pass = -1);
};

}  // namespace sg

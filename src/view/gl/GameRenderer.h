#pragma once
// Draws a SceneFrame with OpenGL 3.3: shaded primitives lit by the scene's lights and ambient
// light, fogged by distance, over the sky's colour; trigger volumes as translucent outlines; the
// selected object outlined; then the post-render vignette. One instanced draw per shape and pass,
// so the cost grows with what is drawn, not with draw calls.
#include <string>
#include <vector>

#include "view/SceneDrawables.h"
#include "view/gl/Gl.h"

namespace sg::view {

class GameRenderer {
public:
    GameRenderer() = default;
    ~GameRenderer();
    GameRenderer(const GameRenderer&) = delete;
    GameRenderer& operator=(const GameRenderer&) = delete;

    // Needs a current GL 3.3 context; false (with `error`) when shaders do not build.
    bool Init(std::string& error);
    void Shutdown();

    // Draws into the bound framebuffer's rectangle (pixels, origin bottom left). `selected` gets
    // an outline. Leaves blending, depth test and culling off.
    void Draw(const SceneFrame& frame, int x, int y, int width, int height,
              const GameObject* selected = nullptr);

private:
    struct Mesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei count = 0;
        GLenum mode = GL_TRIANGLES;
    };
    Mesh MakeMesh(const std::vector<float>& vertices, const std::vector<unsigned>& indices,
                  GLenum mode);
    void DrawBatch(const Mesh& mesh, const std::vector<float>& instances);
    void SetCommonUniforms(GLuint program, const SceneFrame& frame, const Matrix4x4& viewProj);

    bool ready_ = false;
    GLuint shaded_ = 0;   // lit, fogged surfaces
    GLuint flat_ = 0;     // unlit outlines and fills, fogged
    GLuint overlay_ = 0;  // full-screen vignette
    GLuint instanceBuffer_ = 0;
    GLuint emptyVao_ = 0;
    Mesh solid_[3];             // by ShapeKind
    Mesh outline_[3];           // by ShapeKind
    std::vector<float> batch_;  // instance data, reused every frame
};

}  // namespace sg::view

/*
 * Draws a scene frame with OpenGL 3.3: shapes as instanced meshes, lit and fogged, then trigger
 * volumes, the selection outline and a darkening overlay. Init links three programs and builds one
 * box and one round mesh, each as a solid and as an outline. Draw sorts the frame's items into
 * passes, packs the matching ones into a shared float batch and sends that to DrawBatch, one shape
 * kind at a time. All meshes read their instance data from the same buffer, so a batch must be
 * drawn before the next one is packed. Init, Draw and Shutdown need the same GL context to be
 * current.
 */
#include "view/gl/GameRenderer.h"

#include <algorithm>
#include <cmath>

namespace sg::view {

namespace {

// These two counts, the attribute set-up in MakeMesh, the shader's input locations and the order
// in which Push and the fill lambda in Draw append floats describe one layout and must change
// together.
constexpr int kVertexFloats = 7;     // position, normal, capsule end (-1, 0, +1)
constexpr int kInstanceFloats = 28;  // model (16), colour (4), emission (4), shape (4)
// The fragment shader declares its light arrays with the same sizes, 4 and 16, so a change here
// needs one there.
constexpr int kMaxDirectional = 4;
constexpr int kMaxPoint = 16;

// The vertex stage shared by both surface programs. A round shape stores unit-sphere points; a
// capsule instance (shape.z = 1) stretches them: each half moves along local Y by halfSegment.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in float aEnd;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iEmission;
layout(location = 9) in vec4 iShape;  // radius, half segment, capsule?, unused
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec3 vEmission;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec3 local = aPosition;
    if (iShape.z > 0.5) local = aNormal * iShape.x + vec3(0.0, aEnd * iShape.y, 0.0);
    vec4 world = model * vec4(local, 1.0);
    // Normals go through the inverse transpose; for rotation times scale that is the model's
    // columns divided by their squared lengths.
    mat3 m = mat3(model);
    vec3 s2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vNormal = m * (aNormal / max(s2, vec3(1e-12)));
    vWorld = world.xyz;
    vColor = iColor;
    vEmission = iEmission.rgb;
    gl_Position = uViewProj * world;
}
)";

// This piece has no version line of its own because Init puts the header in front of it. The
// factor f is the share of the surface's own colour that remains: with linear fog from 10 to 30, a
// point at distance 20 keeps (30 - 20) / 20 = 0.5. An empty or reversed span becomes a hard edge
// at the end distance, which avoids dividing by zero.
const char* kFogFunction = R"(
uniform vec3 uCameraPosition;
uniform int uFogMode;      // 0 off, 1 linear, 2 exponential, 3 exponential squared
uniform vec3 uFogColor;
uniform vec3 uFogParams;   // density, start, end
vec3 ApplyFog(vec3 color, vec3 world) {
    if (uFogMode == 0) return color;
    float d = length(world - uCameraPosition);
    float f = 1.0;
    if (uFogMode == 1) {
        float span = uFogParams.z - uFogParams.y;
        f = span > 0.0 ? (uFogParams.z - d) / span : (d < uFogParams.z ? 1.0 : 0.0);
    } else if (uFogMode == 2) {
        f = exp(-uFogParams.x * d);
    } else {
        float k = uFogParams.x * d;
        f = exp(-k * k);
    }
    return mix(uFogColor, color, clamp(f, 0.0, 1.0));
}
)";

const char* kShadedFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec3 vEmission;
out vec4 fragColor;
uniform vec3 uAmbient;
uniform int uDirectionalCount;
uniform vec3 uDirectionalDirection[4];
uniform vec3 uDirectionalColor[4];
uniform int uPointCount;
uniform vec4 uPointPosition[16];   // xyz, range
uniform vec4 uPointColor[16];      // rgb, spot cosine (-2 for a point light)
uniform vec3 uPointDirection[16];
void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    // Ambient from above reads a little brighter than from below, so shapes read without lights.
    vec3 light = uAmbient * (0.8 + 0.2 * n.y);
    for (int i = 0; i < uDirectionalCount; ++i)
        light += uDirectionalColor[i] * max(dot(n, -uDirectionalDirection[i]), 0.0);
    for (int i = 0; i < uPointCount; ++i) {
        vec3 toLight = uPointPosition[i].xyz - vWorld;
        float d = length(toLight);
        float range = uPointPosition[i].w;
        if (d >= range || d <= 0.0) continue;
        vec3 l = toLight / d;
        float x = d / range;
        float attenuation = (1.0 - x * x) * (1.0 - x * x);
        float cone = 1.0;
        if (uPointColor[i].w > -1.5) {
            float c = dot(-l, uPointDirection[i]);
            cone = smoothstep(uPointColor[i].w, mix(uPointColor[i].w, 1.0, 0.2), c);
        }
        light += uPointColor[i].rgb * attenuation * cone * max(dot(n, l), 0.0);
    }
    vec3 color = vColor.rgb * light + vEmission;
    fragColor = vec4(ApplyFog(color, vWorld), vColor.a);
}
)";

// Ignores the lights, normal and emission, so outlines and trigger volumes keep their plain colour
// and only fog alters it.
const char* kFlatFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec3 vEmission;
out vec4 fragColor;
void main() { fragColor = vec4(ApplyFog(vColor.rgb, vWorld), vColor.a); }
)";

// One triangle with corners (-1,-1), (3,-1) and (-1,3) covers the whole viewport. Its points come
// from gl_VertexID, so no vertex buffer is needed, and vUv runs from 0 to 1 across the visible
// part.
const char* kOverlayVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* kOverlayFragment = R"(#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform float uStrength;
void main() {
    // Darkens toward the corners: clear at the centre, the full strength at the corners.
    vec2 d = (vUv - 0.5) * 1.41421356;
    float r = dot(d, d) * 2.0;
    fragColor = vec4(0.0, 0.0, 0.0, clamp(uStrength * r, 0.0, 1.0));
}
)";

// Returns 0 on failure, after copying the driver's log into the error and deleting the shader, so
// the caller has nothing to release.
GLuint Compile(GLenum stage, const std::string& source, std::string& error) {
    GLuint s = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string("shader does not compile: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Like Compile, returns 0 on failure and leaves no GL object behind.
GLuint Link(const std::string& vertex, const std::string& fragment, std::string& error) {
    GLuint v = Compile(GL_VERTEX_SHADER, vertex, error);
    if (!v) return 0;
    GLuint f = Compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!f) {
        glDeleteShader(v);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Deleting an attached shader only marks it; GL frees it together with the program.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string("shader program does not link: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

void Push(std::vector<float>& v, Vector3 p, Vector3 n, float end) {
    v.insert(v.end(), {p.x, p.y, p.z, n.x, n.y, n.z, end});
}

// The box runs from -1 to 1 on each axis, so the model's scale acts as half the size. Every face
// has four corners of its own, 24 in all, because a corner shared between faces could carry only
// one normal and the edges would shade as if rounded.
void CubeSolid(std::vector<float>& v, std::vector<unsigned>& idx) {
    const Vector3 normals[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
    for (const Vector3& n : normals) {
        // Two axes across the face.
        Vector3 a = std::fabs(n.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
        Vector3 b = Vector3::Cross(n, a);
        // Indices count vertices, not floats: with 28 floats already stored, the next vertex is
        // number 4.
        unsigned base = static_cast<unsigned>(v.size() / kVertexFloats);
        for (int corner = 0; corner < 4; ++corner) {
            // The corners go round the face as (-,-), (+,-), (+,+), (-,+), which lets the two
            // triangles 0-1-2 and 0-2-3 share the diagonal and cover it without a gap.
            float sa = (corner == 1 || corner == 2) ? 1.0f : -1.0f;
            float sb = corner >= 2 ? 1.0f : -1.0f;
            Push(v, n + a * sa + b * sb, n, 0);
        }
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
}

// The bits of a corner's number choose its side on x, y and z. The zero normal does no harm, as
// outlines are drawn with the flat program.
void CubeOutline(std::vector<float>& v, std::vector<unsigned>& idx) {
    for (int i = 0; i < 8; ++i)
        Push(v, Vector3(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f),
             Vector3::zero, 0);
    // Two corners share an edge when their numbers differ in one bit. Starting only from the
    // corner where that bit is clear gives each of the 12 edges once; corner 0 connects to 1, 2
    // and 4.
    for (unsigned a = 0; a < 8; ++a)
        for (unsigned bit = 1; bit < 8; bit <<= 1)
            if (!(a & bit)) idx.insert(idx.end(), {a, a | bit});
}

// A unit sphere whose upper half is marked +1 and lower half -1, with the equator twice, so the
// same mesh draws spheres and (stretched at the equator) capsules.
void RoundSolid(std::vector<float>& v, std::vector<unsigned>& idx) {
    const int rings = 16, segments = 24;
    // The table has 9 rows for each half, 18 in all. Rows 8 and 9 both lie on the equator with
    // opposite end marks, so the band between them has no height on a sphere and becomes the
    // straight side of a capsule.
    std::vector<std::pair<float, float>> lat;  // polar angle, end
    for (int i = 0; i <= rings / 2; ++i) lat.emplace_back(Mathf::PI * i / rings, 1.0f);
    for (int i = rings / 2; i <= rings; ++i) lat.emplace_back(Mathf::PI * i / rings, -1.0f);
    for (auto [theta, end] : lat)
        for (int s = 0; s <= segments; ++s) {
            // The last point of a row repeats the first one's place, so the index a + 1 below
            // never has to wrap round to the start of the row.
            float phi = 2 * Mathf::PI * s / segments;
            Vector3 n(std::sin(theta) * std::cos(phi), std::cos(theta),
                      std::sin(theta) * std::sin(phi));
            Push(v, n, n, end);
        }
    unsigned row = segments + 1;
    for (unsigned r = 0; r + 1 < lat.size(); ++r)
        for (unsigned s = 0; s < static_cast<unsigned>(segments); ++s) {
            // Vertex b lies one row below a, and the two triangles fill the cell between the rows.
            // At the poles one of them shrinks to nothing and draws no pixels.
            unsigned a = r * row + s, b = a + row;
            idx.insert(idx.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
}

// Each point is stored as its own normal as well. The outline shader pass does not light it, but
// the vertex stage builds a capsule's points from the normal and would otherwise collapse the
// outline.
void RoundOutline(std::vector<float>& v, std::vector<unsigned>& idx) {
    const int segments = 48;
    // Appends one closed ring as separate line segments; the final point repeats the first place,
    // so no closing index is needed.
    auto loop = [&](auto point) {
        unsigned base = static_cast<unsigned>(v.size() / kVertexFloats);
        for (int s = 0; s <= segments; ++s) {
            float a = 2 * Mathf::PI * s / segments;
            auto [p, end] = point(a);
            Push(v, p, p, end);
        }
        for (unsigned s = 0; s < static_cast<unsigned>(segments); ++s)
            idx.insert(idx.end(), {base + s, base + s + 1});
    };
    // Rings around the two ends, and two upright silhouettes through both ends.
    for (float end : {1.0f, -1.0f})
        loop([end](float a) { return std::pair{Vector3(std::cos(a), 0, std::sin(a)), end}; });
    for (int plane = 0; plane < 2; ++plane) {
        auto at = [plane](float a) {
            Vector3 p = plane == 0 ? Vector3(std::cos(a), std::sin(a), 0)
                                   : Vector3(0, std::sin(a), std::cos(a));
            return p;
        };
        unsigned base = static_cast<unsigned>(v.size() / kVertexFloats);
        // Upper half from one side to the other, then the lower half back: the two joins are the
        // straight sides of a capsule.
        for (int s = 0; s <= segments / 2; ++s) {
            // Angles from 0 to half a turn have a sine of at least zero, so these 25 points belong
            // to the upper end. The next loop starts at the same half turn with the lower mark,
            // and the line between the two copies is one straight side.
            Vector3 p = at(Mathf::PI * static_cast<float>(s) / static_cast<float>(segments / 2));
            Push(v, p, p, 1);
        }
        for (int s = segments / 2; s <= segments; ++s) {
            Vector3 p = at(2 * Mathf::PI * s / segments);
            Push(v, p, p, -1);
        }
        unsigned count = static_cast<unsigned>(v.size() / kVertexFloats) - base;
        for (unsigned s = 0; s + 1 < count; ++s) idx.insert(idx.end(), {base + s, base + s + 1});
        // Joins the last lower point to the first upper one. On a sphere they coincide; on a
        // capsule this is the second straight side.
        idx.insert(idx.end(), {base + count - 1, base});
    }
}

// The shader takes these 16 floats as four columns, so the matrix must store its columns one after
// another. The view-projection upload without transposing relies on the same order.
void PutMatrix(std::vector<float>& out, const Matrix4x4& m) {
    out.insert(out.end(), std::begin(m.m), std::end(m.m));
}

}  // namespace

// This may delete GL objects, so the context must still be current when the renderer is destroyed.
// After an earlier Shutdown there is nothing left to delete.
GameRenderer::~GameRenderer() { Shutdown(); }

// Records the vertex layout, the index buffer and the instance layout in one vertex array, so that
// drawing only has to bind that array. The shared instance buffer must already exist.
GameRenderer::Mesh GameRenderer::MakeMesh(const std::vector<float>& vertices,
                                          const std::vector<unsigned>& indices, GLenum mode) {
    Mesh m;
    m.mode = mode;
    m.count = static_cast<GLsizei>(indices.size());
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                 vertices.data(), GL_STATIC_DRAW);
    GLsizei stride = kVertexFloats * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(6 * sizeof(float)));
    glGenBuffers(1, &m.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)), indices.data(),
                 GL_STATIC_DRAW);
    // Instance data comes from the one shared buffer, refilled before each batch.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    GLsizei istride = kInstanceFloats * sizeof(float);
    // Seven vec4 inputs at locations 3 to 9 make up the 28 floats of an instance; the colour, at i
    // = 4, begins at float 16. The divisor of 1 advances them once per instance instead of once
    // per vertex.
    for (int i = 0; i < 7; ++i) {
        GLuint loc = static_cast<GLuint>(3 + i);
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, istride,
                              reinterpret_cast<void*>(static_cast<size_t>(i) * 4 * sizeof(float)));
        glVertexAttribDivisor(loc, 1);
    }
    // Unbinding keeps later index buffer bindings from being recorded in this mesh.
    glBindVertexArray(0);
    return m;
}

// A second call after success does nothing. Each program is linked only if the one before it
// succeeded, so the error describes the first failure, and checking the last program covers all
// three.
bool GameRenderer::Init(std::string& error) {
    if (ready_) return true;
    const std::string header = "#version 330 core\n";
    shaded_ = Link(kVertex, header + kFogFunction + kShadedFragment, error);
    flat_ = shaded_ ? Link(kVertex, header + kFogFunction + kFlatFragment, error) : 0;
    overlay_ = flat_ ? Link(kOverlayVertex, kOverlayFragment, error) : 0;
    if (!overlay_) {
        Shutdown();
        return false;
    }
    // Must come before the first MakeMesh, which binds this buffer into every mesh.
    glGenBuffers(1, &instanceBuffer_);
    // The core profile refuses to draw without a bound vertex array, even when the shader reads no
    // attributes, as with the overlay.
    glGenVertexArrays(1, &emptyVao_);
    std::vector<float> v;
    std::vector<unsigned> idx;
    CubeSolid(v, idx);
    solid_[0] = MakeMesh(v, idx, GL_TRIANGLES);
    v.clear(), idx.clear();
    RoundSolid(v, idx);
    solid_[1] = MakeMesh(v, idx, GL_TRIANGLES);
    // Slots follow the numeric shape kinds. Kinds 1 and 2 share one mesh, and the instance's shape
    // values decide whether it is stretched. The copy does not own its GL names.
    solid_[2] = solid_[1];
    v.clear(), idx.clear();
    CubeOutline(v, idx);
    outline_[0] = MakeMesh(v, idx, GL_LINES);
    v.clear(), idx.clear();
    RoundOutline(v, idx);
    outline_[1] = MakeMesh(v, idx, GL_LINES);
    outline_[2] = outline_[1];
    ready_ = true;
    return true;
}

// Also serves a half-finished Init: programs are deleted one by one whatever ready_ says, while
// meshes exist only once Init has got past linking. Everything is set back to zero, so a repeated
// call is harmless and Init can run again.
void GameRenderer::Shutdown() {
    auto drop = [](Mesh& m) {
        if (m.vao) glDeleteVertexArrays(1, &m.vao);
        if (m.vbo) glDeleteBuffers(1, &m.vbo);
        if (m.ibo) glDeleteBuffers(1, &m.ibo);
        m = Mesh{};
    };
    if (ready_) {
        drop(solid_[0]);
        drop(solid_[1]);
        drop(outline_[0]);
        drop(outline_[1]);
        // Slot 2 is a copy of slot 1, whose objects are already deleted, so it is only cleared.
        solid_[2] = Mesh{};
        outline_[2] = Mesh{};
    }
    for (GLuint* p : {&shaded_, &flat_, &overlay_})
        if (*p) {
            glDeleteProgram(*p);
            *p = 0;
        }
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
    instanceBuffer_ = emptyVao_ = 0;
    ready_ = false;
}

// Draws with whatever program is in use, so its uniforms must be set first. An empty batch is
// skipped.
void GameRenderer::DrawBatch(const Mesh& mesh, const std::vector<float>& instances) {
    if (instances.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Hands the buffer new storage each time, so batches drawn earlier keep the data they were
    // issued with.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(float)),
                 instances.data(), GL_STREAM_DRAW);
    glBindVertexArray(mesh.vao);
    // The instance count comes from the length of the batch: 56 floats are two shapes.
    glDrawElementsInstanced(mesh.mode, mesh.count, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(instances.size() / kInstanceFloats));
    glBindVertexArray(0);
}

// Leaves the program in use, which the draws that follow depend on. Uniforms belong to one
// program, so Draw calls this for the shaded and the flat one separately.
void GameRenderer::SetCommonUniforms(GLuint program, const SceneFrame& frame,
                                     const Matrix4x4& viewProj) {
    glUseProgram(program);
    glUniformMatrix4fv(glGetUniformLocation(program, "uViewProj"), 1, GL_FALSE, viewProj.m);
    const Vector3& c = frame.camera.position;
    glUniform3f(glGetUniformLocation(program, "uCameraPosition"), c.x, c.y, c.z);
    const FogSettings& fog = frame.fog;
    glUniform1i(glGetUniformLocation(program, "uFogMode"), fog.enabled ? fog.mode : 0);
    glUniform3f(glGetUniformLocation(program, "uFogColor"), fog.color.r, fog.color.g, fog.color.b);
    glUniform3f(glGetUniformLocation(program, "uFogParams"), fog.density, fog.start, fog.end);
}

// Fills only the given rectangle of the bound framebuffer. Without a camera the sky colour and the
// overlay are still drawn. Nothing happens before a successful Init or for an empty size, which
// also keeps the aspect ratio from dividing by zero.
void GameRenderer::Draw(const SceneFrame& frame, int x, int y, int width, int height,
                        const GameObject* selected) {
    if (!ready_ || width <= 0 || height <= 0) return;
    glViewport(x, y, width, height);
    // The viewport does not limit glClear; without the scissor box the clear would wipe everything
    // around the rectangle.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, width, height);
    glClearColor(frame.sky.r, frame.sky.g, frame.sky.b, 1);
    glClearDepth(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    if (frame.camera.present) {
        float aspect = static_cast<float>(width) / static_cast<float>(height);
        Matrix4x4 viewProj = frame.camera.Projection(aspect) * frame.camera.View();

        // ---- lights: every directional one, then the point and spot lights nearest the camera
        float dirDirection[kMaxDirectional * 3], dirColor[kMaxDirectional * 3];
        float pointPosition[kMaxPoint * 4], pointColor[kMaxPoint * 4],
            pointDirection[kMaxPoint * 3];
        int directional = 0;
        std::vector<const LightItem*> local;
        for (const LightItem& l : frame.lights) {
            if (l.type == 1) {
                // Directional lights after the fourth, in the frame's order, are left out because
                // the arrays are full.
                if (directional == kMaxDirectional) continue;
                float* d = dirDirection + directional * 3;
                float* col = dirColor + directional * 3;
                d[0] = l.direction.x, d[1] = l.direction.y, d[2] = l.direction.z;
                col[0] = l.color.r, col[1] = l.color.g, col[2] = l.color.b;
                ++directional;
            } else if (l.type == 0 || l.type == 2) {
                local.push_back(&l);
            }
        }
        if (local.size() > kMaxPoint) {
            Vector3 eye = frame.camera.position;
            // Squared distance less squared range ranks lights by how near their reach comes to
            // the eye. A light at distance 10 with range 9 scores 19 and beats one at distance 5
            // with range 1, which scores 24. Only the first 16 places need sorting, as the rest
            // are cut off.
            std::partial_sort(local.begin(), local.begin() + kMaxPoint, local.end(),
                              [eye](const LightItem* a, const LightItem* b) {
                                  return (a->position - eye).sqrMagnitude() - a->range * a->range <
                                         (b->position - eye).sqrMagnitude() - b->range * b->range;
                              });
            local.resize(kMaxPoint);
        }
        for (size_t i = 0; i < local.size(); ++i) {
            const LightItem& l = *local[i];
            float* p = pointPosition + i * 4;
            float* col = pointColor + i * 4;
            float* d = pointDirection + i * 3;
            p[0] = l.position.x, p[1] = l.position.y, p[2] = l.position.z, p[3] = l.range;
            col[0] = l.color.r, col[1] = l.color.g, col[2] = l.color.b;
            // A type 0 light carries its cone's cosine; type 2 gets the marker that makes the
            // shader skip the cone test.
            col[3] = l.type == 0 ? l.spotCosine : -2.0f;
            d[0] = l.direction.x, d[1] = l.direction.y, d[2] = l.direction.z;
        }

        SetCommonUniforms(shaded_, frame, viewProj);
        glUniform3f(glGetUniformLocation(shaded_, "uAmbient"), frame.ambient.r, frame.ambient.g,
                    frame.ambient.b);
        glUniform1i(glGetUniformLocation(shaded_, "uDirectionalCount"), directional);
        // With no such light the arrays were never written, so nothing is uploaded and the
        // shader's loop runs zero times.
        if (directional) {
            glUniform3fv(glGetUniformLocation(shaded_, "uDirectionalDirection"), directional,
                         dirDirection);
            glUniform3fv(glGetUniformLocation(shaded_, "uDirectionalColor"), directional, dirColor);
        }
        GLsizei points = static_cast<GLsizei>(local.size());
        glUniform1i(glGetUniformLocation(shaded_, "uPointCount"), points);
        if (points) {
            glUniform4fv(glGetUniformLocation(shaded_, "uPointPosition"), points, pointPosition);
            glUniform4fv(glGetUniformLocation(shaded_, "uPointColor"), points, pointColor);
            glUniform3fv(glGetUniformLocation(shaded_, "uPointDirection"), points, pointDirection);
        }

        // Appends exactly kInstanceFloats values in the order of the shader's inputs: 16 for the
        // model and 4 each for colour, emission and shape. A missing value would shift every
        // instance after it.
        auto fill = [&](const DrawItem& item, Color color) {
            PutMatrix(batch_, item.model);
            batch_.insert(batch_.end(), {color.r, color.g, color.b, color.a});
            batch_.insert(batch_.end(), {item.emission.r, item.emission.g, item.emission.b, 0});
            batch_.insert(batch_.end(), {item.radius, item.halfSegment,
                                         item.kind == ShapeKind::Capsule ? 1.0f : 0.0f, 0});
        };
        // Empties the shared batch, then lets pick append those items of one kind that belong to
        // the pass. The kind number doubles as the mesh slot, since a batch can be drawn with one
        // mesh only.
        auto batchOf = [&](int kind, auto&& pick) {
            batch_.clear();
            for (const DrawItem& item : frame.items)
                if (static_cast<int>(item.kind) == kind) pick(item);
        };

        // ---- opaque surfaces ----
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);  // scaled by negative numbers a shape turns inside out
        for (int kind = 0; kind < 3; ++kind) {
            batchOf(kind, [&](const DrawItem& item) {
                // The translucent pass tests against the same limit from the other side; if the
                // two values drifted apart, some shapes would be drawn twice or not at all.
                if (!item.trigger && item.color.a >= 0.999f) fill(item, item.color);
            });
            DrawBatch(solid_[kind], batch_);
        }

        // ---- translucent surfaces, then trigger volumes: faint fills with outlines ----
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Translucent shapes are still hidden by opaque ones in front of them but leave no depth
        // behind, so they cannot cut holes in each other. They are not sorted by distance; they
        // blend in order of kind, then of the frame.
        glDepthMask(GL_FALSE);
        for (int kind = 0; kind < 3; ++kind) {
            batchOf(kind, [&](const DrawItem& item) {
                if (!item.trigger && item.color.a < 0.999f) fill(item, item.color);
            });
            DrawBatch(solid_[kind], batch_);
        }
        // Trigger volumes and the selection use the unlit program, which stays in use until the
        // end of this block.
        SetCommonUniforms(flat_, frame, viewProj);
        for (int kind = 0; kind < 3; ++kind) {
            batchOf(kind, [&](const DrawItem& item) {
                if (item.trigger)
                    fill(item, Color(item.color.r, item.color.g, item.color.b, 0.12f));
            });
            DrawBatch(solid_[kind], batch_);
            // The same triggers are packed again for the line mesh. Both passes replace the item's
            // own alpha, 0.12 for the fill and 0.9 for the outline.
            batchOf(kind, [&](const DrawItem& item) {
                if (item.trigger) fill(item, Color(item.color.r, item.color.g, item.color.b, 0.9f));
            });
            DrawBatch(outline_[kind], batch_);
        }

        // ---- the selected object, through everything ----
        if (selected) {
            // Without the depth test the outline shows through walls. Every item that belongs to
            // the selected object gets one.
            glDisable(GL_DEPTH_TEST);
            for (int kind = 0; kind < 3; ++kind) {
                batchOf(kind, [&](const DrawItem& item) {
                    if (item.object == selected) fill(item, Color(1, 0.95f, 0.2f, 1));
                });
                DrawBatch(outline_[kind], batch_);
            }
        }
        // The depth mask also governs glClear, so leaving it off would keep the next Draw from
        // clearing the depth buffer.
        glDepthMask(GL_TRUE);
        glDisable(GL_DEPTH_TEST);
    }

    // ---- the post-render pass ----
    if (frame.vignette > 0) {
        // Blending is set again here because a frame without a camera skips the block that turns
        // it on.
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(overlay_);
        glUniform1f(glGetUniformLocation(overlay_, "uStrength"), frame.vignette);
        glBindVertexArray(emptyVao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
    }
    // Leaves blending off and no program bound for whatever draws next in this context.
    glDisable(GL_BLEND);
    glUseProgram(0);
}

}  // namespace sg::view

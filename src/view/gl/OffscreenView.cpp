/*
 * Renders a World into an offscreen framebuffer and hands the result back as a top-down RGBA
 * picture. Open builds a private GL context, a colour and a depth buffer, the scene renderer and a
 * separate ImGui context, and keeps them only if the whole chain succeeds. Draw collects the scene
 * and the UI from the world, then paints the UI over the scene; Read copies the pixels out.
 * ImGui's current context is global state, so Open, Draw and the teardown switch it and put the
 * caller's back where there was one.
 */
#include "view/OffscreenView.h"

#include <imgui.h>
#include <imgui_impl_opengl3.h>

#include "platform/core/World.h"
#include "view/gl/GameRenderer.h"
#include "view/gl/Gl.h"
#include "view/gl/Headless.h"
#include "view/gl/UiDraw.h"

namespace sg::view {

// Owns the GPU side of one open view. The context is declared first, so it is destroyed last,
// after the renderer that depends on it.
struct OffscreenView::Gpu {
    HeadlessContext context;
    GLuint framebuffer = 0, color = 0, depth = 0;
    GameRenderer renderer;
    ImGuiContext* imgui = nullptr;
    ImFont* font = nullptr;
    bool imguiBackend = false;

    ~Gpu() {
        // GL names belong to a context. Deleting them while another one is current would hit that
        // context's objects, so nothing is deleted if the switch fails.
        if (!context.MakeCurrent()) return;
        if (imgui) {
            ImGuiContext* previous = ImGui::GetCurrentContext();
            // The ImGui backend keeps its state in the current ImGui context, so this one must be
            // current for the shutdown and the backend must go before the context does.
            ImGui::SetCurrentContext(imgui);
            if (imguiBackend) ImGui_ImplOpenGL3_Shutdown();
            ImGui::DestroyContext(imgui);
            if (previous != imgui) ImGui::SetCurrentContext(previous);
        }
        renderer.Shutdown();
        if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
        if (color) glDeleteRenderbuffers(1, &color);
        if (depth) glDeleteRenderbuffers(1, &depth);
    }
};

OffscreenView::OffscreenView() = default;
OffscreenView::~OffscreenView() = default;

bool OffscreenView::isOpen() const { return gpu_ != nullptr; }

bool OffscreenView::Open(int width, int height, std::string& error) {
    // The old view goes first, so a failed Open leaves the view closed rather than showing the
    // former picture.
    gpu_.reset();
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        error = "the picture size must be between 1 and 8192 pixels each way";
        return false;
    }
    // Held locally until the end: an early return runs ~Gpu, which frees what exists so far and
    // skips names that are still 0.
    auto gpu = std::make_unique<Gpu>();
    if (!gpu->context.Open(error)) return false;
    glGenFramebuffers(1, &gpu->framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, gpu->framebuffer);
    glGenRenderbuffers(1, &gpu->color);
    glBindRenderbuffer(GL_RENDERBUFFER, gpu->color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, gpu->color);
    glGenRenderbuffers(1, &gpu->depth);
    glBindRenderbuffer(GL_RENDERBUFFER, gpu->depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, gpu->depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "the offscreen picture cannot be made";
        return false;
    }
    if (!gpu->renderer.Init(error)) return false;

    ImGuiContext* previous = ImGui::GetCurrentContext();
    gpu->imgui = ImGui::CreateContext();
    ImGui::SetCurrentContext(gpu->imgui);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    gpu->font = AddGameFont(io);
    gpu->imguiBackend = ImGui_ImplOpenGL3_Init("#version 330 core");
    // Restored before the backend result is checked, so the failure path leaves the caller's
    // context current too.
    if (previous) ImGui::SetCurrentContext(previous);
    if (!gpu->imguiBackend) {
        error = "the UI drawing cannot start on this context";
        return false;
    }
    width_ = width;
    height_ = height;
    gpu_ = std::move(gpu);
    return true;
}

void OffscreenView::Draw(World& world) {
    if (!gpu_) return;
    // Another context may have become current on this thread since the last call.
    gpu_->context.MakeCurrent();
    collector_.Collect(world, scene_);
    uiCollector_.Collect(world, ui_);

    glBindFramebuffer(GL_FRAMEBUFFER, gpu_->framebuffer);
    gpu_->renderer.Draw(scene_, 0, 0, width_, height_);

    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(gpu_->imgui);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(width_), static_cast<float>(height_));
    // A fixed step instead of measured time; ImGui needs a positive one from frame to frame.
    io.DeltaTime = 1.0f / 60.0f;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    // The background list needs no ImGui window and covers the picture from its top left corner.
    DrawUi(*ImGui::GetBackgroundDrawList(), gpu_->font, ui_, ImVec2(0, 0),
           ImVec2(static_cast<float>(width_), static_cast<float>(height_)));
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    if (previous && previous != gpu_->imgui) ImGui::SetCurrentContext(previous);
}

void OffscreenView::Finish() {
    // Waits until the GL commands issued so far are complete. Read does not depend on it, as
    // glReadPixels into memory waits by itself.
    if (gpu_) glFinish();
}

Picture OffscreenView::Read() {
    Picture p;
    if (!gpu_) return p;
    gpu_->context.MakeCurrent();
    p.width = width_;
    p.height = height_;
    // Widened before multiplying so the product is not computed in int. A 640 x 480 picture takes
    // 1,228,800 bytes.
    p.rgba.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, gpu_->framebuffer);
    // The buffer has no room for padding between rows, so a larger alignment left by other code
    // must not apply.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba.data());
    // GL's rows start at the bottom; pictures start at the top.
    size_t row = static_cast<size_t>(width_) * 4;
    std::vector<uint8_t> swap(row);
    // Swaps rows from the outside in. With 5 rows, 0 and 4 then 1 and 3 change places, and row 2
    // stays.
    for (int y = 0; y < height_ / 2; ++y) {
        uint8_t* a = p.rgba.data() + static_cast<size_t>(y) * row;
        uint8_t* b = p.rgba.data() + static_cast<size_t>(height_ - 1 - y) * row;
        std::copy(a, a + row, swap.data());
        std::copy(b, b + row, a);
        std::copy(swap.data(), swap.data() + row, b);
    }
    // The picture is opaque whatever alpha the drawing left.
    for (size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 255;
    return p;
}

std::string OffscreenView::renderer() const {
    if (!gpu_) return "";
    const GLubyte* name = glGetString(GL_RENDERER);
    return name ? reinterpret_cast<const char*>(name) : "";
}

}  // namespace sg::view

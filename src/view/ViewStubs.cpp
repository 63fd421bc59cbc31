// Without SDL2, OpenGL and Dear ImGui the view's drawing is absent: opening a picture says what
// to install, so callers report it instead of failing to link.
#ifndef SG_VIEW_ENABLED
#include "view/OffscreenView.h"

namespace sg::view {

struct OffscreenView::Gpu {};

OffscreenView::OffscreenView() = default;
OffscreenView::~OffscreenView() = default;
bool OffscreenView::Open(int, int, std::string& error) {
    error = kViewInstallHint;
    return false;
}
bool OffscreenView::isOpen() const { return false; }
void OffscreenView::Draw(World&) {}
void OffscreenView::Finish() {}
Picture OffscreenView::Read() { return {}; }
std::string OffscreenView::renderer() const { return ""; }

bool WritePng(const Picture&, const std::string&, std::string& error) {
    error = kViewInstallHint;
    return false;
}

}  // namespace sg::view
#endif

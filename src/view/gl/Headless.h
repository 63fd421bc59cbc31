#pragma once
// A GL 3.3 core context without a window or a display: EGL on Mesa's surfaceless platform
// (software rendering when no GPU is there), falling back to EGL's default display.
#include <string>

namespace sg::view {

class HeadlessContext {
public:
    HeadlessContext() = default;
    ~HeadlessContext();
    HeadlessContext(const HeadlessContext&) = delete;
    HeadlessContext& operator=(const HeadlessContext&) = delete;

    bool Open(std::string& error);
    void Close();
    // Makes it current on this thread again (another context may have been made current).
    bool MakeCurrent();

private:
    void* display_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace sg::view

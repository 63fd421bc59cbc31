// PNG files through stb's writer (the stb library Dear ImGui's Debian build links already).
#include <stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "view/Picture.h"

namespace sg::view {

namespace {

// Encodes an RGBA picture to PNG in memory, Append gathering the encoder's chunks, and only then
// opens the file, so a failed encode leaves an existing file untouched.
void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    auto* bytes = static_cast<unsigned char*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

bool WritePng(const Picture& picture, const std::string& path, std::string& error) {
    if (picture.empty()) {
        error = "the picture is empty";
        return false;
    }
    std::vector<unsigned char> bytes;
    // Rows are packed without padding: 640 pixels make a stride of 2560 bytes.
    if (!stbi_write_png_to_func(Append, &bytes, picture.width, picture.height, 4,
                                picture.rgba.data(), picture.width * 4)) {
        error = "the picture cannot be encoded";
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first in the test so that it runs even after a short write; it flushes buffered
    // bytes, so a full disk may show only here.
    ok = std::fclose(f) == 0 && ok;
    if (!ok) error = "the file cannot be written";
    return ok;
}

}  // namespace sg::view

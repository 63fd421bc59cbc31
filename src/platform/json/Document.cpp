#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/json/CommentScan.h"
#include "platform/json/Json.h"
#include "platform/json/SyntaxCheck.h"
#include "platform/json/TreeBuilder.h"

namespace sg::json {

namespace {

// Every string and container of a file is smaller than the file, so this bounds them all.
constexpr size_t kMaxText = Node::kMaxSize;

bool FailWithoutPlace(std::string file, std::string message, ParseError& error) {
    error = ParseError{};
    error.file = std::move(file);
    error.message = std::move(message);
    return false;
}

}  // namespace

std::string ParseError::Describe() const {
    if (line <= 0) return file + ": " + message;
    return file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + message;
}

Document& Document::operator=(Document&& other) noexcept {
    root_ = std::exchange(other.root_, Node{});
    fileName_ = std::move(other.fileName_);
    lineStarts_ = std::move(other.lineStarts_);
    text_ = std::move(other.text_);
    arena_ = std::move(other.arena_);
    return *this;
}

bool Document::Parse(std::string text, std::string fileName, Document& out, ParseError& error) {
    size_t size = text.size();
    if (size > kMaxText)
        return FailWithoutPlace(std::move(fileName), "file too large (256 MiB at most)", error);
    Document doc;
    doc.fileName_ = std::move(fileName);
    doc.text_ = std::make_unique<std::string>(std::move(text));
    char* data = doc.text_->data();
    // A byte order mark from an editor is not JSON; blanking it keeps offsets unchanged.
    if (size >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0) std::memset(data, ' ', 3);

    doc.lineStarts_.reserve(size / 32 + 1);
    doc.lineStarts_.push_back(0);
    // The tree takes about twice the text; start near that to need few blocks.
    doc.arena_.SetNextBlockSize(std::clamp<size_t>(size * 2, 4 * 1024, 8 * 1024 * 1024));
    BuildFailure failure;
    if (!TreeBuilder::Build(data, size, doc.arena_, doc.root_, doc.lineStarts_, failure)) {
        // Read again the careful way, which says where the first fault is and what it is.
        auto fail = [&](size_t offset, std::string message) {
            Position at = doc.PositionOf(static_cast<uint32_t>(offset));
            error = ParseError{doc.fileName_, at.line, at.column, std::move(message)};
            return false;
        };
        doc.text_->append(kScanPadding, ' ');  // the comment scanner reads in whole blocks
        data = doc.text_->data();
        doc.lineStarts_.assign(1, 0);
        size_t unclosedComment = BlankCommentsInPlace(data, size, &doc.lineStarts_);
        if (unclosedComment != kNoUnclosedComment)
            return fail(unclosedComment, "unclosed block comment");
        SyntaxFault fault;
        if (FindSyntaxFault(std::string_view(data, size), fault))
            return fail(fault.offset, fault.message);
        // The fast reader refused something the checker accepts: still a failure, in its words.
        return fail(failure.offset, "invalid JSON (" + failure.message + ")");
    }
    out = std::move(doc);
    return true;
}

bool Document::ParseFile(const std::filesystem::path& path, Document& out, ParseError& error) {
    std::string name = path.string();
    std::FILE* file = std::fopen(name.c_str(), "rb");
    if (file == nullptr)
        return FailWithoutPlace(name, std::string("cannot open file: ") + std::strerror(errno),
                                error);
    std::string text;
    std::error_code sizeError;
    auto expected = std::filesystem::file_size(path, sizeError);
    if (!sizeError && expected <= kMaxText) {
        // Room for the padding too, so that a failed parse does not copy the text again.
        text.reserve(static_cast<size_t>(expected) + kScanPadding);
        text.resize(static_cast<size_t>(expected));
        text.resize(std::fread(text.data(), 1, text.size(), file));
    }
    char chunk[64 * 1024];
    while (!std::ferror(file) && !std::feof(file)) {
        size_t got = std::fread(chunk, 1, sizeof chunk, file);
        text.append(chunk, got);
        if (text.size() > kMaxText) break;
    }
    bool readError = std::ferror(file) != 0;
    int readErrno = errno;
    std::fclose(file);
    if (readError)
        return FailWithoutPlace(name, std::string("cannot read file: ") + std::strerror(readErrno),
                                error);
    return Parse(std::move(text), std::move(name), out, error);
}

Position Document::PositionOf(uint32_t offset) const {
    if (lineStarts_.empty()) return {1, static_cast<int>(offset) + 1};
    auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
    size_t line = static_cast<size_t>(after - lineStarts_.begin());  // >= 1: lineStarts_[0] is 0
    return {static_cast<int>(line), static_cast<int>(offset - lineStarts_[line - 1]) + 1};
}

std::string Document::Where(uint32_t offset) const {
    Position at = PositionOf(offset);
    return fileName_ + ":" + std::to_string(at.line) + ":" + std::to_string(at.column);
}

}  // namespace sg::json

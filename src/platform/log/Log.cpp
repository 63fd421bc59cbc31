/*
 * Converts level names, implements the sinks and hands each logged message to them. Logger::Write
 * builds one entry, stamped by the clock, and passes it to the registered sinks in the order they
 * were added. A sink then filters and prints it or appends it to its file. The captured entries
 * are searched by exact text.
 */
#include "platform/log/Log.h"

#include <algorithm>

namespace sg {

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    // Reached only by a value outside the three enumerators, which then reads as info.
    return "info";
}

// Accepts exactly the lower-case names that LogLevelName returns; on other text, out keeps its old
// value.
bool ParseLogLevel(std::string_view text, LogLevel& out) {
    if (text == "info")
        out = LogLevel::Info;
    else if (text == "warning")
        out = LogLevel::Warning;
    else if (text == "error")
        out = LogLevel::Error;
    else
        return false;
    return true;
}

std::vector<std::string> CaptureSink::Texts() const {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(e.text);
    return out;
}

std::vector<std::string> CaptureSink::Texts(LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& e : entries)
        if (e.level == level) out.push_back(e.text);
    return out;
}

bool CaptureSink::Contains(std::string_view text) const {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const LogEntry& e) { return e.text == text; });
}

void StreamSink::Write(const LogEntry& entry) {
    // Levels compare by number, so a minimum of Warning (1) drops Info (0) and passes Error (2).
    if (entry.level < minimum_) return;
    std::fprintf(stream_, "[%s] %s\n", LogLevelName(entry.level), entry.text.c_str());
}

// A failed open leaves file_ null, which ok() reports and Write and the destructor test.
FileSink::FileSink(const std::string& path) : file_(std::fopen(path.c_str(), "a")) {}
FileSink::~FileSink() {
    if (file_) std::fclose(file_);
}
void FileSink::Write(const LogEntry& entry) {
    if (!file_) return;
    std::fprintf(file_, "%.3f [%s] %s\n", entry.time, LogLevelName(entry.level),
                 entry.text.c_str());
    // Flushed per entry so that lines already written survive a later crash of the process.
    std::fflush(file_);
}

Logger& Logger::Instance() {
    static Logger logger;
    return logger;
}

void Logger::Write(LogLevel level, std::string text) {
    // Calling an empty std::function throws, hence the test before the clock is read.
    LogEntry entry{level, std::move(text), clock_ ? clock_() : 0.0};
    // Copy: a sink may add or remove sinks while writing.
    auto sinks = sinks_;
    for (LogSink* sink : sinks) sink->Write(entry);
}

void Logger::AddSink(LogSink* sink) { sinks_.push_back(sink); }
void Logger::RemoveSink(LogSink* sink) {
    // Drops every occurrence of the pointer; one that was never added changes nothing.
    sinks_.erase(std::remove(sinks_.begin(), sinks_.end(), sink), sinks_.end());
}

}  // namespace sg

#pragma once
// The log: three levels, any number of sinks (console, test capture, file).
// Behaviours write through Debug::Log / LogWarning / LogError.
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sg {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

const char* LogLevelName(LogLevel level);  // "info", "warning", "error"
bool ParseLogLevel(std::string_view text, LogLevel& out);

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string text;
    double time = 0;  // game time when written (0 before the loop runs)
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
};

// Keeps every entry in memory; tests and the state dump read it.
class CaptureSink : public LogSink {
public:
    void Write(const LogEntry& entry) override { entries.push_back(entry); }
    std::vector<std::string> Texts() const;
    std::vector<std::string> Texts(LogLevel level) const;
    bool Contains(std::string_view text) const;
    void Clear() { entries.clear(); }
    std::vector<LogEntry> entries;
};

// Writes "[level] text" lines to a stdio stream, from a minimum level.
class StreamSink : public LogSink {
public:
    StreamSink(std::FILE* stream, LogLevel minimum) : stream_(stream), minimum_(minimum) {}
    void Write(const LogEntry& entry) override;

private:
    std::FILE* stream_;
    LogLevel minimum_;
};

// Appends to a file; the file is opened once and closed with the sink.
class FileSink : public LogSink {
public:
    explicit FileSink(const std::string& path);
    ~FileSink() override;
    bool ok() const { return file_ != nullptr; }
    void Write(const LogEntry& entry) override;

private:
    std::FILE* file_ = nullptr;
};

class Logger {
public:
    static Logger& Instance();

    void Write(LogLevel level, std::string text);
    void AddSink(LogSink* sink);  // not owned
    void RemoveSink(LogSink* sink);
    void SetClock(std::function<double()> clock) { clock_ = std::move(clock); }

private:
    std::vector<LogSink*> sinks_;
    std::function<double()> clock_;
};

// Installs a capture sink for the lifetime of the object (tests).
class ScopedLogCapture : public CaptureSink {
public:
    ScopedLogCapture() { Logger::Instance().AddSink(this); }
    ~ScopedLogCapture() override { Logger::Instance().RemoveSink(this); }
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
};

namespace Debug {
inline void Log(std::string text) { Logger::Instance().Write(LogLevel::Info, std::move(text)); }
inline void LogWarning(std::string text) {
    Logger::Instance().Write(LogLevel::Warning, std::move(text));
}
inline void LogError(std::string text) {
    Logger::Instance().Write(LogLevel::Error, std::move(text));
}
}  // namespace Debug

}  // namespace sg

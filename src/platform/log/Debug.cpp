/*
 * Sends each log line to the live captures, to stderr while echo is on, and to the log file when
 * one is open. The public logging methods all end in Write, which works from one shared LogState;
 * LogWarningOnce filters by subject before that. Captures form a linked list headed in the same
 * state, newest first, which their constructors and destructors maintain.
 */
#include "platform/log/Debug.h"

#include <cstdio>
#include <fstream>

namespace engine {
namespace {

struct LogState {
    std::ofstream                      file;
    bool                               echo    = true;
    Debug::Capture*                    capture = nullptr;
    std::set<std::string, std::less<>> subjectsNamed;
};

LogState& State() {
    // Built on the first call, so logging also works from static initialisers in other files,
    // whatever their order.
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "";
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
    }
    return "";
}

}  // namespace

void Debug::Log(std::string_view text) { Write(LogLevel::Info, text); }
void Debug::LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
void Debug::LogError(std::string_view text) { Write(LogLevel::Error, text); }

bool Debug::LogWarningOnce(std::string_view subject, std::string_view text) {
    // Only the subject is compared: a second warning with the same subject is dropped even when
    // its text differs.
    if (!State().subjectsNamed.emplace(subject).second) return false;
    Write(LogLevel::Warning, text);
    return true;
}

void Debug::ForgetSubjectsNamed() { State().subjectsNamed.clear(); }

void Debug::SetLogFile(const std::filesystem::path& path) {
    LogState& state = State();
    // Opening a stream that already has a file fails, so the old one is closed first.
    if (state.file.is_open()) state.file.close();
    if (path.empty()) return;
    state.file.open(path, std::ios::app | std::ios::binary);
    if (!state.file) {
        std::fprintf(stderr, "error: cannot open log file %s\n", path.string().c_str());
    }
}

void Debug::SetEchoToStderr(bool echo) { State().echo = echo; }

void Debug::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    // An inner capture does not hide lines from outer ones: with two nested, one write adds the
    // line to both.
    for (Capture* c = state.capture; c; c = c->outer) c->lines.push_back({level, std::string(text)});
    if (state.echo) {
        // A string_view need not end in a zero byte, so its length is passed along.
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    }
    if (state.file.is_open()) {
        state.file << Prefix(level) << text << '\n';
        // Flushed at every line, so a crash does not lose lines still in the stream's buffer.
        state.file.flush();
    }
}

Debug::Capture::Capture() : outer(State().capture) { State().capture = this; }

Debug::Capture::~Capture() {
    // Captures nest like a stack; unlink this one wherever it sits.
    Capture** link = &State().capture;
    while (*link && *link != this) link = &(*link)->outer;
    // link is the pointer that leads to this capture, either the head or a newer capture's outer,
    // so one assignment unlinks it in both cases.
    if (*link) *link = outer;
}

bool Debug::Capture::Contains(std::string_view fragment) const {
    for (const LogLine& line : lines)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool Debug::Capture::Contains(LogLevel level, std::string_view fragment) const {
    for (const LogLine& line : lines)
        if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine

#pragma once
// The engine's log. Lines are UTF-8 (the game logs Chinese text as well) and go to
// stderr and, once SetLogFile was called, to a log file in the data folder.
// Tests capture lines with a Debug::Capture on the stack.
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel    level;
    std::string text;
};

class Debug {
public:
    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
    // A warning about one damaged thing, named by `subject`, given once for as
    // long as the process runs: a reader that meets it at every refresh would
    // otherwise bury the log. True when the line was written.
    static bool LogWarningOnce(std::string_view subject, std::string_view text);
    // Forgets the subjects named so far (tests that play several launches in one process).
    static void ForgetSubjectsNamed();

    // Appends every later line to the file (created when missing). An empty path closes it.
    static void SetLogFile(const std::filesystem::path& path);
    static void SetEchoToStderr(bool echo);

    // Records every line written while it lives; captures nest.
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&)            = delete;
        Capture& operator=(const Capture&) = delete;

        const std::vector<LogLine>& Lines() const { return lines; }
        bool                        Contains(std::string_view fragment) const;
        bool                        Contains(LogLevel level, std::string_view fragment) const;

    private:
        friend class Debug;
        std::vector<LogLine> lines;
        Capture*             outer;
    };

private:
    static void Write(LogLevel level, std::string_view text);
};

}  // namespace engine

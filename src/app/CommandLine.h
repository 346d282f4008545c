#pragma once
// The game's command line. Every flag is optional; without any the game opens
// its window. A malformed flag is an error that names the flag.
//
// One table, Flags(), holds every flag: its name, its value, what it does and its
// default. The parser reads the command line with it, and the texts made from it
// are the only descriptions of the flags there are:
//
//   HelpText()        what --help and -h print
//   ManualPage()      the manual page undead-volley.6 (the build runs the hidden --manpage)
//   ReadmeFlagTable() the flag table of README.md, which a test compares with the file
//
// A row's text is written once, in Markdown (code in `backticks`); the help
// prints it without the backticks, the manual page in bold.
//
//   ParseResult r = ParseCommandLine({"--headless", "--seconds", "2"});
//   if (!r.ok()) { std::cerr << "error: " << r.error << '\n'; return 2; }
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct Options {
    bool                       headless        = false;
    bool                       validateContent = false;
    bool                       fullscreen      = false;
    bool                       help            = false;
    bool                       version         = false;
    bool                       manpage         = false;
    std::optional<double>      seconds;
    std::optional<uint64_t>    seed;
    std::optional<std::string> now;
    std::optional<std::string> ads;  // checked settings of the local ad network
    std::filesystem::path      dataDir;
    std::filesystem::path      assetsDir;
    std::filesystem::path      script;
    std::filesystem::path      screenshot;
    std::filesystem::path      stateJson;
    std::filesystem::path      stats;
    std::string                scene;
    int                        windowWidth  = 0;  // 0: the default window (1280 x 720, headless 1920 x 1080)
    int                        windowHeight = 0;

    // The bot and the session recorder.
    bool                  autoplay = false;
    bool                  fresh    = false;
    std::vector<double>   skills;          // empty: the default skill
    int                   firstLevel = 0;  // 0: the levels were not given
    int                   lastLevel  = 0;
    int                   seeds      = 1;
    int                   jobs       = 1;
    std::filesystem::path report;
    std::filesystem::path record;
};

// One flag. A switch has no value; a flag with a value takes it as the next
// argument or after '=' (--seconds 2, --seconds=2).
struct Flag {
    std::string_view name;     // "--seconds"
    std::string_view alias;    // another spelling ("-h"), or empty
    std::string_view value;    // what follows it ("S"); empty for a switch
    std::string_view summary;  // one line with the default, for --help
    std::string_view details;  // appended to the summary in the README and the manual page
                               // (starts with its own punctuation), or empty
    bool hidden;               // for the build only: in no help, manual page or README
    // Stores the value (empty for a switch) in the options; returns an error or "".
    std::string (*read)(Options& options, const std::string& value);
};

const std::vector<Flag>& Flags();

struct ParseResult {
    Options     options;
    std::string error;  // empty when the command line is good
    bool        ok() const { return error.empty(); }
};

ParseResult ParseCommandLine(const std::vector<std::string>& arguments);

// The help of --help; devActions adds the development builds' keys (UV_DEV_ACTIONS).
std::string HelpText(std::string_view version, bool devActions);
// The manual page in roff (man(7)), section 6.
std::string ManualPage(std::string_view version, bool devActions);
// The README's flag table in Markdown, header included, one row per flag.
std::string ReadmeFlagTable();

}  // namespace app

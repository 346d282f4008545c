#pragma once
// The game's command line. Every flag is optional; without any the game opens
// its window. A malformed flag is an error that names the flag.
//
//   --headless                no window, no audio device, fixed 1/60 s frames as fast as possible
//   --seconds S               stop after S seconds of game time
//   --data-dir DIR            where the save, the log and the analytics go
//   --assets DIR              where the shipped assets are read from
//   --seed N                  seed of the random numbers
//   --now "YYYY-MM-DD HH:MM:SS"  the local date and time the game starts at (then runs on)
//   --script FILE             automation script, one command a line
//   --screenshot FILE         writes a PNG of the last frame
//   --state-json FILE         writes the final state as JSON: save, level flags, player, zombies
//   --stats FILE              writes frame-time figures by phase as JSON (median, 95th and 99th percentile, worst)
//   --validate-content        checks the content tables and exits
//   --fullscreen              starts in full screen
//   --ads fill=F,latency=S,fail=F   the local ad network: share of loads filled, seconds to answer,
//                             share of loads that fail (also video=S, the video's length, and seed=N)
//   --window WxH              the window (or the headless screen) in pixels, e.g. 1440x1080 for a 4:3
//                             phone; the interface keeps its 1080 design height at that aspect
//   --scene NAME              builds assets/scenes/NAME.json as the start-up scene instead of the game
//                             (development: demo and test scenes)
//   --autoplay                a bot plays the levels through the touch screen (see app/bot/Autoplayer.h);
//                             in a window at normal speed, headless as fast as it can
//   --fresh                   starts from a new save (the save in the data folder is removed first)
//   --skill S[,S...]          the bot's skill from 0 to 1 (default 0.8); several for a balance report
//   --levels A[-B]            the levels the bot plays (default: from the stored level to the last)
//   --seeds K                 the balance report plays each skill on K seeds from --seed on (default 1)
//   --report DIR              writes the bot's balance report (balance.json, balance.csv, SVG plots) to DIR
//   --jobs N                  bot sessions run in N processes at once (default 1)
//   --record FILE             writes what the session's player did as an automation script
//   --help
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool                       headless        = false;
    bool                       validateContent = false;
    bool                       fullscreen      = false;
    bool                       help            = false;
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

struct ParseResult {
    Options     options;
    std::string error;  // empty when the command line is good
    bool        ok() const { return error.empty(); }
};

ParseResult ParseCommandLine(const std::vector<std::string>& arguments);
std::string Usage();

}  // namespace app

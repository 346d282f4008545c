/*
 * Turns the program's arguments into an Options value, or into an error that names the offending
 * flag. Two tables map each flag to a small function that writes into the result: one for flags
 * without a value, one for flags that check and store a value. The main loop splits
 * "--flag=value", looks the name up and stops at the first error. Combinations of flags are judged
 * only after the loop, so their order on the command line does not matter.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <functional>
#include <map>

#include "platform/ads/LocalAdNetwork.h"
#include "platform/device/DateTime.h"

namespace app {
namespace {

// The whole text must be used up, so "1.5s" fails. `out` may already hold the leading number when
// this returns false, so callers read it only on success.
bool ParseDouble(const std::string& text, double& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec]  = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Has the same whole-text rule as ParseDouble. Reading into an unsigned type also refuses a minus
// sign, and a number too large for 64 bits fails instead of wrapping.
bool ParseUnsigned(const std::string& text, uint64_t& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec]  = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

// Written by hand, so a flag added to the tables in ParseCommandLine has to be added here too.
std::string Usage() {
    return "usage: undead-volley [--headless] [--seconds S] [--data-dir DIR] [--assets DIR] [--seed N]\n"
           "                     [--now \"YYYY-MM-DD HH:MM:SS\"] [--script FILE] [--screenshot FILE]\n"
           "                     [--state-json FILE] [--stats FILE] [--validate-content] [--fullscreen]\n"
           "                     [--scene NAME] [--window WxH] [--ads fill=F,latency=S,fail=F]\n"
           "                     [--autoplay] [--fresh] [--skill S[,S...]] [--levels A[-B]] [--seeds K]\n"
           "                     [--report DIR] [--jobs N] [--record FILE]\n";
}

// Expects the arguments without the program's name, which would be refused as an unknown flag. On
// an error the options read so far stay filled in, so `error` has to be looked at first.
ParseResult ParseCommandLine(const std::vector<std::string>& arguments) {
    ParseResult result;
    Options&    o = result.options;

    using Switch = std::function<void()>;
    using Valued = std::function<std::string(const std::string&)>;  // returns an error or ""
    const std::map<std::string, Switch> switches = {
        {"--headless", [&] { o.headless = true; }},     {"--validate-content", [&] { o.validateContent = true; }},
        {"--fullscreen", [&] { o.fullscreen = true; }}, {"--help", [&] { o.help = true; }},
        {"--autoplay", [&] { o.autoplay = true; }},     {"--fresh", [&] { o.fresh = true; }},
    };
    // Each function returns an empty string on success; otherwise the loop puts the flag's name
    // before the message. They validate before they store, and giving a flag twice keeps the later
    // value.
    const std::map<std::string, Valued> valued = {
        {"--seconds",
         [&](const std::string& v) -> std::string {
             double s = 0;
             if (!ParseDouble(v, s) || s < 0) return "'" + v + "' is not a number of seconds";
             o.seconds = s;
             return "";
         }},
        {"--seed",
         [&](const std::string& v) -> std::string {
             uint64_t n = 0;
             if (!ParseUnsigned(v, n)) return "'" + v + "' is not a whole number";
             o.seed = n;
             return "";
         }},
        {"--now",
         [&](const std::string& v) -> std::string {
             // Parsed only as a check; the option keeps the text as it was given. The ads settings
             // below are treated the same way.
             if (!engine::DateTime::TryParse(v)) return "'" + v + "' is not a date and time (YYYY-MM-DD HH:MM:SS)";
             o.now = v;
             return "";
         }},
        {"--ads",
         [&](const std::string& v) -> std::string {
             engine::AdNetworkSettings settings;
             std::string               error;
             if (!engine::ParseAdNetworkSettings(v, settings, error)) return error;
             o.ads = v;
             return "";
         }},
        {"--data-dir",
         [&](const std::string& v) {
             o.dataDir = v;
             return std::string();
         }},
        {"--assets",
         [&](const std::string& v) {
             o.assetsDir = v;
             return std::string();
         }},
        {"--script",
         [&](const std::string& v) {
             o.script = v;
             return std::string();
         }},
        {"--screenshot",
         [&](const std::string& v) {
             o.screenshot = v;
             return std::string();
         }},
        {"--state-json",
         [&](const std::string& v) {
             o.stateJson = v;
             return std::string();
         }},
        {"--stats",
         [&](const std::string& v) {
             o.stats = v;
             return std::string();
         }},
        {"--window",
         [&](const std::string& v) -> std::string {
             // "1280x720" splits at the 'x' into 1280 and 720. The limits are tested on the 64-bit
             // values, so the casts to int below cannot lose anything.
             const size_t x = v.find('x');
             uint64_t     w = 0, h = 0;
             if (x == std::string::npos || !ParseUnsigned(v.substr(0, x), w) || !ParseUnsigned(v.substr(x + 1), h) ||
                 w < 320 || h < 240 || w > 8192 || h > 8192)
                 return "'" + v + "' is not a window size (WIDTHxHEIGHT, from 320x240 to 8192x8192)";
             o.windowWidth  = static_cast<int>(w);
             o.windowHeight = static_cast<int>(h);
             return "";
         }},
        {"--scene",
         [&](const std::string& v) {
             o.scene = v;
             return std::string();
         }},
        {"--skill",
         [&](const std::string& v) -> std::string {
             // A repeated --skill replaces the earlier list instead of adding to it.
             o.skills.clear();
             size_t start = 0;
             // Takes one part per round. For "0.2,0.8" the first comma is at 3, giving "0.2";
             // start becomes 4, no comma is left, and "0.8" ends the loop. A trailing comma leaves
             // an empty part, which ParseDouble refuses.
             for (;;) {
                 const size_t      comma = v.find(',', start);
                 const std::string part =
                     v.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
                 double skill = 0;
                 // Written as a negated range so that "nan", for which both comparisons are false,
                 // is refused as well.
                 if (!ParseDouble(part, skill) || !(skill >= 0 && skill <= 1))
                     return "'" + part + "' is not a skill from 0 to 1";
                 o.skills.push_back(skill);
                 if (comma == std::string::npos) return "";
                 start = comma + 1;
             }
         }},
        {"--levels",
         [&](const std::string& v) -> std::string {
             const size_t dash = v.find('-');
             uint64_t     a = 0, b = 0;
             const bool   good = dash == std::string::npos
                                     ? ParseUnsigned(v, a)
                                     : ParseUnsigned(v.substr(0, dash), a) && ParseUnsigned(v.substr(dash + 1), b);
             // A single level is a range of one: "7" gives first and last level 7.
             if (dash == std::string::npos) b = a;
             // Only the lower end is tested against 1 and only the upper against 100000; the order
             // test that follows bounds the other two sides, so both numbers fit an int.
             if (!good || a < 1 || b > 100000)
                 return "'" + v + "' is not a level or a range of levels (A or A-B, from 1)";
             if (b < a)
                 return "'" + v + "' ends before it starts (level " + std::to_string(b) + " is below " +
                        std::to_string(a) + ")";
             o.firstLevel = static_cast<int>(a);
             o.lastLevel  = static_cast<int>(b);
             return "";
         }},
        {"--seeds",
         [&](const std::string& v) -> std::string {
             uint64_t n = 0;
             if (!ParseUnsigned(v, n) || n < 1 || n > 10000)
                 return "'" + v + "' is not a number of seeds from 1 to 10000";
             o.seeds = static_cast<int>(n);
             return "";
         }},
        {"--jobs",
         [&](const std::string& v) -> std::string {
             uint64_t n = 0;
             if (!ParseUnsigned(v, n) || n < 1 || n > 256)
                 return "'" + v + "' is not a number of processes from 1 to 256";
             o.jobs = static_cast<int>(n);
             return "";
         }},
        {"--report",
         [&](const std::string& v) {
             o.report = v;
             return std::string();
         }},
        {"--record",
         [&](const std::string& v) {
             o.record = v;
             return std::string();
         }},
    };

    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string arg = arguments[i];
        std::string value;
        bool        hasValue = false;
        // Splits at the first '=' only, so "--ads=fill=0,latency=1" keeps "fill=0,latency=1" as
        // its value. Arguments that do not start with "--" are left whole.
        if (size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value    = arg.substr(eq + 1);
            arg      = arg.substr(0, eq);
            hasValue = true;
        }
        if (auto s = switches.find(arg); s != switches.end()) {
            if (hasValue) {
                result.error = arg + " takes no value";
                return result;
            }
            s->second();
            continue;
        }
        auto v = valued.find(arg);
        if (v == valued.end()) {
            result.error = "unknown flag " + arguments[i];
            return result;
        }
        // A flag of its own, not an empty value, marks a missing one: "--seed=" reaches the check
        // with an empty text and fails there, while "--seed" takes the following argument.
        if (!hasValue) {
            if (i + 1 >= arguments.size()) {
                result.error = arg + " needs a value";
                return result;
            }
            // Advancing i here keeps the value from being read as a flag in the next round.
            value = arguments[++i];
        }
        if (std::string err = v->second(value); !err.empty()) {
            result.error = arg + ": " + err;
            return result;
        }
    }
    // An empty text, an empty list or a first level of 0 counts as not given; --levels accepts
    // nothing below 1, so a level above 0 shows that the flag was used.
    if (result.options.autoplay && !result.options.script.empty())
        result.error = "--autoplay and --script both drive the game; give one of them";
    else if (!result.options.autoplay &&
             (!result.options.skills.empty() || result.options.firstLevel > 0 || !result.options.report.empty()))
        result.error = "--skill, --levels and --report are for the bot; add --autoplay";
    return result;
}

}  // namespace app

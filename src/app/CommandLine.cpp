/*
 * Turns the program's arguments into an Options record and prints the texts that describe them:
 * the terminal help, a roff manual page and a Markdown flag table. The table in Flags() drives it
 * all: an entry holds a flag's name, alias, value label, texts and the reader that checks a value
 * and stores it in Options. ParseCommandLine looks each argument up there, runs the reader and
 * stops at the first error, and only after the last argument checks which flags may be combined.
 * The three printers walk the same table in its order, leave out hidden flags, and each treat the
 * backticks in the texts in their own way.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "platform/ads/LocalAdNetwork.h"
#include "platform/device/DateTime.h"

namespace app {
namespace {

// Succeeds only when the number takes up the whole text: for "1.5s" from_chars stops at the "s",
// ptr is not end, and the text is refused. A leading space or plus sign is refused too, and the
// locale plays no part.
bool ParseDouble(const std::string& text, double& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec]  = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Same rule as ParseDouble for whole numbers. A minus sign is refused rather than wrapped to a
// huge value, and a number beyond 64 bits comes back as an error in ec.
bool ParseUnsigned(const std::string& text, uint64_t& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec]  = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Shows the contract of every reader here: an empty return means the value was stored, anything
// else is the message. ParseCommandLine puts the flag in front, so "--seconds=-1" ends as
// "--seconds: '-1' is not a number of seconds".
std::string ReadSeconds(Options& o, const std::string& v) {
    double s = 0;
    if (!ParseDouble(v, s) || s < 0) return "'" + v + "' is not a number of seconds";
    o.seconds = s;
    return "";
}

std::string ReadSeed(Options& o, const std::string& v) {
    uint64_t n = 0;
    if (!ParseUnsigned(v, n)) return "'" + v + "' is not a whole number";
    o.seed = n;
    return "";
}

// The parse only proves the text is a date; the text itself is what goes into the options, so
// whoever uses it parses it again.
std::string ReadNow(Options& o, const std::string& v) {
    if (!engine::DateTime::TryParse(v)) return "'" + v + "' is not a date and time (YYYY-MM-DD HH:MM:SS)";
    o.now = v;
    return "";
}

// The settings parsed here are thrown away. They serve to report a bad value while the command
// line is read, and the options keep the text as given.
std::string ReadAds(Options& o, const std::string& v) {
    engine::AdNetworkSettings settings;
    std::string               error;
    if (!engine::ParseAdNetworkSettings(v, settings, error)) return error;
    o.ads = v;
    return "";
}

std::string ReadWindow(Options& o, const std::string& v) {
    // Only a lower-case "x" separates the sizes. For "1440x1080" it is found at 4, giving "1440"
    // and "1080"; in "1x2x3" the second part is "2x3", which ParseUnsigned refuses. The npos test
    // must stay first, since the substr calls rely on a found separator.
    const size_t x = v.find('x');
    uint64_t     w = 0, h = 0;
    if (x == std::string::npos || !ParseUnsigned(v.substr(0, x), w) || !ParseUnsigned(v.substr(x + 1), h) || w < 320 ||
        h < 240 || w > 8192 || h > 8192)
        return "'" + v + "' is not a window size (WIDTHxHEIGHT, from 320x240 to 8192x8192)";
    // The limits were checked on the 64-bit values, before narrowing, so a huge number cannot wrap
    // into the allowed range.
    o.windowWidth  = static_cast<int>(w);
    o.windowHeight = static_cast<int>(h);
    return "";
}

// Splits at commas and checks each part: "0.3,0.6" stores 0.3, then 0.6. An empty part, as in
// "0.3," or an empty value, fails in ParseDouble. On an error the skills read so far stay in the
// list, which matters little because parsing ends with that error.
std::string ReadSkills(Options& o, const std::string& v) {
    // A second --skill replaces the list of the first instead of adding to it.
    o.skills.clear();
    size_t start = 0;
    for (;;) {
        const size_t      comma = v.find(',', start);
        const std::string part  = v.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        double            skill = 0;
        // Written as a negated range test so that NaN, which from_chars accepts and which fails
        // every comparison, is refused as well.
        if (!ParseDouble(part, skill) || !(skill >= 0 && skill <= 1))
            return "'" + part + "' is not a skill from 0 to 1";
        o.skills.push_back(skill);
        if (comma == std::string::npos) return "";
        start = comma + 1;
    }
}

// Accepts "7" as the range 7 to 7 and "3-9" as 3 to 9, both ends included. "3-" and "-3" leave one
// side empty, which ParseUnsigned refuses.
std::string ReadLevels(Options& o, const std::string& v) {
    const size_t dash = v.find('-');
    uint64_t     a = 0, b = 0;
    const bool   good = dash == std::string::npos
                            ? ParseUnsigned(v, a)
                            : ParseUnsigned(v.substr(0, dash), a) && ParseUnsigned(v.substr(dash + 1), b);
    if (dash == std::string::npos) b = a;
    if (!good || a < 1 || b > 100000) return "'" + v + "' is not a level or a range of levels (A or A-B, from 1)";
    // Together with the test above this bounds both ends: b is at most 100000 and a is at most b,
    // so the casts below keep their values. "200000-5" passes the first test and is stopped here.
    if (b < a)
        return "'" + v + "' ends before it starts (level " + std::to_string(b) + " is below " + std::to_string(a) + ")";
    o.firstLevel = static_cast<int>(a);
    o.lastLevel  = static_cast<int>(b);
    return "";
}

std::string ReadSeeds(Options& o, const std::string& v) {
    uint64_t n = 0;
    if (!ParseUnsigned(v, n) || n < 1 || n > 10000) return "'" + v + "' is not a number of seeds from 1 to 10000";
    o.seeds = static_cast<int>(n);
    return "";
}

std::string ReadJobs(Options& o, const std::string& v) {
    uint64_t n = 0;
    if (!ParseUnsigned(v, n) || n < 1 || n > 256) return "'" + v + "' is not a number of processes from 1 to 256";
    o.jobs = static_cast<int>(n);
    return "";
}

// A switch sets its option; a path or a name is stored as it is given.
template <bool Options::*option>
std::string Switch(Options& o, const std::string&) {
    // The value is ignored; ParseCommandLine has already refused one for a flag whose value label
    // is empty.
    o.*option = true;
    return "";
}

// The member is a template argument, so each instance has the same signature as the Read functions
// and can stand in the flag table beside them. It checks nothing: a missing file or folder is not
// noticed here.
template <auto option>
std::string Store(Options& o, const std::string& v) {
    o.*option = v;
    return "";
}

// The keys of a running game, and those of development builds only.
struct Key {
    std::string_view key;
    std::string_view action;
};
constexpr Key kKeys[] = {
    {"F11", "full screen on and off"},
    {"Escape (Android: back)", "closes the pop-up on top; in a level, pauses it"},
};
// Kept apart from kKeys because the help and the manual page list these only when called with
// devActions set.
constexpr Key kDevKeys[] = {
    {"F1", "every level opened and a million coins (development builds)"},
    {"F2", "9600 coins (development builds)"},
    {"F3", "the save wiped (development builds)"},
};

struct ExitCode {
    std::string_view code;
    std::string_view meaning;
};
// These rows are only printed. Changing a code or its meaning here does not change what the
// program returns, so the two have to be kept in step by hand.
constexpr ExitCode kExitCodes[] = {
    {"0",
     "the run ended well: the window closed, the seconds ran out, the script or the bot finished, "
     "`--validate-content` found no fault"},
    {"1",
     "a failing `expect` or `until` in a script; content with faults (`--validate-content`, or, in a run "
     "without a script or the bot, a game that could not start); a missing assets folder; an output file "
     "that cannot be written (`--screenshot`, `--state-json`, `--stats`, `--report`)"},
    {"2", "a malformed flag or script line, or a `--script` or `--record` file that cannot be read or written"},
};

struct Example {
    std::string_view command;
    std::string_view what;
};
// Nothing checks these commands against Flags(), so a renamed flag must be changed here too.
constexpr Example kExamples[] = {
    {"undead-volley --headless --seconds 2 --screenshot /tmp/frame.png",
     "boots without a window, runs two seconds of game time and writes the last frame"},
    {"undead-volley --headless --autoplay --skill 0.3,0.6,0.9 --seeds 5 --jobs 8 --report balance",
     "the bot plays the levels at three skills on five seeds, eight sessions at once, and writes its balance "
     "report to balance/"},
};

// Stands in the middle of a sentence in the help, which adds the full stop, and after the dash of
// the manual page's NAME line; hence the small first letter and no full stop of its own.
constexpr std::string_view kSummary = "a 2D action game: throw injectors, rockets and bombs at zombie waves";
constexpr std::string_view kDescription =
    "Undead Volley is a 2D action game played in landscape: the player stands at the left of a battlefield, drags "
    "back from the character to aim along a dotted trajectory and throws injectors, rockets and bombs at zombies "
    "that arrive in waves from the right. Without flags the game opens its window; the flags run it headless for "
    "tests and tools, drive it with a script or let a bot play it.";

// The texts of the tables mark code with Markdown backticks. A terminal would show them as they
// are, so the help drops them, while Roff turns them into bold and the README table keeps them.
std::string WithoutBackticks(std::string_view text) {
    std::string plain;
    for (char c : text)
        if (c != '`') plain += c;
    return plain;
}

// Text for a roff line: code spans in bold, minus signs as minus signs, and no
// control character at the start of the line.
std::string Roff(std::string_view text) {
    // For example "`--ads`" becomes "\fB\-\-ads\fR". Text that is already roff must not be passed
    // in: its backslashes would be printed instead of obeyed.
    std::string out;
    bool        code = false;
    for (char c : text) {
        if (c == '`') {
            out += code ? "\\fR" : "\\fB";
            code = !code;
        } else if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            out += "\\-";
        } else {
            out += c;
        }
    }
    // Closes a span whose second backtick is absent, so that bold does not run on into the rest of
    // the page.
    if (code) out += "\\fR";
    // A line that starts with a dot or an apostrophe is a roff request and would not be printed;
    // the zero-width \& in front makes it text. Only the first character is looked at, so the text
    // must be a single line.
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
}

std::string FlagLabel(const Flag& f) {
    std::string label(f.name);
    if (!f.alias.empty()) label += ", " + std::string(f.alias);
    if (!f.value.empty()) label += " " + std::string(f.value);
    return label;
}

// Matches the exact name or alias, with no abbreviations. Without the test for an empty alias, an
// empty argument would match the first flag that has none, --headless. The pointer refers to the
// static table and stays valid.
const Flag* FindFlag(std::string_view name) {
    for (const Flag& f : Flags())
        if (f.name == name || (!f.alias.empty() && f.alias == name)) return &f;
    return nullptr;
}

}  // namespace

// The one place to add a flag: parsing and all three printed texts follow from the entry. An empty
// value label makes it a switch. The summary appears everywhere, the details that continue it only
// in the manual page and the README table, so they begin with their own punctuation.
const std::vector<Flag>& Flags() {
    // Built once, on the first call, and constant from then on, which is what lets FindFlag hand
    // out pointers and HelpText keep views into it.
    static const std::vector<Flag> flags = {
        {"--headless", "", "", "no window, no audio device, fixed 1/60 s frames as fast as possible", "", false,
         Switch<&Options::headless>},
        {"--seconds", "", "S",
         "stop after S seconds of game time (default: when the window is closed, or the script or the bot is done)", "",
         false, ReadSeconds},
        {"--data-dir", "", "DIR",
         "save, log and analytics folder (default `$XDG_DATA_HOME/undead-volley`, else "
         "`~/.local/share/undead-volley`)",
         "; each analytics service writes its own `analytics-*.jsonl`", false, Store<&Options::dataDir>},
        {"--assets", "", "DIR",
         "assets folder (default: `<prefix>/share/games/undead-volley` for an installed "
         "`<prefix>/games/undead-volley`, else the build's `assets/`)",
         "", false, Store<&Options::assetsDir>},
        {"--seed", "", "N", "seed of the random numbers (default: a new one every run)", "", false, ReadSeed},
        {"--now", "", "\"YYYY-MM-DD HH:MM:SS\"", "the device's local time at launch (default: the system clock)", "",
         false, ReadNow},
        {"--fullscreen", "", "", "starts in full screen (default: a window; F11 switches)", "", false,
         Switch<&Options::fullscreen>},
        {"--window", "", "WxH",
         "the window's size in pixels, headless the screen's (default `1280x720`, headless `1920x1080`)",
         ", e.g. `1440x1080` (4:3), `1728x1080` (16:10), `1920x1080` (16:9); the interface keeps its 1080 design "
         "height at that aspect, and screens of aspect 1.6 or less get the taller level view",
         false, ReadWindow},
        {"--script", "", "FILE", "automation script, one command a line (see `src/app/AutomationScript.h`)", "", false,
         Store<&Options::script>},
        {"--screenshot", "", "FILE", "writes a PNG of the last frame, also headless", "", false,
         Store<&Options::screenshot>},
        {"--state-json", "", "FILE", "writes the final state as JSON",
         ": frames and time, the save's values, the level flags, the player, every zombie alive, every thrown "
         "weapon and zombie shell in flight",
         false, Store<&Options::stateJson>},
        {"--stats", "", "FILE", "writes frame times as JSON (median, 95th and 99th percentile, worst)",
         ": per phase (fixed steps, update, routines, late update, animation, render submission, present) and for "
         "the whole frame, with the frame count, in microseconds; in a window and headless",
         false, Store<&Options::stats>},
        {"--validate-content", "", "", "checks every content table and upgrade file, one line per fault, and exits", "",
         false, Switch<&Options::validateContent>},
        {"--scene", "", "NAME", "builds `assets/scenes/NAME.json` instead of the game (development: `--scene Demo`)",
         "", false, Store<&Options::scene>},
        {"--ads", "", "fill=F,latency=S,fail=F",
         "the local ad network: share of loads filled (default 1), seconds until a request is answered (1), share "
         "of loads that fail with a network error (0); also `video=S` (length of a video, 5) and `seed=N` "
         "(default: `--seed`, else 1)",
         "", false, ReadAds},
        {"--autoplay", "", "",
         "a bot plays through the touch screen: in a window at normal speed, headless as fast as it goes", "", false,
         Switch<&Options::autoplay>},
        {"--skill", "", "S[,S...]", "the bot's skill from 0 to 1 (default 0.8); several make a balance report", "",
         false, ReadSkills},
        {"--levels", "", "A[-B]", "the levels the bot plays (default: from the stored level to the last)", "", false,
         ReadLevels},
        {"--fresh", "", "", "starts from a new save (the save in the data folder is removed first)", "", false,
         Switch<&Options::fresh>},
        {"--seeds", "", "K", "the balance report plays each skill on K seeds from `--seed` on (default 1)", "", false,
         ReadSeeds},
        {"--jobs", "", "N", "the balance report's sessions run in N processes at once (default 1)", "", false,
         ReadJobs},
        {"--report", "", "DIR",
         "writes the bot's balance report to DIR (`balance.json`, `balance.csv`, SVG plots; default: none)", "", false,
         Store<&Options::report>},
        {"--record", "", "FILE",
         "writes what the session's player (a person or the bot) did as a script, which `--script` plays back", "",
         false, Store<&Options::record>},
        {"--help", "-h", "", "prints this help and exits", "", false, Switch<&Options::help>},
        {"--version", "", "", "prints the game's version and exits", "", false, Switch<&Options::version>},
        // The build makes the manual page undead-volley.6 with this.
        {"--manpage", "", "", "prints the manual page (roff) and exits", "", true, Switch<&Options::manpage>},
    };
    return flags;
}

// Reads from left to right, so a flag given twice keeps its last value. On an error the options
// hold whatever was read before it; callers must look at the error first.
ParseResult ParseCommandLine(const std::vector<std::string>& arguments) {
    ParseResult result;
    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string arg = arguments[i];
        std::string value;
        bool        hasValue = false;
        // Splits at the first "=" only: "--ads=fill=0,latency=1" gives "--ads" and
        // "fill=0,latency=1". An argument without the two dashes is left whole, so "-h=1" is an
        // unknown flag.
        if (size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value    = arg.substr(eq + 1);
            arg      = arg.substr(0, eq);
            hasValue = true;
        }
        const Flag* flag = FindFlag(arg);
        if (!flag) {
            result.error = "unknown flag " + arguments[i];
            return result;
        }
        // hasValue is tested rather than the value, so "--headless=" is refused although nothing
        // follows the sign.
        if (flag->value.empty() && hasValue) {
            result.error = arg + " takes no value";
            return result;
        }
        if (!flag->value.empty() && !hasValue) {
            if (i + 1 >= arguments.size()) {
                result.error = arg + " needs a value";
                return result;
            }
            // Takes the next argument whatever it looks like and steps over it, so "--seconds -1"
            // reaches ReadSeconds and is refused there, not as an unknown flag.
            value = arguments[++i];
        }
        if (std::string err = flag->read(result.options, value); !err.empty()) {
            result.error = arg + ": " + err;
            return result;
        }
    }
    // These checks wait for the end of the loop because flags may come in any order: "--skill 0.5
    // --autoplay" is fine. A firstLevel above 0 means --levels was given, since ReadLevels stores
    // nothing below 1.
    if (result.options.autoplay && !result.options.script.empty())
        result.error = "--autoplay and --script both drive the game; give one of them";
    else if (!result.options.autoplay &&
             (!result.options.skills.empty() || result.options.firstLevel > 0 || !result.options.report.empty()))
        result.error = "--skill, --levels and --report are for the bot; add --autoplay";
    return result;
}

std::string HelpText(std::string_view version, bool devActions) {
    // Each section's texts start in one column, two spaces after its longest label.
    const auto rows = [](const std::vector<std::pair<std::string, std::string_view>>& entries) {
        // In the keys section the longest label, "Escape (Android: back)", has 22 characters, so
        // "F11" is followed by 22 + 2 - 3 = 21 spaces. As width is the maximum, the subtraction
        // below cannot go under zero.
        size_t width = 0;
        for (const auto& [label, text] : entries) width = std::max(width, label.size());
        std::string lines;
        for (const auto& [label, text] : entries)
            lines += "  " + label + std::string(width + 2 - label.size(), ' ') + WithoutBackticks(text) + "\n";
        return lines;
    };
    // Labels are owned strings because FlagLabel builds them on the spot; the texts are views,
    // which is enough as they point into the static tables.
    std::vector<std::pair<std::string, std::string_view>> flags, keys, exits;
    for (const Flag& f : Flags())
        if (!f.hidden) flags.emplace_back(FlagLabel(f), f.summary);
    for (const Key& k : kKeys) keys.emplace_back(k.key, k.action);
    if (devActions)
        for (const Key& k : kDevKeys) keys.emplace_back(k.key, k.action);
    for (const ExitCode& e : kExitCodes) exits.emplace_back(e.code, e.meaning);

    std::string help = "Undead Volley " + std::string(version) + ", " + std::string(kSummary) + ".\n" +
                       "usage: undead-volley [FLAG...]   (without flags: the game in its window)\n";
    help += "\nflags:\n" + rows(flags) + "\nkeys:\n" + rows(keys) + "\nexit codes:\n" + rows(exits);
    help += "\nexamples:\n";
    // These texts do not pass through WithoutBackticks, so a backtick added to kExamples would
    // show up in the help.
    for (const Example& e : kExamples) help += "  " + std::string(e.command) + "\n      " + std::string(e.what) + "\n";
    return help;
}

// Writes man macros, one request a line. Text from the tables goes through Roff, while the
// literals here are escaped by hand, which is why a dash in them is written with two backslashes
// before it.
std::string ManualPage(std::string_view version, bool devActions) {
    std::string page = ".TH UNDEAD\\-VOLLEY 6 \"\" \"undead\\-volley " + Roff(version) + "\" \"Games\"\n";
    // The first line is a roff comment and is not shown; .nh turns hyphenation off and .ad l
    // aligns text to the left, so flags and paths are not broken or stretched.
    page += ".\\\" Made by undead-volley --manpage from the table its --help prints.\n.nh\n.ad l\n";
    page += ".SH NAME\nundead\\-volley \\- " + Roff(kSummary) + "\n";
    page += ".SH SYNOPSIS\n.B undead\\-volley\n[\\fIFLAG\\fR...]\n";
    page += ".SH DESCRIPTION\n" + Roff(kDescription) + "\n";
    page += ".SH OPTIONS\n";
    for (const Flag& f : Flags()) {
        if (f.hidden) continue;
        // After .TP the next input line is the tag and the following one its indented text, so the
        // label must stay on one line and the newline before the text must not be dropped.
        page += ".TP\n\\fB" + Roff(f.name) + "\\fR";
        if (!f.alias.empty()) page += ", \\fB" + Roff(f.alias) + "\\fR";
        if (!f.value.empty()) page += " \\fI" + Roff(f.value) + "\\fR";
        // Summary and details are joined before escaping, so they form one line and the guard for
        // a leading dot applies only where that line really starts.
        page += "\n" + Roff(std::string(f.summary) + std::string(f.details)) + "\n";
    }
    page += ".SH KEYS\n";
    const auto key = [&page](const Key& k) { page += ".TP\n.B " + Roff(k.key) + "\n" + Roff(k.action) + "\n"; };
    for (const Key& k : kKeys) key(k);
    if (devActions)
        for (const Key& k : kDevKeys) key(k);
    page += ".SH EXIT STATUS\n";
    for (const ExitCode& e : kExitCodes) page += ".TP\n.B " + Roff(e.code) + "\n" + Roff(e.meaning) + "\n";
    page += ".SH EXAMPLES\n";
    // The explanation comes before the command here, the other way round than in the help, and a
    // colon is added to it; a text in kExamples should therefore not end with a full stop.
    for (const Example& e : kExamples)
        page += ".PP\n" + Roff(e.what) + ":\n.PP\n.RS\n.B " + Roff(e.command) + "\n.RE\n";
    page +=
        ".SH FILES\n.TP\n.I $XDG_DATA_HOME/undead\\-volley/\n"
        "the save (\\fBsave.db\\fR), the log (\\fBundead\\-volley.log\\fR) and the analytics "
        "(\\fBanalytics\\-*.jsonl\\fR); \\fB\\-\\-data\\-dir\\fR chooses another folder\n";
    return page;
}

// The backticks of the summaries and details are left in, as Markdown reads them. Nothing is
// escaped, so a "|" in a flag's label or texts would split its row into extra cells.
std::string ReadmeFlagTable() {
    std::string table = "| flag | what it does |\n|---|---|\n";
    for (const Flag& f : Flags()) {
        if (f.hidden) continue;
        // The label's code span is opened here and closed when the row is put together: "--help"
        // with its alias becomes "`--help`, `-h`", and a value label such as the S of --seconds
        // ends up inside the span.
        std::string label = "`" + std::string(f.name);
        if (!f.alias.empty()) label += "`, `" + std::string(f.alias);
        if (!f.value.empty()) label += " " + std::string(f.value);
        table += "| " + label + "` | " + std::string(f.summary) + std::string(f.details) + " |\n";
    }
    return table;
}

}  // namespace app

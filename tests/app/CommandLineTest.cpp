// The command line and the automation script: what is accepted, and errors that name the flag or line.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "app/AutomationScript.h"
#include "app/CommandLine.h"

using namespace app;

namespace {

// A value may follow its flag as the next argument ("--seconds", "2.5") or be joined with an
// equals sign ("--data-dir=/tmp/x"). One call mixes both forms, so a value taken from the wrong
// place would shift the flags after it. The date is a leap day, which has to be accepted; the
// table of malformed flags holds 2024-02-30 as its counterpart.
TEST(CommandLineTest, ReadsEveryFlagInBothForms) {
    ParseResult r = ParseCommandLine({"--headless", "--seconds", "2.5", "--data-dir=/tmp/x", "--seed", "42", "--now",
                                      "2024-02-29 23:59:30", "--stats=s.json", "--screenshot", "a.png"});
    // ASSERT rather than EXPECT, because the lines below dereference optional values that a failed
    // parse need not have set.
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.options.headless);
    EXPECT_DOUBLE_EQ(*r.options.seconds, 2.5);
    EXPECT_EQ(r.options.dataDir, "/tmp/x");
    EXPECT_EQ(*r.options.seed, 42u);
    EXPECT_EQ(*r.options.now, "2024-02-29 23:59:30");
    EXPECT_EQ(r.options.stats, "s.json");
    EXPECT_EQ(r.options.screenshot, "a.png");
}

TEST(CommandLineTest, HelpVersionAndTheirSpellings) {
    EXPECT_TRUE(ParseCommandLine({"--help"}).options.help);
    EXPECT_TRUE(ParseCommandLine({"-h"}).options.help);
    EXPECT_TRUE(ParseCommandLine({"--version"}).options.version);
    EXPECT_TRUE(ParseCommandLine({"--manpage"}).options.manpage);
    EXPECT_TRUE(ParseCommandLine({"--fullscreen"}).options.fullscreen);
    // The short spelling has no joined form: "-h=1" is refused as one unknown name, while
    // "--version=2" is recognised as --version and refused for its value.
    EXPECT_EQ(ParseCommandLine({"-h=1"}).error, "unknown flag -h=1");
    EXPECT_EQ(ParseCommandLine({"--version=2"}).error, "--version takes no value");
    EXPECT_EQ(ParseCommandLine({"-x"}).error, "unknown flag -x");
}

TEST(CommandLineTest, AdsTakesTheLocalNetworkSettings) {
    // The value holds equals signs of its own, so only the first one may separate the flag from
    // its value; the rest must arrive unchanged as "fill=0.9,latency=1.5,fail=0.1".
    ParseResult r = ParseCommandLine({"--ads=fill=0.9,latency=1.5,fail=0.1"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(*r.options.ads, "fill=0.9,latency=1.5,fail=0.1");
}

TEST(CommandLineTest, MalformedFlagsAreNamed) {
    // Arguments mapped to a piece of the expected error. The arguments are the map key, so two
    // entries with the same arguments would collapse into one, and none may be empty because the
    // loop prints args[0]. "-1" after --seconds must be reported as a bad value of that flag, not
    // as an unknown flag.
    const std::map<std::vector<std::string>, std::string> cases = {
        {{"--speed", "3"}, "unknown flag --speed"},
        {{"--seconds"}, "--seconds needs a value"},
        {{"--seconds", "soon"}, "--seconds: 'soon' is not a number of seconds"},
        {{"--seconds", "-1"}, "--seconds: '-1' is not a number of seconds"},
        {{"--seed", "4x"}, "--seed: '4x' is not a whole number"},
        {{"--now", "2024-02-30 10:00:00"}, "--now: '2024-02-30 10:00:00' is not a date and time"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--stats"}, "--stats needs a value"},
        // Flags of features the game does not have are refused, not silently ignored.
        {{"--autopilot"}, "unknown flag --autopilot"},
        {{"--ads", "fill=1.5"}, "--ads: fill must be from 0 to 1"},
        {{"--ads", "fail=-0.1"}, "--ads: fail must be from 0 to 1"},
        {{"--ads", "latency=soon"}, "--ads: latency: 'soon' is not a number"},
        {{"--ads", "latency=-1"}, "--ads: latency must not be negative"},
        {{"--ads", "speed=2"}, "--ads: unknown setting 'speed'"},
        {{"--ads", "fill"}, "--ads: 'fill' is not NAME=VALUE"},
        {{"--ads", "seed=x"}, "--ads: seed: 'x' is not a whole number"},
    };
    for (const auto& [args, message] : cases) {
        ParseResult r = ParseCommandLine(args);
        EXPECT_FALSE(r.ok()) << args[0];
        // Searches for the message instead of comparing the whole error, so text around it does
        // not matter. The bot flags' table further down compares the full text.
        EXPECT_NE(r.error.find(message), std::string::npos) << "got: " << r.error;
    }
}

TEST(ScriptTest, ParsesCommandsAndConditions) {
    ParsedScript s = ParseScript(
        "# warm up\n\nwait 0.5\ntouch 1 down 100 200\ndrag 10 20 300 40 0.25\nclock +3600\n"
        "expect pref.Money >= 1000\nuntil text Canvas/UIMain/levelText == Level 3 5\nrestart\n",
        "s.txt");
    ASSERT_TRUE(s.ok()) << s.error;
    ASSERT_EQ(s.commands.size(), 7u);
    EXPECT_EQ(s.commands[0].line, 3);
    // The value of an "until" may contain blanks. In "== Level 3 5" the last word is the timeout,
    // 5, and what stands between it and the operator is the value, "Level 3".
    Condition until = ConditionOf(s.commands[5]);
    EXPECT_EQ(until.name, "text");
    EXPECT_EQ(until.argument, "Canvas/UIMain/levelText");
    EXPECT_EQ(until.value, "Level 3");
    EXPECT_DOUBLE_EQ(until.timeout, 5);
    // An "expect" has no timeout at its end, so its last word belongs to the value: 1000 is
    // compared, not waited for.
    Condition expect = ConditionOf(s.commands[4]);
    EXPECT_EQ(expect.name, "pref.Money");
    EXPECT_EQ(expect.op, ">=");
    EXPECT_EQ(expect.value, "1000");
}

TEST(ScriptTest, MalformedLinesAreNamedByFileAndLine) {
    const std::map<std::string, std::string> cases = {
        {"wait\n", "s.txt:1: wait expects: wait SECONDS"},
        {"wait 1\nwait soon\n", "s.txt:2: 'soon' is not a number"},
        {"jump 3\n", "s.txt:1: unknown command 'jump'"},
        {"touch 0 press 1 2\n", "'press' is not down, move or up"},
        {"clock 60\n", "expected +SECONDS, found '60'"},
        {"expect pref.Money 5\n", "expected one of == != < <= > >= after pref.Money"},
        {"expect money ==\n", "missing the value"},
        {"ad maybe\n", "'maybe' is not reward, close or fail"},
        {"ad network\n", "ad expects: ad network SETTINGS"},
        {"ad network fill=2\n", "s.txt:1: ad network: fill must be from 0 to 1"},
        {"set flag.IsOpenLetter yes\n", "s.txt:1: set flag.IsOpenLetter takes True or False"},
        {"set flag.isPlay True\n", "set writes save keys (pref.KEY) and the letters switch (flag.IsOpenLetter) only"},
        {"echo\n", "s.txt:1: echo expects: echo TEXT"},
    };
    for (const auto& [text, message] : cases) {
        ParsedScript s = ParseScript(text, "s.txt");
        EXPECT_FALSE(s.ok()) << text;
        EXPECT_NE(s.error.find(message), std::string::npos) << "got: " << s.error;
    }
}

// A folder of scripts held in memory, as "include" reads them.
ScriptReader Files(std::map<std::string, std::string> files) {
    // The reader owns the map through the move capture, so it stays usable after this function has
    // returned. Paths are matched character for character, so a test's keys must be spelled as the
    // parser resolves them. On a miss it fills `error` and returns no text, and that wording shows
    // up in the expected messages.
    return [files = std::move(files)](const std::string& path, std::string& error) -> std::optional<std::string> {
        const auto found = files.find(path);
        if (found != files.end()) return found->second;
        error = "cannot read " + path + ": No such file or directory";
        return std::nullopt;
    };
}

// Each command as FILE:LINE VERB ARGS, to compare unrolled scripts at a glance.
std::vector<std::string> Listing(const ParsedScript& s) {
    std::vector<std::string> out;
    for (const ScriptCommand& c : s.commands) {
        // An empty argument still adds its separating blank, so it shows as a doubled or trailing
        // space: "expect money >= 10" lists as "expect money  >= 10 ", with one empty argument
        // after "money" and one at the end.
        std::string entry = c.file + ":" + std::to_string(c.line) + " " + c.verb;
        for (const std::string& a : c.args) entry += " " + a;
        out.push_back(entry);
    }
    return out;
}

TEST(ScriptTest, RepeatsAndIncludesUnrollIntoCommandsThatNameTheirOwnLine) {
    // nested.txt names "met.txt" without a folder, and it is found as scripts/common/met.txt: an
    // include is resolved beside the file that contains it, not beside the main script.
    const ScriptReader read = Files({
        {"scripts/common/met.txt", "# met them all\nset pref.A 1\nset pref.B 1\n"},
        {"scripts/common/nested.txt", "include met.txt\nwait 2\n"},
    });
    ParsedScript       s    = ParseScript(
                 "include common/nested.txt\nrepeat 2 throw 40 3\nrepeat 2\n  wait 0.5\n"
                          "  repeat 2\n    touch 0 down 1 2\n  end\nend\nrepeat 1 expect money >= 10\n",
                 "scripts/main.txt", read);
    ASSERT_TRUE(s.ok()) << s.error;
    const std::vector<std::string> expected = {
        "scripts/common/met.txt:2 set pref.A 1", "scripts/common/met.txt:3 set pref.B 1",
        "scripts/common/nested.txt:2 wait 2",    "scripts/main.txt:2 throw 40 3",
        "scripts/main.txt:2 throw 40 3",         "scripts/main.txt:4 wait 0.5",
        "scripts/main.txt:6 touch 0 down 1 2",   "scripts/main.txt:6 touch 0 down 1 2",
        "scripts/main.txt:4 wait 0.5",           "scripts/main.txt:6 touch 0 down 1 2",
        "scripts/main.txt:6 touch 0 down 1 2",   "scripts/main.txt:9 expect money  >= 10 ",
    };
    EXPECT_EQ(Listing(s), expected);
    EXPECT_EQ(s.commands[3].text, "repeat 2 throw 40 3");  // a failure quotes the line as written
}

TEST(ScriptTest, MalformedRepeatsAndIncludesAreNamedByFileAndLine) {
    // Files that fail only once they are included: a.txt and b.txt include each other, self.txt
    // includes itself, bad.txt breaks on its third line and open.txt leaves its block open.
    const ScriptReader                       read  = Files({
                               {"a.txt", "wait 1\ninclude b.txt\n"},
                               {"b.txt", "include a.txt\n"},
                               {"self.txt", "include self.txt\n"},
                               {"bad.txt", "wait 1\n\nrepeat 2 jump\n"},
                               {"open.txt", "repeat 3\nwait 1\n"},
    });
    const std::map<std::string, std::string> cases = {
        {"repeat\n", "s.txt:1: repeat expects: repeat COUNT [COMMAND]"},
        {"repeat 0 wait 1\n", "s.txt:1: '0' is not a repeat count (a whole number from 1 to 10000)"},
        {"repeat 2.5 wait 1\n", "'2.5' is not a repeat count"},
        {"repeat many\nwait 1\nend\n", "s.txt:1: 'many' is not a repeat count"},
        {"repeat 10001 wait 1\n", "'10001' is not a repeat count"},
        {"repeat +3 wait 1\n", "'+3' is not a repeat count"},
        {"repeat 3 wait soon\n", "s.txt:1: 'soon' is not a number"},
        {"wait 1\nrepeat 2\nwait 1\n", "s.txt:2: repeat without an end"},
        {"wait 1\nend\n", "s.txt:2: end without a repeat to close"},
        {"repeat 2\nend now\n", "s.txt:2: end takes nothing after it"},
        {"repeat 2 end\n", "end closes a block and cannot be repeated"},
        {"repeat 2 repeat 3\n", "a one-line repeat cannot open a block"},
        {"repeat 10000\nrepeat 10000\nwait 1\nend\nend\n", "s.txt:5: the script unrolls past 200000 commands"},
        {"include\n", "s.txt:1: include expects: include FILE"},
        {"wait 1\ninclude missing.txt\n", "s.txt:2: include missing.txt: cannot read missing.txt: No such file"},
        {"include self.txt\n", "self.txt:1: include self.txt: an include cycle (self.txt -> self.txt)"},
        {"include a.txt\n",
         "b.txt:1: include a.txt: an include cycle (a.txt -> b.txt -> a.txt)"
         " (included from a.txt:2) (included from s.txt:1)"},
        {"include bad.txt\n", "bad.txt:3: unknown command 'jump' (included from s.txt:1)"},
        {"include open.txt\nend\n", "open.txt:1: repeat without an end (included from s.txt:1)"},
    };
    for (const auto& [text, message] : cases) {
        ParsedScript s = ParseScript(text, "s.txt", read);
        EXPECT_FALSE(s.ok()) << text;
        // A failed parse must hand back no commands at all, so the valid lines before the error,
        // such as a leading "wait 1", cannot be run as half a script.
        EXPECT_TRUE(s.commands.empty()) << text;
        EXPECT_NE(s.error.find(message), std::string::npos) << text << "got: " << s.error;
    }
    // A script that includes itself is a cycle too.
    EXPECT_NE(ParseScript("include s.txt\n", "s.txt", read).error.find("s.txt:1: include s.txt: an include cycle"),
              std::string::npos);
}

TEST(ScriptTest, IncludesAreFoundBesideTheScriptOnDisk) {
    namespace fs     = std::filesystem;
    // The process id in the folder name keeps test processes that run at the same time from
    // sharing or deleting each other's files.
    const fs::path d = fs::temp_directory_path() / ("uv_include_" + std::to_string(::getpid()));
    fs::create_directories(d / "common");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the parser reads the file.
    std::ofstream(d / "common" / "met.txt") << "set pref.PutongGuai 1\n";
    ParsedScript s = ParseScript("include common/met.txt\ninclude common/none.txt\n", (d / "main.txt").string());
    // No reader is passed here, so the files come from disk. The error gives the include as
    // written and also the full path that was tried, which shows where the relative name led.
    EXPECT_NE(s.error.find("main.txt:2: include common/none.txt: cannot read " + (d / "common" / "none.txt").string()),
              std::string::npos)
        << s.error;
    s = ParseScript("include common/met.txt\n", (d / "main.txt").string());
    ASSERT_TRUE(s.ok()) << s.error;
    ASSERT_EQ(s.commands.size(), 1u);
    EXPECT_EQ(s.commands[0].file, (d / "common" / "met.txt").string());
    fs::remove_all(d);
}

TEST(ScriptTest, ComparesNumbersAsNumbersAndTextsAsTexts) {
    struct Case {
        const char* actual;
        const char* op;
        const char* expected;
        bool        holds;
    };
    // The first two rows tell number from text comparison: as texts "10" sorts before "9", and
    // "10" differs from "10.0", so both rows would fail.
    const Case cases[] = {
        {"10", ">", "9", true},     {"10", "==", "10.0", true}, {"abc", "==", "abc", true},
        {"abc", "!=", "abd", true}, {"2", "<=", "1", false},    {"True", "==", "True", true},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(Compare(c.actual, c.op, c.expected, error), c.holds) << c.actual << c.op << c.expected;
        // A comparison that is merely false, such as 2 <= 1, leaves `error` empty; a filled
        // `error` is what sets an impossible comparison apart from a false one.
        EXPECT_TRUE(error.empty());
    }
    std::string error;
    // Texts can only be equal or different. Ordering them returns false and fills `error`,
    // although "abc" does sort before "abd".
    EXPECT_FALSE(Compare("abc", "<", "abd", error));
    EXPECT_FALSE(error.empty());
}

}  // namespace

namespace {

TEST(CommandLineTest, WindowSizeIsReadAndCheckedAsWidthByHeight) {
    ParseResult r = ParseCommandLine({"--window", "1440x1080"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.options.windowWidth, 1440);
    EXPECT_EQ(r.options.windowHeight, 1080);
    EXPECT_EQ(ParseCommandLine({"--window=1920x1200"}).options.windowHeight, 1200);
    // "100x100" has the right form but is refused all the same, so the size is checked as well as
    // the spelling. The other entries miss a side, use another separator, add a third number or
    // carry a sign.
    for (const char* bad : {"1440", "1440x", "x1080", "1440*1080", "100x100", "1440x1080x2", "-1440x1080"}) {
        ParseResult b = ParseCommandLine({"--window", bad});
        EXPECT_NE(b.error.find(std::string("--window: '") + bad + "' is not a window size"), std::string::npos)
            << bad << ": " << b.error;
    }
}

}  // namespace

namespace {

TEST(CommandLineTest, TheBotsFlagsAreRead) {
    ParseResult r = ParseCommandLine({"--autoplay", "--fresh", "--skill", "0.3,0.6,1", "--levels=2-4", "--seeds", "3",
                                      "--jobs", "4", "--report", "out", "--record", "rec.txt"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.options.autoplay);
    EXPECT_TRUE(r.options.fresh);
    EXPECT_EQ(r.options.skills, (std::vector<double>{0.3, 0.6, 1}));
    EXPECT_EQ(r.options.firstLevel, 2);
    EXPECT_EQ(r.options.lastLevel, 4);
    EXPECT_EQ(r.options.seeds, 3);
    EXPECT_EQ(r.options.jobs, 4);
    EXPECT_EQ(r.options.report, "out");
    EXPECT_EQ(r.options.record, "rec.txt");
    // A single level is a range of one: "7" sets both the first and the last level to 7, where
    // "2-4" sets them to 2 and 4.
    const ParseResult one = ParseCommandLine({"--autoplay", "--levels", "7"});
    EXPECT_EQ(one.options.firstLevel, 7);
    EXPECT_EQ(one.options.lastLevel, 7);
    // A session of a player is recorded without the bot.
    EXPECT_TRUE(ParseCommandLine({"--record", "rec.txt"}).ok());
}

TEST(CommandLineTest, MalformedBotFlagsAreNamed) {
    // These messages are compared whole, so a change of wording in the parser has to be made here
    // too. An empty entry in a list is an error, not skipped: "0.5,,1" is reported with the empty
    // text between its commas.
    const std::map<std::vector<std::string>, std::string> cases = {
        {{"--autoplay", "--skill", "2"}, "--skill: '2' is not a skill from 0 to 1"},
        {{"--autoplay", "--skill", "0.5,,1"}, "--skill: '' is not a skill from 0 to 1"},
        {{"--autoplay", "--skill", "-0.1"}, "--skill: '-0.1' is not a skill from 0 to 1"},
        {{"--autoplay", "--levels", "5-3"}, "--levels: '5-3' ends before it starts (level 3 is below 5)"},
        {{"--autoplay", "--levels", "0-3"}, "--levels: '0-3' is not a level or a range of levels (A or A-B, from 1)"},
        {{"--autoplay", "--levels", "1-"}, "--levels: '1-' is not a level or a range of levels (A or A-B, from 1)"},
        {{"--autoplay", "--seeds", "0"}, "--seeds: '0' is not a number of seeds from 1 to 10000"},
        {{"--autoplay", "--jobs", "all"}, "--jobs: 'all' is not a number of processes from 1 to 256"},
        {{"--autoplay", "--script", "a.txt"}, "--autoplay and --script both drive the game; give one of them"},
        {{"--skill", "0.5"}, "--skill, --levels and --report are for the bot; add --autoplay"},
        {{"--autoplay", "--fresh=yes"}, "--fresh takes no value"},
    };
    for (const auto& [arguments, message] : cases) {
        const ParseResult r = ParseCommandLine(arguments);
        EXPECT_EQ(r.error, message) << arguments.back();
    }
}

}  // namespace

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream       in(text);
    // Blank lines are kept, which Section relies on to find where a section ends; a final newline
    // adds no extra line. "a\n\nb\n" gives "a", "" and "b".
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream       in(line);
    // Splits at runs of blanks and knows no quoting, so a quoted argument with a blank inside
    // would come out as two words.
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// The lines of a help section ("keys:") up to the blank line that ends it.
std::vector<std::string> Section(const std::string& help, const std::string& title) {
    const std::vector<std::string> lines = Lines(help);
    auto                           at    = std::find(lines.begin(), lines.end(), title);
    std::vector<std::string>       section;
    // A missing title gives an empty section rather than an error, so callers also check a size or
    // a count; otherwise a loop over the lines would pass without checking anything.
    if (at == lines.end()) return section;
    for (++at; at != lines.end() && !at->empty(); ++at) section.push_back(*at);
    return section;
}

TEST(CommandLineTest, HelpHasEveryFlagOnOneLineWithTheKeysExitCodesAndExamples) {
    const std::string help = HelpText("1.2.3", false);
    EXPECT_EQ(Lines(help).front().rfind("Undead Volley 1.2.3, ", 0), 0u) << help;
    EXPECT_EQ(help.find('`'), std::string::npos) << "Markdown left in the help";

    const std::vector<std::string> flagLines = Section(help, "flags:");
    size_t                         shown     = 0;
    for (const Flag& f : Flags()) {
        const auto line = std::find_if(flagLines.begin(), flagLines.end(), [&](const std::string& l) {
            // The name must be followed by a blank or a comma. Without that, "--seed" would also
            // match the line of "--seeds"; the comma allows for a second spelling after the name.
            return l.rfind("  " + std::string(f.name) + " ", 0) == 0 ||
                   l.rfind("  " + std::string(f.name) + ",", 0) == 0;
        });
        // Works in both directions: a flag that is not hidden must have a line, and a hidden one
        // must have none.
        EXPECT_EQ(line != flagLines.end(), !f.hidden) << f.name;
        shown += !f.hidden;
    }
    // Equal counts rule out lines that belong to no flag, such as a description wrapped onto a
    // second line.
    EXPECT_EQ(flagLines.size(), shown) << "one line per flag";
    for (const char* flag : {"  --data-dir DIR ", "  --window WxH ", "  --assets DIR "}) {
        const auto line = std::find_if(flagLines.begin(), flagLines.end(),
                                       [&](const std::string& l) { return l.rfind(flag, 0) == 0; });
        ASSERT_NE(line, flagLines.end()) << flag;
        EXPECT_NE(line->find("default"), std::string::npos) << *line;
    }
    const auto ads = std::find_if(flagLines.begin(), flagLines.end(),
                                  [](const std::string& l) { return l.rfind("  --ads ", 0) == 0; });
    ASSERT_NE(ads, flagLines.end());
    EXPECT_NE(ads->find("video=S"), std::string::npos) << *ads;
    EXPECT_NE(ads->find("seed=N"), std::string::npos) << *ads;

    const std::string keys = [&] {
        std::string all;
        for (const std::string& l : Section(help, "keys:")) all += l + "\n";
        return all;
    }();
    EXPECT_NE(keys.find("  F11 "), std::string::npos) << keys;
    EXPECT_NE(keys.find("  Escape (Android: back) "), std::string::npos) << keys;
    // The blank after "F1" matters: without it the search would hit "F11", which a release build
    // does list.
    EXPECT_EQ(keys.find("F1 "), std::string::npos) << "a release build has no development keys";
    const std::vector<std::string> devKeys = Section(HelpText("1.2.3", true), "keys:");
    // The development help adds exactly three keys to the release list, and the loop below checks
    // that F1, F2 and F3 are among them.
    EXPECT_EQ(devKeys.size(), Section(help, "keys:").size() + 3);
    for (const char* key : {"  F1 ", "  F2 ", "  F3 "})
        EXPECT_TRUE(std::any_of(devKeys.begin(), devKeys.end(), [&](const std::string& l) {
            return l.rfind(key, 0) == 0;
        })) << key;

    const std::vector<std::string> exits = Section(help, "exit codes:");
    // The loop index doubles as the exit code, so the section must list 0, 1 and 2 in that order
    // with one line each.
    ASSERT_EQ(exits.size(), 3u);
    for (size_t code = 0; code < exits.size(); ++code)
        EXPECT_EQ(exits[code].rfind("  " + std::to_string(code) + " ", 0), 0u);
}

// The examples the help gives are command lines the game accepts.
TEST(CommandLineTest, TheHelpsExamplesAreGoodCommandLines) {
    int examples = 0;
    for (const std::string& line : Section(HelpText("1.2.3", false), "examples:")) {
        if (line.rfind("  undead-volley ", 0) != 0) continue;
        std::vector<std::string> words = Words(line);
        // The parser takes the arguments without the program name, so the leading "undead-volley"
        // is dropped first.
        words.erase(words.begin());
        const ParseResult r = ParseCommandLine(words);
        EXPECT_TRUE(r.ok()) << line << ": " << r.error;
        ++examples;
    }
    // Guards against an empty pass: if the section were renamed or its lines began differently,
    // the loop would check nothing and still succeed. Adding an example to the help means raising
    // this number.
    EXPECT_EQ(examples, 2);
}

TEST(CommandLineTest, TheReadmesFlagTableIsTheCodes) {
    std::ifstream in(std::string(UV_TEST_SOURCE_DIR) + "/../README.md");
    ASSERT_TRUE(in) << "cannot read README.md";
    std::string table, line;
    while (std::getline(in, line) && line != "| flag | what it does |") {}
    // The loop above stops either at the header or at the end of the file; only in the first case
    // does `line` hold the header.
    ASSERT_EQ(line, "| flag | what it does |") << "README.md has no flag table";
    // The search has already consumed the header line, so it is put back before the rows are
    // added. The table ends at the first line that does not start with a bar.
    table = line + "\n";
    while (std::getline(in, line) && line.rfind('|', 0) == 0) table += line + "\n";
    // Compared character for character, line ends included. On failure the generated table is
    // printed, ready to replace the one in README.md.
    EXPECT_EQ(table, ReadmeFlagTable()) << "README.md's flag table differs from the flags of src/app/CommandLine.cpp; "
                                           "the table they make:\n"
                                        << ReadmeFlagTable();
}

TEST(CommandLineTest, TheManualPageNamesEveryFlagInRoff) {
    const std::string page = ManualPage("1.2.3", false);
    // The title request has to be the very first thing on the page. In roff a minus sign is
    // written as a backslash and a hyphen, hence the doubled backslashes in these literals.
    EXPECT_EQ(page.rfind(".TH UNDEAD\\-VOLLEY 6 \"\" \"undead\\-volley 1.2.3\" \"Games\"\n", 0), 0u) << page;
    // The newline in front of each heading ties it to the start of a line, where roff reads it as
    // a request and not as text.
    for (const char* section : {"\n.SH NAME\nundead\\-volley \\- ", "\n.SH SYNOPSIS\n", "\n.SH OPTIONS\n",
                                "\n.SH KEYS\n", "\n.SH EXIT STATUS\n", "\n.SH EXAMPLES\n"})
        EXPECT_NE(page.find(section), std::string::npos) << section;
    EXPECT_NE(page.find("\n.TP\n\\fB\\-\\-seconds\\fR \\fIS\\fR\n"), std::string::npos);
    EXPECT_NE(page.find("\n.TP\n\\fB\\-\\-help\\fR, \\fB\\-h\\fR\n"), std::string::npos);
    EXPECT_EQ(page.find("\\-\\-manpage"), std::string::npos) << "the build's own flag is no option";
    EXPECT_EQ(page.find("\n.B F1\n"), std::string::npos);
    EXPECT_NE(ManualPage("1.2.3", true).find("\n.B F1\n"), std::string::npos);
    // Code spans are bold, and no text line could be taken for a request.
    const std::set<std::string> requests = {".TH", ".SH", ".TP", ".B", ".I", ".PP", ".RS", ".RE", ".nh", ".ad"};
    EXPECT_NE(page.find("\\fB$XDG_DATA_HOME/undead\\-volley\\fR"), std::string::npos);
    for (const std::string& l : Lines(page)) {
        EXPECT_EQ(l.find('`'), std::string::npos) << l;
        // roff treats a line that starts with a dot or an apostrophe as a request, so a sentence
        // that happened to start that way would vanish from the page. Lines with any other start
        // are plain text and need no check.
        if (l.empty() || (l[0] != '.' && l[0] != '\'')) continue;
        const std::string request = Words(l).front();
        // Accepts roff comments (a dot, a backslash and a quote) and the listed requests. The list
        // has no entry with an apostrophe, so a line starting with one always fails. A new request
        // used by the page must be added to the list.
        EXPECT_TRUE(request.rfind(".\\\"", 0) == 0 || requests.count(request)) << "not a request of the page: " << l;
    }
}

}  // namespace

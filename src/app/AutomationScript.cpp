/*
 * Turns an automation script into a flat list of checked commands, then plays that list against a
 * running game over many updates. Parsing unrolls repeats and splices in included files as it
 * reads, and checks each command's words there, so the player can index arguments and convert
 * numbers without checking again. ParseScript yields either the whole list or an error with its
 * file and line. ScriptRunner walks the list with one position and one start time: a command that
 * needs time reports itself incomplete and is tried again at the next Update. Conditions ask the
 * ScriptHost for a value and compare it as numbers where both sides are numbers, otherwise as
 * text.
 */
#include "app/AutomationScript.h"

#include "app/DevActions.h"
#include "platform/ads/LocalAdNetwork.h"
#include "platform/input/Input.h"
#include "platform/io/TextFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>

namespace app {

// Shortens text quoted in messages and adds its full size. The cut moves back over UTF-8
// continuation bytes: with limit 4, "abcé" is 5 bytes and byte 4 is the second half of é, so the
// cut falls to 3 and the result is "abc... (5 bytes)". The suffix comes on top of the limit.
std::string Echo(std::string_view text, size_t limit) {
    if (text.size() <= limit) return std::string(text);
    size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
    return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

namespace {

std::vector<std::string> Split(const std::string& line) {
    std::istringstream       in(line);
    std::vector<std::string> tokens;
    std::string              t;
    while (in >> t) tokens.push_back(t);
    return tokens;
}

// Accepts the text only if all of it is one finite number: "5s" leaves a tail and "inf" is not
// finite, so both give nullopt. The leading plus is removed by hand because std::from_chars does
// not take one.
std::optional<double> Number(const std::string& text) {
    if (text.empty()) return std::nullopt;
    std::string s  = text[0] == '+' ? text.substr(1) : text;
    double      v  = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || ptr != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

const std::set<std::string> kOperators         = {"==", "!=", "<", "<=", ">", ">="};
// Names that are followed by a node or similar word. The parser needs this set to know whether the
// second word is the argument or already the operator.
const std::set<std::string> kNamesWithArgument = {"text",     "visible",    "anim",    "zombie.health",
                                                  "zombie.x", "slot.limit", "ad.ready"};

// The words after the verb of until/expect: NAME [ARG] OP VALUE... ; the value
// is the rest of the line so that texts with spaces can be compared.
std::string ParseCondition(const std::string& verb, const std::string& rest, std::vector<std::string>& out) {
    std::vector<std::string> t = Split(rest);
    size_t                   i = 0;
    if (t.empty()) return verb + " needs NAME OP VALUE";
    out.push_back(t[i++]);
    if (kNamesWithArgument.count(out[0])) {
        if (i >= t.size()) return Echo(out[0]) + " needs a node";
        out.push_back(t[i++]);
    } else {
        // The empty argument holds its place: ConditionOf reads name, argument, operator, value
        // and time-out by position.
        out.push_back("");
    }
    if (i >= t.size() || !kOperators.count(t[i])) return "expected one of == != < <= > >= after " + Echo(out[0]);
    out.push_back(t[i++]);
    if (i >= t.size()) return "missing the value to compare with";
    std::vector<std::string> valueWords(t.begin() + static_cast<long>(i), t.end());
    std::string              timeout;
    // A trailing number is the time-out only if a value word remains before it. "until text Label
    // == 5" compares with 5 and sets no time-out; "until text Label == 5 10" compares with 5 for
    // up to 10 seconds. For expect, the number stays part of the value.
    if (verb == "until" && valueWords.size() >= 2 && Number(valueWords.back())) {
        timeout = valueWords.back();
        valueWords.pop_back();
        if (*Number(timeout) <= 0) return "the time-out must be positive";
    }
    std::string value;
    // Words are joined with single spaces, so a run of blanks inside the value counts as one.
    for (size_t k = 0; k < valueWords.size(); ++k) value += (k ? " " : "") + valueWords[k];
    out.push_back(value);
    out.push_back(timeout);
    return "";
}

// Returns an empty string when the arguments fit the verb, otherwise the message.
// ScriptRunner::Step dereferences Number on these arguments unchecked, so a verb whose numbers it
// reads must have them tested here. A new verb needs a branch here or it is refused as unknown.
std::string CheckArguments(const std::string& verb, const std::vector<std::string>& a) {
    // Tests the exact word count. It runs before any fixed index into the arguments, which would
    // otherwise read past the end.
    auto needs = [&](size_t n, const char* shape) -> std::string {
        return a.size() == n ? "" : verb + " expects: " + verb + (std::string(shape).empty() ? "" : " ") + shape;
    };
    // Tests the half-open range from..to, so numbers(2, 4) covers the third and fourth arguments.
    auto numbers = [&](size_t from, size_t to) -> std::string {
        for (size_t k = from; k < to && k < a.size(); ++k)
            if (!Number(a[k])) return "'" + Echo(a[k]) + "' is not a number";
        return "";
    };
    if (verb == "wait") {
        if (auto e = needs(1, "SECONDS"); !e.empty()) return e;
        if (auto e = numbers(0, 1); !e.empty()) return e;
        return *Number(a[0]) < 0 ? "a wait cannot be negative" : "";
    }
    if (verb == "touch") {
        if (auto e = needs(4, "FINGER down|move|up X Y"); !e.empty()) return e;
        if (auto e = numbers(0, 1); !e.empty()) return e;
        if (a[1] != "down" && a[1] != "move" && a[1] != "up") return "'" + Echo(a[1]) + "' is not down, move or up";
        return numbers(2, 4);
    }
    if (verb == "drag") {
        if (auto e = needs(5, "X1 Y1 X2 Y2 SECONDS"); !e.empty()) return e;
        return numbers(0, 5);
    }
    if (verb == "clock") {
        if (auto e = needs(1, "+SECONDS"); !e.empty()) return e;
        // The plus is compulsory here although Number does not need it: "clock 60" is refused,
        // "clock +60" passes.
        if (a[0].empty() || a[0][0] != '+' || !Number(a[0])) return "expected +SECONDS, found '" + Echo(a[0]) + "'";
        return "";
    }
    if (verb == "background" || verb == "foreground" || verb == "restart" || verb == "revive") return needs(0, "");
    if (verb == "focus") {
        if (auto e = needs(1, "lost|gained"); !e.empty()) return e;
        return a[0] == "lost" || a[0] == "gained" ? "" : "expected lost or gained, found '" + Echo(a[0]) + "'";
    }
    if (verb == "tap") return needs(1, "NODE");
    if (verb == "key") {
        if (auto e = needs(1, "escape"); !e.empty()) return e;
        return a[0] == "escape" ? "" : "expected escape, found '" + Echo(a[0]) + "'";
    }
    if (verb == "echo") return a.empty() ? "echo expects: echo TEXT" : "";
    if (verb == "throw") {
        if (auto e = needs(2, "ANGLE DRAG"); !e.empty()) return e;
        if (auto e = numbers(0, 2); !e.empty()) return e;
        return *Number(a[1]) <= 0 ? "the drag must be longer than 0" : "";
    }
    if (verb == "set") {
        if (a.size() < 2) return "set expects: set pref.KEY VALUE";
        if (a[0] == "flag.IsOpenLetter")
            return a.size() == 2 && (a[1] == "True" || a[1] == "False") ? ""
                                                                        : "set flag.IsOpenLetter takes True or False";
        // More than 5 characters means that at least one follows "pref.", so an empty key is
        // refused.
        return a[0].rfind("pref.", 0) == 0 && a[0].size() > 5
                   ? ""
                   : "set writes save keys (pref.KEY) and the letters switch (flag.IsOpenLetter) only";
    }
    if (verb == "screenshot") return needs(1, "FILE");
    if (verb == "dev") {
        // Parsed only to find mistakes while the script is read; the parsed command is dropped and
        // the host receives the words themselves.
        std::string error;
        return ParseDevCommand(a, error) ? "" : error;
    }
    if (verb == "ad") {
        if (!a.empty() && a[0] == "network") {
            if (auto e = needs(2, "network SETTINGS"); !e.empty()) return e;
            engine::AdNetworkSettings settings;
            std::string               error;
            return engine::ParseAdNetworkSettings(a[1], settings, error) ? "" : "ad network: " + error;
        }
        if (auto e = needs(1, "reward|close|fail"); !e.empty()) return e;
        return a[0] == "reward" || a[0] == "close" || a[0] == "fail"
                   ? ""
                   : "'" + Echo(a[0]) + "' is not reward, close or fail";
    }
    if (verb == "store") {
        if (!a.empty() && a[0] == "buy") {
            if (auto e = needs(2, "buy PACK"); !e.empty()) return e;
            const std::optional<double> pack = Number(a[1]);
            // The range is tested before the cast, because converting a double that does not fit
            // an int is undefined. The last comparison refuses fractions such as 1.5.
            return pack && *pack >= 1 && *pack <= 1000 && *pack == static_cast<int>(*pack)
                       ? ""
                       : "'" + Echo(a[1]) + "' is not a pack number (1, 2, ...)";
        }
        if (auto e = needs(1, "confirm|cancel|fail|kill"); !e.empty()) return e;
        return a[0] == "confirm" || a[0] == "cancel" || a[0] == "fail" || a[0] == "kill"
                   ? ""
                   : "'" + Echo(a[0]) + "' is not confirm, cancel, fail, kill or buy";
    }
    return "unknown command '" + Echo(verb) + "'";
}

}  // namespace

std::optional<std::string> ReadScriptFile(const std::string& path, std::string& error) {
    engine::TextFile file = engine::TextFile::Read(path, {}, kMaxScriptBytes);
    if (file.Ok()) return std::move(file.text);
    error = file.error;
    return std::nullopt;
}

namespace {

// The rest of `line` after its first `words` words, without the blanks before it.
std::string AfterWords(const std::string& line, size_t words) {
    // Works on the raw line rather than on its tokens, so spacing after the skipped words
    // survives: "repeat 3 echo  a" without its first 2 words is "echo  a". Gives an empty string
    // when the line ends first.
    size_t at = 0;
    for (size_t k = 0; k < words; ++k) {
        at = line.find_first_not_of(" \t", at);
        at = at == std::string::npos ? line.size() : line.find_first_of(" \t", at);
        if (at == std::string::npos) return "";
    }
    at = line.find_first_not_of(" \t", at);
    return at == std::string::npos ? "" : line.substr(at);
}

// Reads a script and the files it includes into one list of plain commands,
// unrolling the repeats as it goes.
class ScriptParser {
public:
    // Keeps a reference to the reader, which must outlive the parser.
    explicit ScriptParser(const ScriptReader& reader) : read(reader) {}

    // False with `error` set ("FILE:LINE: message") when the script or a file it includes is malformed.
    bool File(const std::string& text, const std::string& fileName, std::vector<ScriptCommand>& out) {
        struct Block {
            int                        line;
            int                        count;
            std::vector<ScriptCommand> body;
        };
        std::vector<Block> open;  // the repeat blocks not yet closed, the outermost first
        std::istringstream in(text);
        std::string        line;
        int                number = 0;
        // Pushed in normalised form so that "./a.txt" and "a.txt" count as the same file in the
        // cycle check. The entry is removed only on success; a failure ends the whole parse, so
        // the chain is not used again.
        chain.push_back(std::filesystem::path(fileName).lexically_normal().string());
        while (std::getline(in, line)) {
            ++number;
            // Splitting into words drops a carriage return anyway, but the raw line is kept for
            // messages and cut up by AfterWords.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            std::vector<std::string> tokens = Split(line);
            // Only a # that starts the first word makes a comment; "echo #1" prints its #.
            if (tokens.empty() || tokens[0][0] == '#') continue;
            // The innermost open block collects commands until its end. This reference goes stale
            // as soon as `open` grows or shrinks, so the branches that change `open` do not use it
            // afterwards.
            std::vector<ScriptCommand>& into = open.empty() ? out : open.back().body;
            std::string                 problem;
            if (tokens[0] == "end") {
                if (tokens.size() > 1) {
                    problem = "end takes nothing after it";
                } else if (open.empty()) {
                    problem = "end without a repeat to close";
                } else {
                    // Moved out before the pop destroys it, then unrolled into the parent, which
                    // is chosen afresh. A block of 3 inside a block of 2 puts 3 copies into the
                    // outer body, and the outer end makes 6 of them.
                    Block block = std::move(open.back());
                    open.pop_back();
                    problem = Append(open.empty() ? out : open.back().body, block.body, block.count);
                }
            } else if (tokens[0] == "repeat" && tokens.size() == 2) {
                int count = 0;
                problem   = Count(tokens[1], count);
                if (problem.empty()) open.push_back({number, count, {}});
            } else {
                problem = Line(line, tokens, fileName, number, into);
            }
            if (!problem.empty()) return Failed(fileName, number, problem);
        }
        // Names the innermost repeat left open. Blocks belong to one call of File, so a repeat
        // must close in the file that opened it.
        if (!open.empty()) return Failed(fileName, open.back().line, "repeat without an end");
        chain.pop_back();
        return true;
    }

    std::string error;

private:
    bool Failed(const std::string& fileName, int number, const std::string& problem) {
        // A problem inside an included file comes back with its own place already given.
        if (error.empty()) error = fileName + ":" + std::to_string(number) + ": " + Echo(problem, 4 * kMaxEcho);
        return false;
    }

    static std::string Count(const std::string& word, int& count) {
        const std::optional<double> n = Number(word);
        // Stricter than Number: "+3" and "2.5" are both numbers but not counts. The range test
        // also keeps the cast below within int.
        if (!n || word[0] == '+' || *n < 1 || *n > kMaxRepeat || *n != std::floor(*n))
            return "'" + Echo(word) + "' is not a repeat count (a whole number from 1 to " +
                   std::to_string(kMaxRepeat) + ")";
        count = static_cast<int>(*n);
        return "";
    }

    static std::string Append(std::vector<ScriptCommand>& into, const std::vector<ScriptCommand>& body, int count) {
        // Checked before anything is copied, since nested repeats multiply. With 10 commands
        // already there, a body of 4 repeated 3 times is counted as 22. `body` must not be the
        // same vector as `into`, because the insert reads from it while `into` grows.
        if (into.size() + body.size() * static_cast<size_t>(count) > kMaxScriptCommands)
            return "the script unrolls past " + std::to_string(kMaxScriptCommands) + " commands";
        for (int k = 0; k < count; ++k) into.insert(into.end(), body.begin(), body.end());
        return "";
    }

    // A line that neither opens nor closes a block: a command, a one-line repeat or an include.
    std::string Line(const std::string& line, const std::vector<std::string>& tokens, const std::string& fileName,
                     int number, std::vector<ScriptCommand>& into) {
        if (tokens[0] == "repeat") {
            if (tokens.size() < 2) return "repeat expects: repeat COUNT [COMMAND]";
            int count = 0;
            if (auto e = Count(tokens[1], count); !e.empty()) return e;
            // Cannot be empty: File takes a two-word repeat as a block opening, and the check for
            // a nested one below stops it before the recursion. That is what makes rest[0] valid.
            const std::vector<std::string> rest(tokens.begin() + 2, tokens.end());
            if (rest[0] == "end") return "end closes a block and cannot be repeated";
            if (rest[0] == "repeat" && rest.size() == 2) return "a one-line repeat cannot open a block";
            std::vector<ScriptCommand> body;
            // The recursion handles whatever follows the count: "repeat 2 repeat 3 tap X" gives 6
            // taps, and a repeated include reads its file once and copies the commands.
            if (auto e = Line(AfterWords(line, 2), rest, fileName, number, body); !e.empty()) return e;
            // Commands that came from an included file keep their own text, since their file or
            // line differs from this one.
            for (ScriptCommand& c : body)
                if (c.file == fileName && c.line == number) c.text = line;  // messages quote the line as written
            return Append(into, body, count);
        }
        if (tokens[0] == "include") {
            if (tokens.size() != 2) return "include expects: include FILE";
            return Include(tokens[1], fileName, number, into);
        }
        ScriptCommand c;
        c.file = fileName;
        c.line = number;
        c.verb = tokens[0];
        c.text = line;
        std::string problem;
        if (c.verb == "until" || c.verb == "expect") {
            // A condition is parsed from the raw rest of the line; the other verbs take the words
            // already split.
            problem = ParseCondition(c.verb, AfterWords(line, 1), c.args);
        } else {
            c.args.assign(tokens.begin() + 1, tokens.end());
            problem = CheckArguments(c.verb, c.args);
        }
        if (!problem.empty()) return problem;
        return Append(into, {c}, 1);
    }

    std::string Include(const std::string& name, const std::string& fileName, int number,
                        std::vector<ScriptCommand>& into) {
        // The name is relative to the folder of the including file: "b.txt" inside "a/main.txt" is
        // "a/b.txt".
        const std::string path = (std::filesystem::path(fileName).parent_path() / name).lexically_normal().string();
        // The chain holds only files still being read, so including the same file twice in a row
        // is allowed.
        if (const auto first = std::find(chain.begin(), chain.end(), path); first != chain.end()) {
            std::string cycle;
            for (auto at = first; at != chain.end(); ++at) cycle += *at + " -> ";
            return "include " + Echo(name) + ": an include cycle (" + cycle + path + ")";
        }
        // The chain counts the script itself. With a limit of 1, the script may include a file
        // (size 1), but that file may not include another (size 2).
        if (chain.size() > static_cast<size_t>(kMaxIncludeDepth))
            return "include " + Echo(name) + ": includes nest deeper than " + std::to_string(kMaxIncludeDepth);
        std::string                problem;
        // The reader may be an empty function, in which case any include is an error.
        std::optional<std::string> text = read ? read(path, problem) : std::nullopt;
        if (!text) return "include " + Echo(name) + ": " + (read ? problem : "no file can be read here");
        std::vector<ScriptCommand> included;
        if (!File(*text, path, included)) {
            // Each level adds its own place, so the message lists the includes from the inside
            // out. Failed leaves it alone because `error` is already set.
            error += " (included from " + fileName + ":" + std::to_string(number) + ")";
            return error;
        }
        return Append(into, included, 1);
    }

    const ScriptReader&      read;
    std::vector<std::string> chain;  // the files being read, the script itself first
};

}  // namespace

ParsedScript ParseScript(const std::string& text, const std::string& fileName, const ScriptReader& read) {
    ParsedScript result;
    ScriptParser parser(read);
    if (!parser.File(text, fileName, result.commands)) {
        result.error = parser.error;
        // Commands read before the mistake are dropped, so a malformed script never runs halfway.
        result.commands.clear();
    }
    return result;
}

// Only for until and expect, whose arguments ParseCondition laid out in five places. Without a
// time-out in the script, the default of Condition stays.
Condition ConditionOf(const ScriptCommand& c) {
    Condition cond{c.args[0], c.args[1], c.args[2], c.args[3]};
    if (c.args.size() > 4 && !c.args[4].empty()) cond.timeout = *Number(c.args[4]);
    return cond;
}

// With two numbers "1.0" == "1" holds; as texts they would differ. An ordering operator on
// anything else returns false and sets `error`, so a caller must look at `error` to tell this from
// a comparison that does not hold. `error` is not cleared here and has to arrive empty.
bool Compare(const std::string& actual, const std::string& op, const std::string& expected, std::string& error) {
    auto a = Number(actual), e = Number(expected);
    if (a && e) {
        if (op == "==") return *a == *e;
        if (op == "!=") return *a != *e;
        if (op == "<") return *a < *e;
        if (op == "<=") return *a <= *e;
        if (op == ">") return *a > *e;
        if (op == ">=") return *a >= *e;
    }
    if (op == "==") return actual == expected;
    if (op == "!=") return actual != expected;
    error = "'" + Echo(actual) + "' and '" + Echo(expected) + "' are not both numbers, so " + op + " does not apply";
    return false;
}

void ScriptHost::PlanThrow(double /*angle*/, double /*drag*/, engine::Vector2& from, engine::Vector2& to) {
    // Both ends are the same point, so a throw planned here has no pull at all.
    from = to = {-10000, -10000};
}

ScriptRunner::ScriptRunner(std::vector<ScriptCommand> list, std::string file)
    : commands(std::move(list)), fileName(std::move(file)) {}

// Ends the run for good: Update only steps while the state is Running. Returns false so that Step
// can return its result directly.
bool ScriptRunner::Fail(const ScriptCommand& c, const std::string& why) {
    current = State::Failed;
    failure = (c.file.empty() ? fileName : c.file) + ":" + std::to_string(c.line) + ": " + Echo(c.text) + ": " +
              Echo(why, 4 * kMaxEcho);
    return false;
}

// Runs commands until one is incomplete, so several instant ones can pass in a single call. After
// a restart it does nothing while waitingForRelaunch is set, which keeps later commands from
// reaching the game before its relaunch.
ScriptRunner::State ScriptRunner::Update(ScriptHost& host) {
    if (waitingForRelaunch) return current;
    while (current == State::Running && next < commands.size()) {
        const ScriptCommand& c = commands[next];
        // Set at a command's first attempt and kept across updates until it completes; elapsed
        // time in Step is measured from here.
        if (!startedAt) startedAt = host.GameSeconds();
        bool complete = Step(host, c);
        if (current != State::Running) break;
        if (!complete) break;
        ++next;
        startedAt.reset();
        if (c.verb == "restart") {
            waitingForRelaunch = true;
            break;
        }
    }
    // A script that ends with restart does not finish here, since it still waits for the relaunch.
    // An empty list finishes at the first call.
    if (current == State::Running && next >= commands.size() && !waitingForRelaunch) current = State::Finished;
    return current;
}

bool ScriptRunner::Step(ScriptHost& host, const ScriptCommand& c) {
    // Zero at the first attempt as long as game time stands still within an update; drag and throw
    // take that as the moment to press.
    const double elapsed = host.GameSeconds() - *startedAt;
    auto         num     = [&](size_t i) { return *Number(c.args[i]); };

    // The tolerance absorbs rounding in summed frame times: ten steps of 0.1 add up to slightly
    // less than 1 and would otherwise cost another frame.
    if (c.verb == "wait") return elapsed + 1e-9 >= num(0);
    if (c.verb == "touch") {
        host.Touch(static_cast<int>(num(0)), c.args[1], {static_cast<float>(num(2)), static_cast<float>(num(3))});
        return true;
    }
    if (c.verb == "drag") {
        engine::Vector2 from{static_cast<float>(num(0)), static_cast<float>(num(1))};
        engine::Vector2 to{static_cast<float>(num(2)), static_cast<float>(num(3))};
        double          duration = num(4);
        if (elapsed == 0) {
            host.Touch(0, "down", from);
            return false;
        }
        // With a duration of 0.5 and 0.2 elapsed, t is 0.4. A duration of zero or less goes
        // straight to the end without dividing, yet the release still comes in a later attempt
        // than the press.
        double t = duration <= 0 ? 1.0 : std::min(1.0, elapsed / duration);
        host.Touch(0, "move", engine::Vector2::Lerp(from, to, static_cast<float>(t)));
        if (t < 1.0) return false;
        host.Touch(0, "up", to);
        return true;
    }
    if (c.verb == "throw") {
        if (elapsed == 0) {
            // Planned once at the press; both points are stored because the later phases run in
            // other updates.
            host.PlanThrow(num(0), num(1), throwFrom, throwTo);
            host.Touch(0, "down", throwFrom);
            return false;
        }
        if (elapsed < kThrowPull) {
            host.Touch(0, "move", engine::Vector2::Lerp(throwFrom, throwTo, static_cast<float>(elapsed / kThrowPull)));
            return false;
        }
        // Holds at the exact end point, which the last pull step may have fallen short of, before
        // letting go.
        if (elapsed < kThrowPull + kThrowHold) {
            host.Touch(0, "move", throwTo);
            return false;
        }
        host.Touch(0, "up", throwTo);
        return true;
    }
    if (c.verb == "background" || c.verb == "foreground") {
        host.SetBackground(c.verb == "background");
        return true;
    }
    if (c.verb == "focus") {
        host.SetFocus(c.args[0] == "gained");
        return true;
    }
    if (c.verb == "key") {
        host.PressKey(engine::KeyEscape);
        return true;
    }
    if (c.verb == "clock") {
        // A longer jump is shortened to the limit without an error.
        host.AdvanceClock(std::min(num(0), kMaxClockJump));
        return true;
    }
    if (c.verb == "restart") {
        host.RequestRestart();
        return true;
    }
    if (c.verb == "echo") {
        // Written through at once: a tool watching the run sees every mark the game has passed.
        std::string text;
        for (const std::string& word : c.args) text += (text.empty() ? "" : " ") + word;
        std::printf("%s\n", text.c_str());
        std::fflush(stdout);
        return true;
    }
    if (c.verb == "expect" || c.verb == "until") {
        Condition   cond = ConditionOf(c);
        std::string error;
        auto        actual = host.Query(cond.name, cond.argument, error);
        // A value that cannot be read yet is a reason for until to keep trying, but fails expect
        // at once.
        if (!actual) return c.verb == "until" && elapsed < cond.timeout ? false : Fail(c, error);
        bool holds = Compare(*actual, cond.op, cond.value, error);
        // Values that cannot be ordered fail the script immediately, even for until with time
        // left.
        if (!error.empty()) return Fail(c, error);
        if (holds) return true;
        if (c.verb == "until" && elapsed < cond.timeout) return false;
        return Fail(c, c.verb == "until" ? "still '" + Echo(*actual) + "' after " + std::to_string(cond.timeout) + " s"
                                         : "found '" + Echo(*actual) + "'");
    }
    std::string error;
    // The verbs left over, such as tap, set, dev, ad and store, are carried out by the host in one
    // step; there is no second attempt if it refuses.
    if (!host.Execute(c, error)) return Fail(c, error.empty() ? "cannot be carried out here" : error);
    return true;
}

}  // namespace app

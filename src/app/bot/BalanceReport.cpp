/*
 * Turns a flat list of attempts into one summary per skill and level, and renders attempts and
 * summaries as JSON, CSV and an SVG chart. WriteBalanceReport drives the rest: it summarises once
 * for the CSV and the chart, while ReportJson summarises the same attempts itself and stores the
 * raw runs beside the result. ReadResults takes those raw runs back in, so several reports are
 * joined by appending their attempts and summarising again, not by averaging averages. The
 * functions share no state, and file and parse failures come back through an error string.
 */
#include "app/bot/BalanceReport.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace app::bot {
namespace {

// With the fixed flag set, the precision counts digits after the point and trailing zeros stay:
// Fixed(0.6667, 2) gives "0.67" and Fixed(12, 1) gives "12.0".
std::string Fixed(double value, int digits) {
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(digits);
    out << value;
    return out.str();
}

// The stream is tested after the write, which also catches a file that did not open, since a
// stream that failed to open stays failed. `error` is touched only on failure.
bool WriteFile(const std::filesystem::path& path, const std::string& text, std::string& error) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

// One line colour per skill, low to high.
constexpr const char* kColours[] = {"#d9534f", "#f0ad4e", "#5cb85c", "#337ab7", "#7a4fb7", "#444444"};

}  // namespace

// Groups the attempts in a map keyed by skill and then level, whose iteration order gives the
// promised sorting. The groups hold pointers into `results`, which stays put for the whole call.
// Skills are compared as exact doubles, so two attempts share a group only when their values are
// identical.
std::vector<LevelSummary> Summarise(const std::vector<LevelResult>& results) {
    std::map<std::pair<double, int>, std::vector<const LevelResult*>> groups;
    for (const LevelResult& r : results) groups[{r.skill, r.level}].push_back(&r);
    std::vector<LevelSummary> out;
    for (const auto& [key, runs] : groups) {
        LevelSummary s;
        s.skill                           = key.first;
        s.level                           = key.second;
        s.runs                            = static_cast<int>(runs.size());
        int                        throws = 0, hits = 0, heads = 0;
        std::map<std::string, int> weapons;
        for (const LevelResult* r : runs) {
            s.wins += r->won ? 1 : 0;
            if (r->won) s.timeLeft += r->timeLeft;  // a lost level's clock says how it was lost, not how hard
            s.healthLeft += r->healthLeft;
            throws += r->throws;
            hits += r->hits;
            heads += r->headShots;
            s.bestCombo = std::max(s.bestCombo, r->bestCombo);
            s.coinsEarned += r->coinsEarned;
            s.coinsSpent += r->coinsSpent;
            // Attempts without a weapon name do not vote; if no attempt has one, the summary's
            // weapon stays empty.
            if (!r->weapon.empty()) ++weapons[r->weapon];
        }
        // A group exists only because an attempt was put in it, so n is at least 1 and the
        // divisions by it need no guard.
        const double n = s.runs;
        s.winRate      = s.wins / n;
        // Until here timeLeft is a sum over the won runs, so it is divided by the wins and not by
        // n: wins with 10 and 20 seconds left plus one loss give 15, not 10.
        s.timeLeft     = s.wins > 0 ? s.timeLeft / s.wins : 0;
        s.healthLeft /= n;
        s.throws       = throws / n;
        // A ratio of totals, not a mean of each run's ratio, so long runs weigh more: 1 hit in 2
        // throws and 9 in 10 give 10/12, about 0.83, where the mean of the ratios would be 0.7.
        // The cast keeps the division from being done in integers.
        s.hitRate      = throws > 0 ? static_cast<double>(hits) / throws : 0;
        s.headShotRate = hits > 0 ? static_cast<double>(heads) / hits : 0;
        s.coinsEarned /= n;
        s.coinsSpent /= n;
        int most = 0;
        // The map runs in name order and only a strictly larger count replaces the leader, so a
        // tie goes to the name that sorts first and the result does not depend on the order of the
        // attempts.
        for (const auto& [name, count] : weapons)
            if (count > most) {
                most     = count;
                s.weapon = name;
            }
        out.push_back(s);
    }
    return out;
}

// The keys under "runs" must stay the same as the ones ReadResults asks for, or written reports
// can no longer be merged. The attempt's seconds are rounded to milliseconds, so 12.34567 is
// stored as 12.346.
nlohmann::json ReportJson(const std::vector<LevelResult>& results) {
    nlohmann::json runs = nlohmann::json::array(), levels = nlohmann::json::array();
    for (const LevelResult& r : results)
        runs.push_back({{"level", r.level},
                        {"skill", r.skill},
                        {"seed", r.seed},
                        {"won", r.won},
                        {"timeLeft", r.timeLeft},
                        {"healthLeft", r.healthLeft},
                        {"throws", r.throws},
                        {"hits", r.hits},
                        {"headShots", r.headShots},
                        {"bestCombo", r.bestCombo},
                        {"relives", r.relives},
                        {"coinsEarned", r.coinsEarned},
                        {"coinsSpent", r.coinsSpent},
                        {"weapon", r.weapon},
                        {"seconds", std::round(r.seconds * 1000) / 1000}});
    // These entries are derived data: ReadResults ignores them, and a merge computes them afresh
    // from the runs.
    for (const LevelSummary& s : Summarise(results))
        levels.push_back({{"level", s.level},
                          {"skill", s.skill},
                          {"runs", s.runs},
                          {"wins", s.wins},
                          {"winRate", s.winRate},
                          {"timeLeft", s.timeLeft},
                          {"healthLeft", s.healthLeft},
                          {"throws", s.throws},
                          {"hitRate", s.hitRate},
                          {"headShotRate", s.headShotRate},
                          {"bestCombo", s.bestCombo},
                          {"coinsEarned", s.coinsEarned},
                          {"coinsSpent", s.coinsSpent},
                          {"weapon", s.weapon}});
    return {{"levels", levels}, {"runs", runs}};
}

// All or nothing: one bad run empties the list and sets `error`. On success `error` is left as it
// was, so the caller must pass in an empty string to tell a failure from a report with no runs.
std::vector<LevelResult> ReadResults(const nlohmann::json& report, std::string& error) {
    std::vector<LevelResult> out;
    // The order of the tests matters: the key is looked up only once the value is known to be an
    // object, and indexed only once it is known to exist, because indexing a const object by a
    // missing key is undefined. A discarded parse result is no object and ends here too.
    if (!report.is_object() || !report.contains("runs") || !report["runs"].is_array()) {
        error = "no \"runs\" list";
        return out;
    }
    // Declared outside the try so that the handler can name the culprit. It moves on only after a
    // run is stored, so a fault in the third run is reported as runs[2].
    size_t index = 0;
    try {
        for (const nlohmann::json& run : report["runs"]) {
            LevelResult r;
            // at() throws on a missing key and get() on a value of the wrong type, and both land
            // in the handler below. Keys not asked for are ignored.
            r.level       = run.at("level").get<int>();
            r.skill       = run.at("skill").get<double>();
            r.seed        = run.at("seed").get<uint64_t>();
            r.won         = run.at("won").get<bool>();
            r.timeLeft    = run.at("timeLeft").get<double>();
            r.healthLeft  = run.at("healthLeft").get<int>();
            r.throws      = run.at("throws").get<int>();
            r.hits        = run.at("hits").get<int>();
            r.headShots   = run.at("headShots").get<int>();
            r.bestCombo   = run.at("bestCombo").get<int>();
            r.relives     = run.at("relives").get<int>();
            r.coinsEarned = run.at("coinsEarned").get<int>();
            r.coinsSpent  = run.at("coinsSpent").get<int>();
            r.weapon      = run.at("weapon").get<std::string>();
            r.seconds     = run.at("seconds").get<double>();
            out.push_back(r);
            ++index;
        }
    } catch (const nlohmann::json::exception& e) {
        error = "runs[" + std::to_string(index) + "]: " + e.what();
        out.clear();
    }
    return out;
}

// The fields must follow the order of the header row. The weapon is quoted so that a comma in its
// name would not split the column.
std::string ReportCsv(const std::vector<LevelSummary>& summaries) {
    std::string csv =
        "level,skill,runs,wins,win_rate,time_left,health_left,throws,hit_rate,head_shot_rate,best_combo,"
        "coins_earned,coins_spent,weapon\n";
    for (const LevelSummary& s : summaries)
        csv += std::to_string(s.level) + "," + Fixed(s.skill, 2) + "," + std::to_string(s.runs) + "," +
               std::to_string(s.wins) + "," + Fixed(s.winRate, 3) + "," + Fixed(s.timeLeft, 1) + "," +
               Fixed(s.healthLeft, 1) + "," + Fixed(s.throws, 1) + "," + Fixed(s.hitRate, 3) + "," +
               Fixed(s.headShotRate, 3) + "," + std::to_string(s.bestCombo) + "," + Fixed(s.coinsEarned, 0) + "," +
               Fixed(s.coinsSpent, 0) + ",\"" + s.weapon + "\"\n";
    return csv;
}

// Builds the whole chart as text. The map orders the skills from low to high, which fixes their
// colours in both panels and in the legend. Without summaries it still draws both panels, with a
// single level on the axis and no lines.
std::string ReportSvg(const std::vector<LevelSummary>& summaries) {
    // Two panels over the same level axis: the win rate (0 to 1) above, the time left below.
    constexpr double kWidth = 960, kPanel = 250, kLeft = 70, kRight = 150, kTop = 40, kGap = 70;
    // The starting values keep the axes usable without data: at least one level, and a time scale
    // of at least 10 seconds, so the division by a panel's maximum never meets zero.
    int              lastLevel = 1;
    double           mostTime  = 10;
    std::map<double, std::vector<const LevelSummary*>> bySkill;
    for (const LevelSummary& s : summaries) {
        lastLevel = std::max(lastLevel, s.level);
        mostTime  = std::max(mostTime, s.timeLeft);
        bySkill[s.skill].push_back(&s);
    }
    // Rounds the scale up to a multiple of ten: 43.2 becomes 50, while 40 stays 40.
    mostTime               = std::ceil(mostTime / 10) * 10;
    const double plotWidth = kWidth - kLeft - kRight;
    // Level 1 sits on the left edge and the last level on the right one. The plot is 960 - 70 -
    // 150 = 740 wide, so with 21 levels, level 11 lands at 70 + 740 * 0.5 = 440. A single level
    // goes to the middle, which also avoids dividing by zero.
    auto x = [&](int level) { return kLeft + plotWidth * (lastLevel > 1 ? (level - 1.0) / (lastLevel - 1) : 0.5); };
    std::ostringstream svg;
    const double       height = kTop + 2 * kPanel + kGap + 50;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\"" << height
        << "\" viewBox=\"0 0 " << kWidth << " " << height << "\" font-family=\"sans-serif\" font-size=\"13\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"#fbf7ee\"/>\n";
    struct Panel {
        const char* title;
        double      top, most;
        bool        rate;
    };
    const Panel panels[] = {{"Win rate", kTop, 1, true}, {"Time left (s)", kTop + kPanel + kGap, mostTime, false}};
    for (const Panel& p : panels) {
        // SVG's y grows downwards, so the value is taken off the panel's bottom edge: in the upper
        // panel a win rate of 0.5 lands at 40 + 250 - 125 = 165. The clamp keeps points inside the
        // frame.
        auto y = [&](double v) { return p.top + kPanel - kPanel * std::clamp(v / p.most, 0.0, 1.0); };
        svg << "<text x=\"" << kLeft << "\" y=\"" << p.top - 12 << "\" font-size=\"16\" font-weight=\"bold\">"
            << p.title << " against level</text>\n";
        for (int i = 0; i <= 4; ++i) {
            const double v = p.most * i / 4;
            svg << "<line x1=\"" << kLeft << "\" x2=\"" << kLeft + plotWidth << "\" y1=\"" << y(v) << "\" y2=\"" << y(v)
                << "\" stroke=\"#d8d0c0\"/>\n<text x=\"" << kLeft - 8 << "\" y=\"" << y(v) + 4
                << "\" text-anchor=\"end\">" << (p.rate ? Fixed(v, 2) : Fixed(v, 0)) << "</text>\n";
        }
        for (int level = 1; level <= lastLevel; ++level)
            if (level == 1 || level % 4 == 0)
                svg << "<text x=\"" << x(level) << "\" y=\"" << p.top + kPanel + 18 << "\" text-anchor=\"middle\">"
                    << level << "</text>\n";
        svg << "<rect x=\"" << kLeft << "\" y=\"" << p.top << "\" width=\"" << plotWidth << "\" height=\"" << kPanel
            << "\" fill=\"none\" stroke=\"#5a4a3a\"/>\n";
        // Starts again at 0 in each panel, and the legend counts the same way over the same map,
        // so a skill keeps its colour throughout. The modulo makes a seventh skill reuse the first
        // colour.
        size_t colour = 0;
        for (const auto& [skill, rows] : bySkill) {
            const char* c = kColours[colour++ % std::size(kColours)];
            svg << "<polyline fill=\"none\" stroke=\"" << c << "\" stroke-width=\"2.5\" points=\"";
            // Points are joined in the order of the summaries, so the line runs left to right only
            // if they come sorted by level, as Summarise returns them.
            for (const LevelSummary* s : rows) svg << x(s->level) << "," << y(p.rate ? s->winRate : s->timeLeft) << " ";
            svg << "\"/>\n";
            // The dots keep a skill with just one level visible, since a polyline of one point
            // draws nothing.
            for (const LevelSummary* s : rows)
                svg << "<circle cx=\"" << x(s->level) << "\" cy=\"" << y(p.rate ? s->winRate : s->timeLeft)
                    << "\" r=\"3\" fill=\"" << c << "\"/>\n";
        }
    }
    svg << "<text x=\"" << kLeft + plotWidth / 2 << "\" y=\"" << height - 12
        << "\" text-anchor=\"middle\">level</text>\n";
    size_t colour = 0;
    for (const auto& [skill, rows] : bySkill) {
        // The legend stands in the right margin, one row every 22 units: the first at 60, the
        // second at 82.
        const double ly = kTop + 20 + 22.0 * static_cast<double>(colour);
        const char*  c  = kColours[colour++ % std::size(kColours)];
        svg << "<line x1=\"" << kWidth - kRight + 20 << "\" x2=\"" << kWidth - kRight + 44 << "\" y1=\"" << ly
            << "\" y2=\"" << ly << "\" stroke=\"" << c << "\" stroke-width=\"3\"/>\n<text x=\"" << kWidth - kRight + 50
            << "\" y=\"" << ly + 4 << "\">skill " << Fixed(skill, 2) << "</text>\n";
    }
    svg << "</svg>\n";
    return svg.str();
}

// An existing folder is no error. The files are written in turn and the first failure stops the
// chain, so files written before it stay on disk.
bool WriteBalanceReport(const std::filesystem::path& dir, const std::vector<LevelResult>& results, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        error = "cannot create the report folder " + dir.string() + ": " + ec.message();
        return false;
    }
    const std::vector<LevelSummary> summaries = Summarise(results);
    return WriteFile(dir / "balance.json", ReportJson(results).dump(1) + "\n", error) &&
           WriteFile(dir / "balance.csv", ReportCsv(summaries), error) &&
           WriteFile(dir / "balance.svg", ReportSvg(summaries), error);
}

}  // namespace app::bot

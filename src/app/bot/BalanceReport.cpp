/*
 * Boils the results of many played levels down to averages per skill and level, and writes them as
 * JSON, CSV and an SVG chart. WriteBalanceReport drives the whole path: Summarise groups the runs,
 * then the three formatters turn the same numbers into text, and each text goes to its own file in
 * one folder. The JSON also carries the raw runs, so ReadResults can load a written report and
 * have it summarised afresh. Nothing is kept between calls; the order Summarise gives its rows, by
 * skill and then by level, is what lets the chart join neighbouring levels.
 */
#include "app/bot/BalanceReport.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <tuple>

namespace app::bot {
namespace {

// With the fixed flag the precision counts decimals rather than significant digits, so columns and
// labels keep one width of fraction: Fixed(0.5, 3) gives "0.500".
std::string Fixed(double value, int digits) {
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(digits);
    out << value;
    return out.str();
}

// Binary mode keeps each newline as the single byte in the text on every platform. A file that did
// not open leaves the stream failed and the write does nothing, so the one test after it covers
// both cases. The error is touched only on failure.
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

// Works in two passes: the first follows each session through its levels to learn what depends on
// earlier or later runs, the second averages the runs of each skill and level and looks those
// findings up. Sessions and groups hold pointers into the results, which must stay unchanged
// meanwhile. An empty input gives an empty list.
std::vector<LevelSummary> Summarise(const std::vector<LevelResult>& results) {
    // One session is one skill and seed, played level after level: what it had earned and when it
    // next bought anything are read along its own runs.
    struct Economy {
        // Coins in hand at this level plus all the session has spent up to and including it.
        int earnedSoFar  = 0;
        // Levels until the session's next purchase after this one; -1 when it buys nothing later.
        int purchaseWait = -1;
    };
    // The skill is part of the keys as an exact double, so runs belong together only if their
    // skills are equal to the last bit.
    std::map<std::tuple<double, uint64_t, int>, Economy>                   economy;
    std::map<std::pair<double, uint64_t>, std::vector<const LevelResult*>> sessions;
    for (const LevelResult& r : results) sessions[{r.skill, r.seed}].push_back(&r);
    for (auto& [key, runs] : sessions) {
        // The running sum and the backward walk below both need ascending levels, and the results
        // may come in any order.
        std::sort(runs.begin(), runs.end(),
                  [](const LevelResult* a, const LevelResult* b) { return a->level < b->level; });
        // Spending is added before the sum is stored, so a level's own purchases count as earned.
        // Holding 50 after spending 0, then 30 after spending 100, gives 50 and then 130 earned so
        // far.
        int spent = 0, nextPurchase = -1;
        for (const LevelResult* r : runs)
            spent += r->coinsSpent, economy[{r->skill, r->seed, r->level}].earnedSoFar = r->coinsHeld + spent;
        // Walking backwards, the wait is stored before this level's own purchase is noted, so a
        // purchase never counts as its own next one. With levels 1 to 4 and purchases at 2 and 4,
        // the waits are 1, 2, 1 and -1.
        for (auto it = runs.rbegin(); it != runs.rend(); ++it) {
            economy[{(*it)->skill, (*it)->seed, (*it)->level}].purchaseWait =
                nextPurchase < 0 ? -1 : nextPurchase - (*it)->level;
            if ((*it)->coinsSpent > 0) nextPurchase = (*it)->level;
        }
    }

    // The map's order, skill first and level second, becomes the order of the rows returned.
    std::map<std::pair<double, int>, std::vector<const LevelResult*>> groups;
    for (const LevelResult& r : results) groups[{r.skill, r.level}].push_back(&r);
    std::vector<LevelSummary> out;
    for (const auto& [key, runs] : groups) {
        LevelSummary s;
        s.skill                           = key.first;
        s.level                           = key.second;
        // At least 1, since a group exists only once a run has been put in it; the divisions by n
        // below rely on that.
        s.runs                            = static_cast<int>(runs.size());
        // Whole sums over the group, kept apart from the summary because the rates need them
        // undivided. The offered and waits counters are the divisors for values that only some
        // runs have.
        int                        throws = 0, hits = 0, heads = 0, offeredWeapon = 0, offeredUpgrade = 0, waits = 0;
        double                     wait = 0;
        std::map<std::string, int> weapons;
        for (const LevelResult* r : runs) {
            // From here to the end of the loop several summary fields hold sums, not averages; the
            // divisions after the loop turn them into means.
            s.wins += r->won ? 1 : 0;
            s.winsWithoutRelive += r->won && r->relives == 0 ? 1 : 0;
            // A loss with health left is the clock's; one without, the zombies'.
            if (!r->won) ++(r->healthLeft > 0 ? s.timeOuts : s.deaths);
            if (r->won) s.timeLeft += r->timeLeft;  // a lost level's clock says how it was lost, not how hard
            // The longest clock of the group rather than a mean, so it stays a whole number that
            // some run really had.
            s.clock = std::max(s.clock, r->clock);
            s.healthLeft += r->healthLeft;
            throws += r->throws;
            hits += r->hits;
            heads += r->headShots;
            s.bestCombo = std::max(s.bestCombo, r->bestCombo);
            s.coinsEarned += r->coinsEarned;
            s.coinsSpent += r->coinsSpent;
            s.coinsHeld += r->coinsHeld;
            // The first pass stored an entry for every result, so this lookup finds one and does
            // not add a blank.
            const Economy& e = economy[{r->skill, r->seed, r->level}];
            s.earnedSoFar += e.earnedSoFar;
            // A run with no later purchase is left out of the mean instead of pulling it down with
            // its -1.
            if (e.purchaseWait > 0) wait += e.purchaseWait, ++waits;
            // A price of 0 means none was recorded for the run. Prices of 200, 0 and 400 average
            // to 300, not 200.
            if (r->weaponPrice > 0) s.weaponPrice += r->weaponPrice, ++offeredWeapon;
            if (r->upgradePrice > 0) s.upgradePrice += r->upgradePrice, ++offeredUpgrade;
            if (!r->weapon.empty()) ++weapons[r->weapon];
        }
        const double n         = s.runs;
        s.winRate              = s.wins / n;
        s.winRateWithoutRelive = s.winsWithoutRelive / n;
        // The share of wins that needed at least one relive: 4 wins, 3 of them without, give 0.25.
        s.reliveShare          = s.wins > 0 ? static_cast<double>(s.wins - s.winsWithoutRelive) / s.wins : 0;
        // Divided by the wins, not the runs, because only wins added to the sum. Without a win it
        // is 0, which readers must tell from a real 0 by the win count.
        s.timeLeft             = s.wins > 0 ? s.timeLeft / s.wins : 0;
        s.healthLeft /= n;
        s.throws       = throws / n;
        // Pooled over all throws, so a run with many throws weighs more: 5 hits of 10 and 27 of 30
        // give 32 / 40 = 0.8, where the mean of the two rates would be 0.7.
        s.hitRate      = throws > 0 ? static_cast<double>(hits) / throws : 0;
        s.headShotRate = hits > 0 ? static_cast<double>(heads) / hits : 0;
        s.coinsEarned /= n;
        s.coinsSpent /= n;
        s.coinsHeld /= n;
        s.earnedSoFar /= n;
        s.weaponPrice  = offeredWeapon > 0 ? s.weaponPrice / offeredWeapon : 0;
        s.upgradePrice = offeredUpgrade > 0 ? s.upgradePrice / offeredUpgrade : 0;
        // Stays -1 when no run of the group had a later purchase, since 0 would read as an
        // immediate one.
        s.purchaseWait = waits > 0 ? wait / waits : -1;
        // Picks the weapon named by the most runs. Only a strictly higher count replaces the
        // choice, so a tie goes to the name that sorts first; with no names the field stays as it
        // was.
        int most       = 0;
        for (const auto& [name, count] : weapons)
            if (count > most) {
                most     = count;
                s.weapon = name;
            }
        out.push_back(s);
    }
    return out;
}

nlohmann::json ReportJson(const std::vector<LevelResult>& results) {
    nlohmann::json runs = nlohmann::json::array(), levels = nlohmann::json::array();
    for (const LevelResult& r : results)
        runs.push_back({{"level", r.level},
                        {"skill", r.skill},
                        {"seed", r.seed},
                        {"won", r.won},
                        {"timeLeft", r.timeLeft},
                        {"clock", r.clock},
                        {"healthLeft", r.healthLeft},
                        {"throws", r.throws},
                        {"hits", r.hits},
                        {"headShots", r.headShots},
                        {"bestCombo", r.bestCombo},
                        {"relives", r.relives},
                        {"coinsEarned", r.coinsEarned},
                        {"coinsSpent", r.coinsSpent},
                        {"coinsHeld", r.coinsHeld},
                        {"weaponPrice", r.weaponPrice},
                        {"upgradePrice", r.upgradePrice},
                        {"weapon", r.weapon},
                        {"seconds", std::round(r.seconds * 1000) / 1000}});
    for (const LevelSummary& s : Summarise(results))
        levels.push_back({{"level", s.level},
                          {"skill", s.skill},
                          {"runs", s.runs},
                          {"wins", s.wins},
                          {"winRate", s.winRate},
                          {"winsWithoutRelive", s.winsWithoutRelive},
                          {"winRateWithoutRelive", s.winRateWithoutRelive},
                          {"reliveShare", s.reliveShare},
                          {"deaths", s.deaths},
                          {"timeOuts", s.timeOuts},
                          {"timeLeft", s.timeLeft},
                          {"clock", s.clock},
                          {"healthLeft", s.healthLeft},
                          {"throws", s.throws},
                          {"hitRate", s.hitRate},
                          {"headShotRate", s.headShotRate},
                          {"bestCombo", s.bestCombo},
                          {"coinsEarned", s.coinsEarned},
                          {"coinsSpent", s.coinsSpent},
                          {"earnedSoFar", s.earnedSoFar},
                          {"coinsHeld", s.coinsHeld},
                          {"weaponPrice", s.weaponPrice},
                          {"upgradePrice", s.upgradePrice},
                          {"purchaseWait", s.purchaseWait},
                          {"weapon", s.weapon}});
    return {{"levels", levels}, {"runs", runs}};
}

// Reads back only the raw runs and ignores the summaries, which can be worked out again. It is all
// or nothing: one bad run empties the list and sets the error. An empty "runs" list also returns
// nothing but leaves the error alone, so callers must look at the error, not the size.
std::vector<LevelResult> ReadResults(const nlohmann::json& report, std::string& error) {
    std::vector<LevelResult> out;
    // The key has to be checked before the bracket access, because on a constant object that
    // operator does not cope with a missing key.
    if (!report.is_object() || !report.contains("runs") || !report["runs"].is_array()) {
        error = "no \"runs\" list";
        return out;
    }
    // Counts the runs read completely, so when one throws this is its zero-based position for the
    // message.
    size_t index = 0;
    try {
        for (const nlohmann::json& run : report["runs"]) {
            LevelResult r;
            // at() throws for a missing key and get() for a value of the wrong type; both arrive
            // in the one catch below.
            r.level        = run.at("level").get<int>();
            r.skill        = run.at("skill").get<double>();
            r.seed         = run.at("seed").get<uint64_t>();
            r.won          = run.at("won").get<bool>();
            r.timeLeft     = run.at("timeLeft").get<double>();
            r.clock        = run.at("clock").get<int>();
            r.healthLeft   = run.at("healthLeft").get<int>();
            r.throws       = run.at("throws").get<int>();
            r.hits         = run.at("hits").get<int>();
            r.headShots    = run.at("headShots").get<int>();
            r.bestCombo    = run.at("bestCombo").get<int>();
            r.relives      = run.at("relives").get<int>();
            r.coinsEarned  = run.at("coinsEarned").get<int>();
            r.coinsSpent   = run.at("coinsSpent").get<int>();
            r.coinsHeld    = run.at("coinsHeld").get<int>();
            r.weaponPrice  = run.at("weaponPrice").get<int>();
            r.upgradePrice = run.at("upgradePrice").get<int>();
            r.weapon       = run.at("weapon").get<std::string>();
            r.seconds      = run.at("seconds").get<double>();
            out.push_back(r);
            ++index;
        }
    } catch (const nlohmann::json::exception& e) {
        error = "runs[" + std::to_string(index) + "]: " + e.what();
        out.clear();
    }
    return out;
}

// One row per summary, in the order given. The header and the row are two separate lists that must
// keep the same column order. The weapon is the one free text and is quoted, so a comma in a name
// does not start a new column. A wait of -1.0 means no later purchase.
std::string ReportCsv(const std::vector<LevelSummary>& summaries) {
    std::string csv =
        "level,skill,runs,wins,win_rate,win_rate_without_relive,relive_share,deaths,time_outs,time_left,clock,"
        "health_left,throws,hit_rate,head_shot_rate,best_combo,coins_earned,coins_spent,earned_so_far,coins_held,"
        "weapon_price,upgrade_price,purchase_wait,weapon\n";
    for (const LevelSummary& s : summaries)
        csv += std::to_string(s.level) + "," + Fixed(s.skill, 2) + "," + std::to_string(s.runs) + "," +
               std::to_string(s.wins) + "," + Fixed(s.winRate, 3) + "," + Fixed(s.winRateWithoutRelive, 3) + "," +
               Fixed(s.reliveShare, 3) + "," + std::to_string(s.deaths) + "," + std::to_string(s.timeOuts) + "," +
               Fixed(s.timeLeft, 1) + "," + std::to_string(s.clock) + "," + Fixed(s.healthLeft, 1) + "," +
               Fixed(s.throws, 1) + "," + Fixed(s.hitRate, 3) + "," + Fixed(s.headShotRate, 3) + "," +
               std::to_string(s.bestCombo) + "," + Fixed(s.coinsEarned, 0) + "," + Fixed(s.coinsSpent, 0) + "," +
               Fixed(s.earnedSoFar, 0) + "," + Fixed(s.coinsHeld, 0) + "," + Fixed(s.weaponPrice, 0) + "," +
               Fixed(s.upgradePrice, 0) + "," + Fixed(s.purchaseWait, 1) + ",\"" + s.weapon + "\"\n";
    return csv;
}

namespace {

// A line of a plot: values by level; a level without a value leaves a gap.
struct Series {
    // An empty label draws the line but gives it no row in the legend.
    std::string                         label;
    // Only a pointer is held, so the text must outlive the series; string literals and the colour
    // table do.
    const char*                         colour = "#444444";
    bool                                dashed = false, dots = true;
    // Must be in ascending level order, because the drawing joins only neighbours whose levels
    // differ by exactly one.
    std::vector<std::pair<int, double>> points;
};

// One chart with its own vertical scale. ReportSvg fills it by position, so the order of the
// fields matters.
struct Panel {
    std::string         title;
    double              most   = 1;  // the value at the top of the panel
    int                 digits = 0;  // of the axis labels
    std::vector<Series> series;
    // A scale of powers of ten from `least` up, for values that span them (the coins earned so far
    // beside the prices).
    bool   logScale = false;
    // Used only on the log scale, where `most` must be greater than this or the scale would divide
    // by the logarithm of 1, which is 0.
    double least    = 100;
};

// A top for the axis that divides into four round steps (1 to 8 times a power of ten).
double RoundTop(double most) {
    // A quarter of the top is what gets rounded up, so all four steps come out round. For 50 the
    // quarter is 12.5 and the unit 10; 1.5 is the first factor that reaches it, giving a top of 60
    // with steps of 15. The floor of 1 keeps the logarithm away from zero.
    const double raw  = std::max(most, 1.0) / 4;
    const double unit = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0, 8.0, 10.0})
        if (m * unit >= raw - 1e-9) return 4 * m * unit;
    // The factor 10 should already have matched; this covers a rounding slip in the logarithm.
    return 40 * unit;
}

}  // namespace

// Gathers the series first, then settles the scales, and only then draws, because every height
// depends on the final top of its panel. Rows of one skill must come in ascending level, as
// Summarise gives them. With no summaries it still returns a valid picture of three panels without
// curves.
std::string ReportSvg(const std::vector<LevelSummary>& summaries) {
    // Panels over the same level axis. Every line is drawn as separate segments: one polyline per
    // series is closed back to its first point by some renderers (ImageMagick's own among them).
    constexpr double kWidth = 960, kPanel = 230, kLeft = 70, kRight = 190, kTop = 40, kGap = 70;
    int              lastLevel = 1;
    std::map<double, std::vector<const LevelSummary*>> bySkill;
    for (const LevelSummary& s : summaries) {
        lastLevel = std::max(lastLevel, s.level);
        bySkill[s.skill].push_back(&s);
    }
    // The coins are those of the middle player: the skill of the report nearest 0.6.
    double middle = bySkill.empty() ? 0 : bySkill.begin()->first;
    // Skills 0.3, 0.5 and 0.9 choose 0.5. The value is copied from a key of the map, so the lookup
    // by it further down finds its rows exactly.
    for (const auto& [skill, rows] : bySkill)
        if (std::abs(skill - 0.6) < std::abs(middle - 0.6)) middle = skill;

    Panel  win{"Win rate against level (dashed: without the relive video)", 1, 2, {}};
    Panel  time{"Time left at a win (s) against level", 10, 0, {}};
    Panel  coins{"Coins of skill " + Fixed(middle, 2) + " at the level's start (log scale)", 1000, 0, {}, true};
    Series clockShare{"40 % of the clock", "#8a8a8a", true, false, {}};
    size_t colour = 0;
    for (const auto& [skill, rows] : bySkill) {
        // The map runs from low to high skill, so colours follow that order; a seventh skill
        // starts again at the first colour.
        const char* c = kColours[colour++ % std::size(kColours)];
        // Both lines share a colour, and the dashed one has no label, so each skill takes a single
        // legend row.
        Series      rate{"skill " + Fixed(skill, 2), c, false, true, {}}, bare{"", c, true, false, {}};
        Series      left{"skill " + Fixed(skill, 2), c, false, true, {}};
        for (const LevelSummary* s : rows) {
            rate.points.push_back({s->level, s->winRate});
            bare.points.push_back({s->level, s->winRateWithoutRelive});
            // A level without a win has a time of 0 that measures nothing, so it is left as a gap
            // instead of a drop to the axis.
            if (s->wins > 0) left.points.push_back({s->level, s->timeLeft});
            time.most = std::max(time.most, s->timeLeft);
        }
        win.series.push_back(rate);
        win.series.push_back(bare);
        time.series.push_back(left);
    }
    if (!bySkill.empty()) {
        Series earned{"earned so far", "#337ab7", false, true, {}}, held{"in hand", "#5cb85c", false, true, {}};
        Series weapon{"next weapon", "#7a4fb7", false, true, {}}, upgrade{"next upgrade", "#f0ad4e", true, true, {}};
        for (const LevelSummary* s : bySkill[middle]) {
            earned.points.push_back({s->level, s->earnedSoFar});
            held.points.push_back({s->level, s->coinsHeld});
            // A price of 0 means nothing was on offer, and on the log scale it would be drawn at
            // the bottom as if it were a price.
            if (s->weaponPrice > 0) weapon.points.push_back({s->level, s->weaponPrice});
            if (s->upgradePrice > 0) upgrade.points.push_back({s->level, s->upgradePrice});
            coins.most = std::max({coins.most, s->earnedSoFar, s->coinsHeld, s->weaponPrice, s->upgradePrice});
        }
        coins.series = {earned, held, weapon, upgrade};
    }
    // The clock line goes with the longest clock of each level.
    std::map<int, int> clocks;
    for (const LevelSummary& s : summaries) clocks[s.level] = std::max(clocks[s.level], s.clock);
    for (const auto& [level, clock] : clocks)
        if (clock > 0) {
            // A clock of 90 puts the line at 36 seconds. The top is raised with it, so the line
            // stays inside the panel even when every win was closer.
            clockShare.points.push_back({level, 0.4 * clock});
            time.most = std::max(time.most, 0.4 * clock);
        }
    time.series.push_back(clockShare);
    // Has to wait until both the wins and the clock line have raised the maximum.
    time.most  = RoundTop(time.most);
    // Rounds up to a whole power of ten so the last grid line falls on the panel's top: 4200
    // becomes 10000. Starting from 1000, it stays above the panel's least value of 100.
    coins.most = std::pow(10.0, std::ceil(std::log10(coins.most)));

    const double plotWidth = kWidth - kLeft - kRight;
    // Level 1 sits on the left edge and the last level on the right; a report that reaches only
    // level 1 is centred. With a width of 700 and 8 levels, level 4 lands at 70 + 700 * 3 / 7 =
    // 370.
    auto x = [&](int level) { return kLeft + plotWidth * (lastLevel > 1 ? (level - 1.0) / (lastLevel - 1) : 0.5); };
    const Panel*       panels[] = {&win, &time, &coins};
    const double       height   = kTop + 3 * kPanel + 2 * kGap + 50;
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\"" << height
        << "\" viewBox=\"0 0 " << kWidth << " " << height << "\" font-family=\"sans-serif\" font-size=\"13\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"#fbf7ee\"/>\n";
    double top = kTop;
    for (const Panel* p : panels) {
        // Heights are subtracted because SVG's y grows downwards. On a log scale from 100 to
        // 10000, a value of 1000 gives 1 / 2 and sits halfway up. Values under the least are
        // lifted to it, which also avoids the logarithm of 0, and the clamp holds everything
        // inside the frame.
        auto y = [&](double v) {
            const double share = p->logScale
                                     ? std::log10(std::max(v, p->least) / p->least) / std::log10(p->most / p->least)
                                     : v / p->most;
            return top + kPanel - kPanel * std::clamp(share, 0.0, 1.0);
        };
        svg << "<text x=\"" << kLeft << "\" y=\"" << top - 12 << "\" font-size=\"16\" font-weight=\"bold\">" << p->title
            << "</text>\n";
        // The log scale gets a line per power of ten, with a little slack so rounding cannot drop
        // the top one; the linear scale gets five, from 0 to the top.
        std::vector<double> ticks;
        if (p->logScale)
            for (double v = p->least; v <= p->most * 1.0001; v *= 10) ticks.push_back(v);
        else
            for (int i = 0; i <= 4; ++i) ticks.push_back(p->most * i / 4);
        for (double v : ticks) {
            svg << "<line x1=\"" << kLeft << "\" x2=\"" << kLeft + plotWidth << "\" y1=\"" << y(v) << "\" y2=\"" << y(v)
                << "\" stroke=\"#d8d0c0\"/>\n<text x=\"" << kLeft - 8 << "\" y=\"" << y(v) + 4
                << "\" text-anchor=\"end\">" << Fixed(v, p->digits) << "</text>\n";
        }
        for (int level = 1; level <= lastLevel; ++level)
            if (level == 1 || level % 4 == 0)
                svg << "<text x=\"" << x(level) << "\" y=\"" << top + kPanel + 18 << "\" text-anchor=\"middle\">"
                    << level << "</text>\n";
        svg << "<rect x=\"" << kLeft << "\" y=\"" << top << "\" width=\"" << plotWidth << "\" height=\"" << kPanel
            << "\" fill=\"none\" stroke=\"#5a4a3a\"/>\n";
        double legend = top + 14;
        for (const Series& series : p->series) {
            // Shared by the curve and its legend sample, so the two always look alike.
            const std::string stroke = std::string("stroke=\"") + series.colour + "\" stroke-width=\"" +
                                       (series.dashed ? "1.8\" stroke-dasharray=\"6 4\"" : "2.5\"") +
                                       " stroke-linecap=\"round\"";
            for (size_t i = 1; i < series.points.size(); ++i) {
                const auto [l0, v0] = series.points[i - 1];
                const auto [l1, v1] = series.points[i];
                if (l1 != l0 + 1) continue;  // a gap: nothing measured in between
                svg << "<line x1=\"" << x(l0) << "\" y1=\"" << y(v0) << "\" x2=\"" << x(l1) << "\" y2=\"" << y(v1)
                    << "\" " << stroke << "/>\n";
            }
            // Dots also keep a level visible when neither neighbour has a value and no segment
            // reaches it.
            if (series.dots)
                for (const auto& [level, v] : series.points)
                    svg << "<circle cx=\"" << x(level) << "\" cy=\"" << y(v) << "\" r=\"3\" fill=\"" << series.colour
                        << "\"/>\n";
            // Skipping before the legend position moves on leaves no empty row for an unlabelled
            // line.
            if (series.label.empty()) continue;
            svg << "<line x1=\"" << kWidth - kRight + 20 << "\" x2=\"" << kWidth - kRight + 44 << "\" y1=\"" << legend
                << "\" y2=\"" << legend << "\" " << stroke << "/>\n<text x=\"" << kWidth - kRight + 50 << "\" y=\""
                << legend + 4 << "\">" << series.label << "</text>\n";
            legend += 22;
        }
        // Moved only after the panel is finished, since the height function reads this variable by
        // reference.
        top += kPanel + kGap;
    }
    svg << "<text x=\"" << kLeft + plotWidth / 2 << "\" y=\"" << height - 12
        << "\" text-anchor=\"middle\">level</text>\n";
    svg << "</svg>\n";
    return svg.str();
}

// Returns false with the error set at the first step that fails. The folder may already exist, and
// missing parents are created.
bool WriteBalanceReport(const std::filesystem::path& dir, const std::vector<LevelResult>& results, std::string& error) {
    // Passing an error code makes the call report a failure here instead of throwing.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        error = "cannot create the report folder " + dir.string() + ": " + ec.message();
        return false;
    }
    const std::vector<LevelSummary> summaries = Summarise(results);
    // The chain stops at the first file that cannot be written: later ones are not attempted, and
    // those already written stay.
    return WriteFile(dir / "balance.json", ReportJson(results).dump(1) + "\n", error) &&
           WriteFile(dir / "balance.csv", ReportCsv(summaries), error) &&
           WriteFile(dir / "balance.svg", ReportSvg(summaries), error);
}

}  // namespace app::bot

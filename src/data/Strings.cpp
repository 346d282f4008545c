/*
 * Gives the rest of the program its displayed texts by looking keys up in per-language tables read
 * from JSON. Load lists the files and fully reads English, while another language's file is parsed
 * when SetLanguage first chooses it. Lookups go through Find, which uses English as the list of
 * known keys and as the fallback. PlaceLayoutText remembers each label it fills, so that
 * SetLanguage can later rewrite those still showing the old text. The static helpers reach the
 * tables through the current runtime and return the caller's English text when that gives nothing.
 */
#include "data/Strings.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/io/JsonCursor.h"
#include "platform/io/JsonError.h"
#include "platform/io/TextFile.h"
#include "platform/log/Debug.h"
#include "platform/time/Runtime.h"

namespace {

std::string ShownName(const std::string& code) { return "strings/" + code + ".json"; }

// One table file; a fault names the file and what is wrong.
bool ReadTable(const std::filesystem::path& file, Strings::Table& table, TableFault& fault) {
    table.code                  = file.stem().string();
    fault.file                  = ShownName(table.code);
    const engine::TextFile text = engine::TextFile::Read(file, {}, engine::MaxJsonBytes);
    if (!text.Ok()) {
        fault.message = text.error;
        return false;
    }
    nlohmann::json document;
    try {
        document = engine::ParseJson(text.text, fault.file);
    } catch (const engine::JsonError& ex) {
        fault.message = ex.what();
        return false;
    }
    // The find calls come before the is_object test because find on a JSON value that is not an
    // object just returns end().
    const auto name    = document.find("language");
    const auto strings = document.find("strings");
    if (!document.is_object() || name == document.end() || !name->is_string() || strings == document.end() ||
        !strings->is_object()) {
        fault.message = "expected { \"language\": \"<its own name>\", \"strings\": { \"<key>\": \"<text>\", ... } }";
        return false;
    }
    table.name = name->get<std::string>();
    for (const auto& [key, value] : strings->items()) {
        if (!value.is_string()) {
            fault.field   = "\"" + key + "\"";
            fault.message = "the text must be a string";
            return false;
        }
        table.texts.emplace(key, value.get<std::string>());
    }
    return true;
}

// An unreadable folder gives an empty list, since the error code overload of the iterator does not
// throw on opening.
std::vector<std::filesystem::path> TableFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code                    ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    // English first, then by code, so the settings page lists them in a fixed order.
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
        // Directory order is unspecified, hence the sort. Files de, es, en come out as en, de, es;
        // when neither or both stems are English, the stems alone decide, which keeps the ordering
        // strict as std::sort requires.
        const bool aEnglish = a.stem() == Strings::kEnglish, bEnglish = b.stem() == Strings::kEnglish;
        return aEnglish != bEnglish ? aEnglish : a.stem() < b.stem();
    });
    return files;
}

// Null when no runtime is current; the callers then fall back to their English argument.
Strings* Current() { return engine::Runtime::HasCurrent() ? engine::Runtime::Current().Service<Strings>() : nullptr; }

std::string Joined(const std::vector<std::string>& items) {
    if (items.empty()) return "none";
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : " ") + item;
    return text;
}

}  // namespace

Strings Strings::Load(const std::filesystem::path& folder, std::vector<TableFault>& faults, bool everyTable) {
    Strings         strings;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return strings;  // an assets folder without languages
    for (const auto& file : TableFiles(folder)) {
        Table table;
        table.code = file.stem().string();
        table.file = file;
        // A language not read now still enters the list with its code and path, so it can be
        // offered and chosen later, but its name and texts stay empty until then.
        if (everyTable || table.code == kEnglish) {
            TableFault fault;
            if (!ReadTable(file, table, fault)) {
                faults.push_back(std::move(fault));
                continue;
            }
            table.read = true;
        }
        strings.tables.push_back(std::move(table));
    }
    // Also reached when en.json exists but could not be read, in which case the list holds both
    // that fault and this one.
    if (!strings.TableOf(kEnglish)) faults.push_back({ShownName(kEnglish), -1, {}, "", "missing: texts stay as built"});
    return strings;
}

const Strings::Table* Strings::TableOf(std::string_view code) const {
    for (const Table& table : tables)
        if (table.code == code) return &table;
    return nullptr;
}

std::vector<std::string> Strings::Languages() const {
    std::vector<std::string> languages;
    for (const Table& table : tables) languages.push_back(table.code);
    return languages;
}

const std::string& Strings::LanguageName() const {
    // The function returns a reference, so the empty result needs an object that outlives the
    // call.
    static const std::string none;
    const Table*             table = TableOf(current);
    return table ? table->name : none;
}

// Lowercases ASCII letters by hand, so the result does not depend on the process locale. "ES-mx"
// gives "es"; "C" becomes "c", which gives "en" unless such a table exists. A match only means the
// file was listed, and SetLanguage still has to read it.
std::string Strings::LanguageForLocale(std::string_view locale) const {
    // "de_DE.UTF-8@euro" -> "de"
    const std::string language(locale.substr(0, locale.find_first_of("_-.@")));
    std::string       lower;
    for (char c : language) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return !lower.empty() && TableOf(lower) ? lower : kEnglish;
}

// The result points into a table's map, so copy the text rather than keep the pointer across a
// language change, which can erase a table.
const std::string* Strings::Find(const std::string& key) const {
    // English decides what is a key: a layout text it lacks is a number a page writes.
    const Table* english = TableOf(kEnglish);
    if (!english) return nullptr;
    const auto it = english->texts.find(key);
    if (it == english->texts.end()) return nullptr;
    if (current == kEnglish) return &it->second;
    if (const Table* chosen = TableOf(current)) {
        if (auto own = chosen->texts.find(key); own != chosen->texts.end()) return &own->second;
        // The first argument identifies the warning by language and key, so the same gap in two
        // languages is reported for each.
        engine::Debug::LogWarningOnce("strings:" + current + ":" + key, ShownName(current) + " has no text for \"" +
                                                                            key + "\"; the English text is shown");
    }
    return &it->second;
}

// The pointer leads into the live component, so it is fetched anew at each use and not stored in
// the entry.
std::string* Strings::Placed::Shown() const {
    if (engine::Text* label = text.Get()) return &label->text;
    if (engine::TextMesh* world = mesh.Get()) return &world->text;
    return nullptr;
}

bool Strings::SetLanguage(std::string_view code) {
    auto chosen = std::find_if(tables.begin(), tables.end(), [&](const Table& table) { return table.code == code; });
    if (chosen == tables.end()) return false;
    if (!chosen->read) {
        TableFault fault;
        if (!ReadTable(chosen->file, *chosen, fault)) {
            engine::Debug::LogError(fault.Text());
            // The language disappears from Languages(), and a later attempt to choose it returns
            // false at the search above without reading the file again.
            tables.erase(chosen);
            return false;
        }
        chosen->read = true;
    }
    if (code == current) return true;
    // A layout text the page has since written over is the page's: left alone.
    std::vector<std::pair<std::string*, const std::string*>> renamed;
    // This pass must run while current is still the old language, because Find supplies the text
    // the label should be showing. A label that fell back to English under "de" compares equal to
    // that same fallback, so it is still updated on a switch to "es".
    for (const Placed& entry : placed) {
        std::string*       shown  = entry.Shown();
        const std::string* before = shown ? Find(entry.key) : nullptr;
        if (before && *shown == *before) renamed.emplace_back(shown, &entry.key);
    }
    current = std::string(code);
    for (auto& [shown, key] : renamed)
        if (const std::string* after = Find(*key)) *shown = *after;
    // Kept until last: renamed holds pointers to keys inside placed, and erasing entries would
    // move or destroy them.
    std::erase_if(placed, [](const Placed& entry) { return !entry.Shown(); });
    return true;
}

void Strings::PlaceLayoutText(engine::GameObject& node, const std::string& file, const std::string& nodePath) {
    Placed       entry{node.GetComponent<engine::Text>(), node.GetComponent<engine::TextMesh>(), {}};
    std::string* shown = entry.Shown();
    if (!shown) return;
    // The key comes from the template file and node path, so every copy built from one template
    // shares one key and gets its own entry in placed.
    entry.key               = engine::Resources::LayoutId(file, nodePath);
    const std::string* text = Find(entry.key);
    if (!text) return;  // not a text the player reads (a number a page writes)
    *shown = *text;
    // Pages and pools build the same templates again and again: forget the gone ones now and then.
    if (placed.size() >= 256 && placed.size() % 256 == 0)
        std::erase_if(placed, [](const Placed& gone) { return !gone.Shown(); });
    // Only nodes with a known key get here, so placed never holds labels whose text is left to the
    // pages.
    placed.push_back(std::move(entry));
}

std::string Strings::Text(std::string_view key, std::string_view english) {
    if (const Strings* strings = Current())
        if (const std::string* text = strings->Find(std::string(key))) return *text;
    return std::string(english);
}

// The language's text is chosen first and filled afterwards, so a translation may reorder the
// arguments: "{1} of {0}" with "a", "b" gives "b of a".
std::string Strings::Format(std::string_view key, std::string_view english, std::initializer_list<std::string> args) {
    return Fill(Text(key, english), args);
}

std::string Strings::Content(std::string_view table, int id, std::string_view field, const std::string& english) {
    const std::string key = std::string(table) + "." + std::to_string(id) + "." + std::string(field);
    if (const Strings* strings = Current())
        if (const std::string* text = strings->Find(key)) return *text;
    return english;
}

// Copies the text once from left to right. Inserted arguments are not scanned again, so an
// argument that itself contains "{0}" appears literally.
std::string Strings::Fill(std::string_view text, std::initializer_list<std::string> args) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{') {
            const size_t close = text.find('}', i);
            // Accepts one or two characters between the braces: "{12}" has close - i = 3 and
            // passes, while "{}" and "{123}" are copied as they stand.
            if (close != std::string_view::npos && close > i + 1 && close - i <= 3) {
                size_t index  = 0;
                bool   digits = true;
                for (size_t j = i + 1; j < close; ++j) {
                    digits = digits && text[j] >= '0' && text[j] <= '9';
                    // For a character that is no digit this value is meaningless, but digits is
                    // then false and index goes unused.
                    index  = index * 10 + static_cast<size_t>(text[j] - '0');
                }
                if (digits && index < args.size()) {
                    out += *(args.begin() + index);
                    i = close;
                    continue;
                }
            }
        }
        out += text[i];
    }
    return out;
}

std::vector<std::string> Strings::Placeholders(std::string_view text) {
    std::vector<std::string> found;
    // Applies the same one or two digit rule as Fill. The search resumes just after the opening
    // brace, so "{{0}" still yields "{0}".
    for (size_t i = text.find('{'); i != std::string_view::npos; i = text.find('{', i + 1)) {
        const size_t close = text.find('}', i);
        if (close == std::string_view::npos) break;
        const std::string_view inside = text.substr(i + 1, close - i - 1);
        if (!inside.empty() && inside.size() <= 2 &&
            std::all_of(inside.begin(), inside.end(), [](char c) { return c >= '0' && c <= '9'; }))
            found.emplace_back(text.substr(i, close - i + 1));
    }
    return found;
}

// Files that fail to read are reported by Load and are not in the tables, so they get no key by
// key comparison. Without an English table there is nothing to compare against and only Load's
// faults return.
std::vector<TableFault> Strings::Check(const std::filesystem::path& assetsDir) {
    std::vector<TableFault> faults;
    const Strings           strings = Load(assetsDir / "strings", faults, true);
    const Table*            english = strings.TableOf(kEnglish);
    if (!english) return faults;
    for (const Table& table : strings.tables) {
        if (&table == english) continue;
        const std::string file     = ShownName(table.code);
        const std::string language = table.name + " (" + table.code + ")";
        for (const auto& [key, text] : english->texts) {
            const auto own = table.texts.find(key);
            if (own == table.texts.end()) {
                faults.push_back({file, -1, {}, "\"" + key + "\"", language + " has no text for this key"});
                continue;
            }
            // The same placeholders, in any order: a language may put the count after the noun.
            std::vector<std::string> theirs = Placeholders(own->second), ours = Placeholders(text);
            // Unsorted copies keep the order of appearance for the message, while the sorted lists
            // are compared. Repeats count: "{0} {0}" does not match "{0}".
            std::vector<std::string> shownTheirs = theirs, shownOurs = ours;
            std::sort(theirs.begin(), theirs.end());
            std::sort(ours.begin(), ours.end());
            if (theirs != ours)
                faults.push_back(
                    {file,
                     -1,
                     {},
                     "\"" + key + "\"",
                     language + " has the placeholders " + Joined(shownTheirs) + ", English has " + Joined(shownOurs)});
        }
        // The loop above finds keys the language lacks; this one finds extra keys, so together
        // they require equal key sets.
        for (const auto& [key, text] : table.texts)
            if (!english->texts.count(key))
                faults.push_back({file, -1, {}, "\"" + key + "\"", language + " has a key English does not have"});
    }
    return faults;
}

#pragma once
// The texts the player reads, one strings table per language under
// <assets>/strings/ ("en.json", "es.json", "de.json"), each
//   { "language": "Español", "strings": { "<key>": "<text>", ... } }
// English holds the texts exactly as the game gives them; every other language
// has the same keys and the same placeholders ("{0}", "{1}": counts, prices).
// tools/strings/make_english.py makes en.json from the layouts, the code and the
// content tables; run it after changing any of them.
//
// Three kinds of keys:
//  1. Layout texts, by the template and the node path below its root:
//     "UI/UIMain:startBtnObj/startBtnText". Put in when a template is built
//     (Resources' node listener) and put in again when the language changes, as
//     long as the page has not written a text of its own there since.
//  2. Texts made in code, by an explicit key with the English text at the call:
//       Tips(Strings::Text("tip.ad_not_ready", "AD not ready yet!"));
//       Strings::Format("tip.still_need", "Still need {0}", {std::to_string(n)});
//  3. Content fields, by table, row ID and field ("Prop.1004.Name"). The content
//     tables keep their English fields (the rules, the analytics and the save
//     read them); a language only overlays what is shown:
//       name->text = Strings::Content("Prop", row.ID, "Name", row.Name);
//
// A key the chosen language lacks falls back to English and is named once in
// the log. Without a runtime that provides the tables (unit tests of a single
// page), the English text at the call is what comes back.
#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/TableFault.h"
#include "platform/core/Ref.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Text.h"

namespace engine {
class GameObject;
}

class Strings {
public:
    static constexpr const char* kEnglish = "en";

    struct Table {
        std::string                        code;  // "de": the file's name
        std::string                        name;  // "Deutsch": how the settings page names it
        std::map<std::string, std::string> texts;
        std::filesystem::path              file;
        bool                               read = false;
    };

    // Finds every "<code>.json" of `folder` and reads English; `everyTable`
    // reads the others too (the validator), otherwise a language is read when
    // it is chosen (a launch reads the one it speaks). A file that cannot be
    // read is left out and named in `faults`, and so is a folder without
    // English (nothing is translated then); no folder at all is no fault (test
    // fixtures). The language is English until SetLanguage.
    static Strings Load(const std::filesystem::path& folder, std::vector<TableFault>& faults, bool everyTable = false);

    // The languages there are tables for, English first, then by code.
    std::vector<std::string> Languages() const;
    const std::string&       Language() const { return current; }
    // The current language's own name ("Deutsch").
    const std::string& LanguageName() const;
    // Switches to `code` when there is a table for it that reads (a fault is
    // logged), puts the new texts into every layout text placed so far, and
    // returns whether it switched.
    bool SetLanguage(std::string_view code);
    // The language a locale asks for ("de_DE.UTF-8", "es-MX", "C"): its language
    // part when there is a table for it, else English.
    std::string LanguageForLocale(std::string_view locale) const;

    // The text of `key` in the current language; English when the language lacks
    // it (named once in the log); null when English has no such key either.
    const std::string* Find(const std::string& key) const;

    // The Resources node listener: the layout text (a Text or a TextMesh) of a
    // node built from a template.
    void PlaceLayoutText(engine::GameObject& node, const std::string& file, const std::string& nodePath);

    // Over the current runtime's tables (see the top).
    static std::string Text(std::string_view key, std::string_view english);
    static std::string Format(std::string_view key, std::string_view english, std::initializer_list<std::string> args);
    static std::string Content(std::string_view table, int id, std::string_view field, const std::string& english);
    // "{0}" ... replaced by args[0] ...; a placeholder without an argument stays.
    static std::string Fill(std::string_view text, std::initializer_list<std::string> args);
    // The placeholders of a text in order of appearance: "{1} of {0}" -> {"{1}", "{0}"}.
    static std::vector<std::string> Placeholders(std::string_view text);

    // The checks of --validate-content on <assets>/strings: every language has
    // exactly English's keys and each text the same placeholders as English.
    static std::vector<TableFault> Check(const std::filesystem::path& assetsDir);

private:
    const Table* TableOf(std::string_view code) const;

    std::vector<Table> tables;  // English first
    std::string        current = kEnglish;
    // One of an interface Text and a world TextMesh.
    struct Placed {
        engine::Ref<engine::Text>     text;
        engine::Ref<engine::TextMesh> mesh;
        std::string                   key;

        std::string* Shown() const;  // null once its object is gone
    };
    std::vector<Placed> placed;  // layout texts put in, for a change of language
};

// The strings tables: what --validate-content refuses (each fault named by file,
// key and language), the fallback to English, the locale rule, and the shipped
// tables passing.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>

#include <unistd.h>
#include <nlohmann/json.hpp>

#include "ContentFixture.h"
#include "data/ContentValidator.h"
#include "data/Strings.h"
#include "platform/log/Debug.h"

namespace {

using nlohmann::json;

// English and German with two keys each, one with a count.
json English() {
    // In a nested initializer list, nlohmann makes an object when each element is a pair that
    // starts with a string. That is why these braces give objects and not arrays.
    return {{"language", "English"},
            {"strings", {{"UI/UIShop:Panel/Title", "SHOP"}, {"tip.still_need", "Still need {0}"}}}};
}
// It has the same keys and the same placeholders as the English table, so the pair is without
// fault until a test breaks one of them.
json German() {
    return {{"language", "Deutsch"},
            {"strings", {{"UI/UIShop:Panel/Title", "LADEN"}, {"tip.still_need", "Es fehlen {0}"}}}};
}

// A temporary folder with a "strings" subfolder, removed again when the object goes out of scope.
class StringsFolder {
public:
    StringsFolder() {
        // The process id keeps test processes running side by side apart, and the counter keeps
        // folders within one process apart.
        static std::atomic<int> counter{0};
        root = std::filesystem::temp_directory_path() /
               ("uv_strings_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(root / "strings");
    }
    // Uses the overload that takes an error code, because a failed removal must not throw out of a
    // destructor.
    ~StringsFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    // The stream is a temporary, so it is flushed and closed at the end of the statement and the
    // table is complete on disk before a check reads it.
    void Write(const std::string& code, const json& table) const {
        std::ofstream(root / "strings" / (code + ".json"), std::ios::binary) << table.dump(1);
    }
    std::filesystem::path root;
};

// Returns the fault texts in the order they were reported, so the comparisons below depend on
// order as well as on wording. Strings::Check takes the folder above "strings", while
// Strings::Load takes the "strings" folder itself.
std::vector<std::string> Check(const StringsFolder& folder) {
    std::vector<std::string> lines;
    for (const TableFault& fault : Strings::Check(folder.root)) lines.push_back(fault.Text());
    return lines;
}

TEST(StringsCheckTest, NamesEachFaultByFileKeyAndLanguage) {
    // Each case changes one thing in a valid German table and lists the whole expected result. An
    // extra fault fails the case just as a missing one does, and the unchanged table must give
    // none.
    const struct {
        const char*                name;
        std::function<void(json&)> breakIt;  // the German table
        std::vector<std::string>   faults;
    } cases[] = {
        {"complete", [](json&) {}, {}},
        {"missing key",
         [](json& de) { de["strings"].erase("UI/UIShop:Panel/Title"); },
         {"strings/de.json: field \"UI/UIShop:Panel/Title\": Deutsch (de) has no text for this key"}},
        {"lost placeholder",
         [](json& de) { de["strings"]["tip.still_need"] = "Es fehlen Münzen"; },
         {"strings/de.json: field \"tip.still_need\": Deutsch (de) has the placeholders none, English has {0}"}},
        {"wrong placeholder",
         [](json& de) { de["strings"]["tip.still_need"] = "Es fehlen {1}"; },
         {"strings/de.json: field \"tip.still_need\": Deutsch (de) has the placeholders {1}, English has {0}"}},
        {"placeholder twice",
         [](json& de) { de["strings"]["tip.still_need"] = "{0}: es fehlen {0}"; },
         {"strings/de.json: field \"tip.still_need\": Deutsch (de) has the placeholders {0} {0}, English has {0}"}},
        {"key English lacks",
         [](json& de) { de["strings"]["tip.gone"] = "Weg"; },
         {"strings/de.json: field \"tip.gone\": Deutsch (de) has a key English does not have"}},
        {"not a text",
         [](json& de) { de["strings"]["tip.still_need"] = 3; },
         {"strings/de.json: field \"tip.still_need\": the text must be a string"}},
        {"no language name",
         [](json& de) { de.erase("language"); },
         {"strings/de.json: expected { \"language\": \"<its own name>\", \"strings\": { \"<key>\": \"<text>\", ... } "
          "}"}},
    };
    // Folder and table are made anew in every round, so one case's damage cannot reach the next.
    for (const auto& c : cases) {
        StringsFolder folder;
        folder.Write("en", English());
        json de = German();
        c.breakIt(de);
        folder.Write("de", de);
        EXPECT_EQ(Check(folder), c.faults) << c.name;
    }
}

TEST(StringsCheckTest, AFolderWithoutEnglishIsAFault) {
    StringsFolder folder;
    folder.Write("de", German());
    EXPECT_EQ(Check(folder), std::vector<std::string>{"strings/en.json: missing: texts stay as built"});
}

// The strings folder lies directly under the content root, where the validator looks for it. The
// comparison is with the full list, so the fixture's own tables must add no fault.
TEST(StringsCheckTest, TheValidatorRefusesABrokenTableBesideTheContent) {
    ContentFixture content;
    content.Write();
    std::filesystem::create_directories(content.Root() / "strings");
    std::ofstream(content.Root() / "strings" / "en.json") << English().dump();
    json de = German();
    de["strings"].erase("tip.still_need");
    std::ofstream(content.Root() / "strings" / "de.json") << de.dump();
    std::vector<std::string> lines;
    for (const TableFault& fault : ContentValidator(content.Root(), 2).Run()) lines.push_back(fault.Text());
    EXPECT_EQ(lines, std::vector<std::string>{"strings/de.json: field \"tip.still_need\": Deutsch (de) has no text "
                                              "for this key"});
}

TEST(StringsCheckTest, TheShippedTablesAreComplete) {
    std::vector<std::string> lines;
    for (const TableFault& fault : Strings::Check(UV_SOURCE_ASSETS)) lines.push_back(fault.Text());
    EXPECT_EQ(lines, std::vector<std::string>{});
    std::vector<TableFault> faults;
    Strings                 shipped = Strings::Load(std::filesystem::path(UV_SOURCE_ASSETS) / "strings", faults);
    // English comes first, although "de" sorts before it, and it is the language in use until
    // SetLanguage succeeds.
    EXPECT_EQ(shipped.Languages(), (std::vector<std::string>{"en", "de", "es"}));
    EXPECT_EQ(shipped.LanguageName(), "English");
    ASSERT_TRUE(shipped.SetLanguage("es"));
    EXPECT_EQ(shipped.LanguageName(), "Español");
}

// The German table lacks one of the two keys. Loading accepts that, and the gap shows only when
// the key is looked up.
TEST(StringsTest, AKeyTheLanguageLacksFallsBackToEnglishNamedOnce) {
    StringsFolder folder;
    folder.Write("en", English());
    json de = German();
    de["strings"].erase("UI/UIShop:Panel/Title");
    folder.Write("de", de);
    std::vector<TableFault> faults;
    Strings                 strings = Strings::Load(folder.root / "strings", faults);
    ASSERT_TRUE(faults.empty());
    ASSERT_TRUE(strings.SetLanguage("de"));

    // Clears the memory of subjects already named, so that an earlier warning about the same key
    // cannot swallow the one counted here.
    engine::Debug::ForgetSubjectsNamed();
    engine::Debug::Capture log;
    ASSERT_NE(strings.Find("tip.still_need"), nullptr);
    EXPECT_EQ(*strings.Find("tip.still_need"), "Es fehlen {0}");
    // Each round looks the missing key up twice, so six lookups must together give a single
    // warning.
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(strings.Find("UI/UIShop:Panel/Title"), nullptr);
        EXPECT_EQ(*strings.Find("UI/UIShop:Panel/Title"), "SHOP");
    }
    size_t named = 0;
    for (const engine::LogLine& line : log.Lines())
        named += line.level == engine::LogLevel::Warning &&
                 line.text == "strings/de.json has no text for \"UI/UIShop:Panel/Title\"; the English text is shown";
    EXPECT_EQ(named, 1u);
    // The total is one as well, so the lookup of the key that German does have logged nothing.
    EXPECT_EQ(log.Lines().size(), 1u);
    // Not a key at all: nothing to show and nothing to say.
    EXPECT_EQ(strings.Find("UI/UIShop:Panel/Coins"), nullptr);
    // A language without a table is refused, and the one chosen before stays in use.
    EXPECT_FALSE(strings.SetLanguage("fr"));
    EXPECT_EQ(strings.Language(), "de");
}

// The language is the part before the region or encoding, compared without regard to case: "DE-ch"
// gives "de". It must match as a whole, so "deu" does not, and whatever has no table gives "en".
TEST(StringsTest, TheLocaleNamesTheLanguageWhenThereIsATable) {
    StringsFolder folder;
    folder.Write("en", English());
    folder.Write("de", German());
    std::vector<TableFault> faults;
    const Strings           strings = Strings::Load(folder.root / "strings", faults);
    const struct {
        const char* locale;
        const char* language;
    } cases[] = {{"de_DE.UTF-8", "de"}, {"de_AT", "de"}, {"DE-ch", "de"}, {"de", "de"},    {"fr_FR.UTF-8", "en"},
                 {"C", "en"},           {"POSIX", "en"}, {"", "en"},      {"en_GB", "en"}, {"deu", "en"}};
    for (const auto& c : cases) EXPECT_EQ(strings.LanguageForLocale(c.locale), c.language) << c.locale;
}

// The number in the braces is the index of the argument, not its place in the text: {1} takes "7"
// and {0} takes "3".
TEST(StringsTest, PlaceholdersAreFilledInAnyOrder) {
    EXPECT_EQ(Strings::Fill("{1} von {0}", {"3", "7"}), "7 von 3");
    EXPECT_EQ(Strings::Fill("Still need {0}", {"120"}), "Still need 120");
    // A brace that is no placeholder, and one without an argument, stay as written.
    EXPECT_EQ(Strings::Fill("{x} {2} {0}", {"a"}), "{x} {2} a");
    // Without a runtime's tables the English text at the call is the text.
    EXPECT_EQ(Strings::Format("tip.still_need", "Still need {0}", {"5"}), "Still need 5");
    // With no table to ask, the name passed in as the last argument is the answer.
    EXPECT_EQ(Strings::Content("Prop", 1001, "Name", "Syringe"), "Syringe");
}

}  // namespace

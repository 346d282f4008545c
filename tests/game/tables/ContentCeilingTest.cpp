// Every numeric field the game reads has a largest value a designer means: one
// value past it in each field is refused, by the validator as by the loaders,
// with the field's file, row and name.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "ContentFixture.h"
#include "data/ContentRules.h"
#include "data/ContentValidator.h"

namespace {

using nlohmann::json;

// The fixture's row 0 value of a ceiling's field ("Monster[].WaitTime" is wave 0's).
json& FieldOf(std::map<std::string, json>& files, const ContentRules::Ceiling& ceiling) {
    const std::string file  = std::string(ceiling.file).substr(5);  // "data/Level.json" -> "Level.json"
    const std::string table = file.substr(0, file.size() - 5);
    json&             row   = files[file][table][0];
    std::string       field = ceiling.field;
    const size_t      dot   = field.find('.');
    const size_t      open  = field.find('[');
    if (open == std::string::npos) return row[field];
    json& list = row[field.substr(0, open)][0];
    return dot == std::string::npos ? list : list[field.substr(dot + 1)];
}

TEST(ContentCeilingTest, AValuePastEachFieldsCeilingIsRefusedByFileRowAndField) {
    ASSERT_FALSE(ContentRules::Ceilings().empty());
    for (const ContentRules::Ceiling& ceiling : ContentRules::Ceilings()) {
        SCOPED_TRACE(std::string(ceiling.file) + " " + ceiling.field);
        ContentFixture content;
        json&          value = FieldOf(content.files, ceiling);
        ASSERT_FALSE(value.is_null()) << "the fixture has the field";
        const double past = std::min(ceiling.most * 2 + 1, 2000000000.0);
        if (value.is_number_integer())
            value = static_cast<long long>(past);
        else
            value = past;
        content.Write();
        std::vector<std::string> lines;
        for (const TableFault& fault : ContentValidator(content.Root(), 2).Run()) lines.push_back(fault.Text());
        std::string field = ceiling.field;
        if (const size_t at = field.find("[]"); at != std::string::npos) field.replace(at, 2, "[0]");
        const std::string wanted = std::string(ceiling.file) + ": row 0";
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.rfind(wanted, 0) == 0 && line.find("field " + field + ": is ") != std::string::npos &&
                   line.find("above the largest value meant") != std::string::npos;
        })) << (lines.empty() ? "no fault" : lines[0]);
    }
}

// The values of the shipped game sit well inside: a pack price of 1e20 does not.
TEST(ContentCeilingTest, AHugePackPriceIsRefused) {
    ContentFixture content;
    content.files["Recharge.json"]["Recharge"][0]["Price"] = 1e20;
    content.Write();
    std::vector<std::string> lines;
    for (const TableFault& fault : ContentValidator(content.Root(), 2).Run()) lines.push_back(fault.Text());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("data/Recharge.json: row 0"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("field Price: is 1e+20"), std::string::npos) << lines[0];
}

}  // namespace

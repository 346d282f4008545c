// The save's list text: splitting, matching, replacing and the number forms.
#include "data/RecordList.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Records = std::vector<std::string>;

TEST(RecordListTest, SplitAndJoinRoundTrip) {
    // Empty text means no records at all, so "" gives an empty list, while "a,,b" still gives
    // three records.
    const std::pair<std::string, Records> cases[] = {
        {"", {}},
        {"1:true:0", {"1:true:0"}},
        {"1:true:1,2:false:0", {"1:true:1", "2:false:0"}},
        {"a,,b", {"a", "", "b"}},  // an empty record is kept where it was
    };
    for (const auto& [text, records] : cases) {
        EXPECT_EQ(RecordList::Split(text), records) << text;
        EXPECT_EQ(RecordList::Join(records), text);
    }
    EXPECT_EQ(RecordList::Fields("2:true:1:0"), (Records{"2", "true", "1", "0"}));
}

TEST(RecordListTest, FirstFieldMatchesExactlyAndContainmentAnywhere) {
    EXPECT_TRUE(RecordList::MatchesFirstField("12:true:0", 12));
    // 1 is only the start of the field "12", so a prefix comparison would wrongly pass here.
    EXPECT_FALSE(RecordList::MatchesFirstField("12:true:0", 1));
    // The 12 sits in the third field; only the leading one counts for this match.
    EXPECT_FALSE(RecordList::MatchesFirstField("2:true:12", 12));
    EXPECT_TRUE(RecordList::MatchesFirstField("7", 7));
    EXPECT_TRUE(RecordList::Contains("0:false:1002", 1002));
    EXPECT_FALSE(RecordList::Contains("1001:true", 1002));
}

TEST(RecordListTest, ReplaceAllReplacesEveryOccurrence) {
    // The replacement may be longer than the match and bring its own colon, so this record grows
    // from three fields to five.
    EXPECT_EQ(RecordList::ReplaceAll("1:false:false", "false", "true:2"), "1:true:2:true:2");
    EXPECT_EQ(RecordList::ReplaceAll("1:true", "false", "x"), "1:true");
    // Matches are taken left to right without overlap: the first two letters become "b" and the
    // single "a" left over stays, giving "ba" rather than "ab".
    EXPECT_EQ(RecordList::ReplaceAll("aaa", "aa", "b"), "ba");
}

TEST(RecordListTest, NumbersMustFillTheWholeField) {
    EXPECT_EQ(RecordList::ParseInt("42"), 42);
    EXPECT_EQ(RecordList::ParseInt("-1"), -1);
    // std::stoi would accept "4x", " 4" and "+4", so it can't stand in for this parser. The last
    // entry exceeds a 32-bit int and must give nullopt, not a clamped value.
    for (const char* bad : {"", "4x", " 4", "+4", "1.5", "99999999999"})
        EXPECT_EQ(RecordList::ParseInt(bad), std::nullopt) << '"' << bad << '"';
    EXPECT_EQ(RecordList::ParseFloat("2.5"), 2.5f);
    EXPECT_EQ(RecordList::ParseFloat("3"), 3.0f);
    for (const char* bad : {"", "2.5.1", "x", "1,5"})
        EXPECT_EQ(RecordList::ParseFloat(bad), std::nullopt) << '"' << bad << '"';
}

TEST(RecordListTest, FloatsAreWrittenInTheShortestFormThatReadsBack) {
    // 0.1f has no exact binary value, yet "0.1" is enough to get the same float back, which is why
    // exact equality holds below.
    const std::pair<float, std::string> cases[] = {
        {3.0f, "3"}, {2.5f, "2.5"}, {0.1f, "0.1"}, {0.0f, "0"}, {-1.25f, "-1.25"}, {123456.0f, "123456"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(RecordList::FormatFloat(value), text);
        EXPECT_EQ(RecordList::ParseFloat(text), value);
    }
}

}  // namespace

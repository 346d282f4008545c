/*
 * Converts between the save's list text and its records, fields and numbers. Split and Fields
 * share one splitter, and Join reverses Split. All functions work on their arguments alone and
 * hold no state.
 */
#include "data/RecordList.h"

#include <charconv>
#include <system_error>

namespace {

// Keeps empty parts: "1::2" split at ':' gives "1", "" and "2", and an empty text gives one empty
// part.
std::vector<std::string> SplitAt(std::string_view text, char separator) {
    std::vector<std::string> parts;
    size_t                   begin = 0;
    for (;;) {
        size_t end = text.find(separator, begin);
        if (end == std::string_view::npos) {
            parts.emplace_back(text.substr(begin));
            return parts;
        }
        parts.emplace_back(text.substr(begin, end - begin));
        // After a trailing separator begin equals the text's size, which substr accepts, so the
        // last part is empty.
        begin = end + 1;
    }
}

}  // namespace

std::vector<std::string> RecordList::Split(std::string_view text) {
    // Without this test SplitAt would return one empty record instead of none.
    if (text.empty()) return {};
    return SplitAt(text, ',');
}

std::string RecordList::Join(const std::vector<std::string>& records) {
    std::string text;
    for (size_t i = 0; i < records.size(); ++i) {
        if (i > 0) text += ',';
        text += records[i];
    }
    return text;
}

std::vector<std::string> RecordList::Fields(std::string_view record) { return SplitAt(record, ':'); }

bool RecordList::MatchesFirstField(std::string_view record, int key) {
    // Without a ':' the whole record is compared. Key 1 does not match "10:true", because "10"
    // differs from "1".
    return record.substr(0, record.find(':')) == std::to_string(key);
}

bool RecordList::Contains(std::string_view record, int key) { return Contains(record, std::to_string(key)); }

std::string RecordList::ReplaceAll(std::string_view text, std::string_view word, std::string_view replacement) {
    std::string result;
    size_t      begin = 0;
    // An empty word would be found at the same place for ever, so it leaves the text unchanged.
    // The search resumes behind each match in the source text, so a replacement containing the
    // word is not replaced again.
    for (size_t at = text.find(word); !word.empty() && at != std::string_view::npos; at = text.find(word, begin)) {
        result.append(text.substr(begin, at - begin));
        result.append(replacement);
        begin = at + word.size();
    }
    result.append(text.substr(begin));
    return result;
}

std::optional<int> RecordList::ParseInt(std::string_view field) {
    if (field.empty()) return std::nullopt;
    int         value  = 0;
    const char* end    = field.data() + field.size();
    auto [stop, error] = std::from_chars(field.data(), end, value);
    // Rejects an out-of-range number and leftover characters: "12a" stops at 'a', short of end.
    // "-5" is read, while "+5" and " 5" are not.
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

std::optional<float> RecordList::ParseFloat(std::string_view field) {
    if (field.empty()) return std::nullopt;
    float       value  = 0;
    const char* end    = field.data() + field.size();
    auto [stop, error] = std::from_chars(field.data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

std::string RecordList::FormatFloat(float value) {
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    (void)error;  // 32 characters hold any float
    // to_chars writes no terminating zero, so the string is built from the two pointers.
    return std::string(text, end);
}

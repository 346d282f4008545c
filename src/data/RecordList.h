#pragma once
// The text form of the save's per-item lists: records joined by "," (no spaces,
// no trailing comma), each record's fields joined by ":".
//
//   std::vector<std::string> records = RecordList::Split("1:true:1,2:false:0");
//   RecordList::Fields(records[1]);                       // {"2", "false", "0"}
//   RecordList::MatchesFirstField(records[1], 2);          // true
//   RecordList::Contains("1002:false", 1002);              // true: anywhere in the record
//   RecordList::Join(records);                             // "1:true:1,2:false:0"
//
// An empty text is a list of no records, so appending to it adds no leading
// comma. Numbers are plain decimals; floats are written in the shortest form that
// reads back the same ("3", "2.5").
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class RecordList {
public:
    RecordList() = delete;

    static std::vector<std::string> Split(std::string_view text);
    static std::string              Join(const std::vector<std::string>& records);
    static std::vector<std::string> Fields(std::string_view record);

    // The first field is exactly the decimal text of `key`.
    static bool MatchesFirstField(std::string_view record, int key);
    // The decimal text of `key` occurs anywhere in the record. Table IDs all have
    // the same number of digits and the other fields hold small numbers, so only
    // the record of that ID matches.
    static bool Contains(std::string_view record, int key);
    static bool Contains(std::string_view record, std::string_view word) {
        return record.find(word) != std::string_view::npos;
    }

    // Every occurrence of `word` replaced.
    static std::string ReplaceAll(std::string_view text, std::string_view word, std::string_view replacement);

    // The whole field as a decimal int or float; nothing when it is not one.
    static std::optional<int>   ParseInt(std::string_view field);
    static std::optional<float> ParseFloat(std::string_view field);
    static std::string          FormatFloat(float value);
};

// The save's record lists ("1:true:0,2:false:0"): every reader of the grammar.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/RecordList.h"

// Runs each record through the matching, replacing and field-parsing functions, then joins the
// split list again. The results are dropped, since only crashes and sanitizer reports matter.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const std::string& record : RecordList::Split(text)) {
        (void)RecordList::MatchesFirstField(record, 1001);
        (void)RecordList::Contains(record, 1002);
        (void)RecordList::Contains(record, "true");
        (void)RecordList::ReplaceAll(record, "false", "true:1");
        for (const std::string& field : RecordList::Fields(record)) {
            (void)RecordList::ParseInt(field);
            // A field that parses as a float is formatted back, so FormatFloat sees the values
            // that ParseFloat can produce.
            if (auto value = RecordList::ParseFloat(field)) (void)RecordList::FormatFloat(*value);
        }
    }
    (void)RecordList::Join(RecordList::Split(text));
    return 0;
}

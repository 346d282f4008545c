// The command line: the input split at NUL bytes into arguments.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first argument takes the program name's place, so the input only supplies what follows
    // it.
    std::vector<std::string> arguments{"undead-volley"};
    std::string              current;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            arguments.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    // The tail after the last NUL counts even when empty: "a", NUL, "b" gives two arguments, and
    // an empty input gives one empty argument.
    arguments.push_back(current);
    (void)app::ParseCommandLine(arguments);
    return 0;
}

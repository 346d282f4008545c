#pragma once
// A fault in a JSON file: which file, where in it, and what is wrong. what() reads
//   "Level.json: [3].Monster[1].ID: expected an integer, found a string"
//   "Level.json: parse error at line 4, column 17: syntax error while parsing ..."
#include <stdexcept>
#include <string>

namespace engine {

class JsonError : public std::runtime_error {
public:
    JsonError(std::string file, std::string path, std::string message, int line = 0, int column = 0);

    std::string file;
    std::string path;     // "[3].Monster[1].ID"; empty for the whole document
    std::string message;  // without file and path
    int         line;     // of a parse error, counted from 1; 0 otherwise
    int         column;   // in characters (not bytes), counted from 1; 0 otherwise
};

}  // namespace engine

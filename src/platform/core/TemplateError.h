#pragma once
// The error of a broken template, layout or scene description: the text names the
// file and the node path ("templates/Zombie/2001.json: Zombie/Head: ...").
#include <stdexcept>

namespace engine {

class TemplateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine

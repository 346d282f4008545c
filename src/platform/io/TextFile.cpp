#include "platform/io/TextFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

namespace engine {

TextFile TextFile::Read(const std::filesystem::path& path, const std::string& shownName) {
    const std::string name = shownName.empty() ? path.string() : shownName;
    TextFile          file;
    std::error_code   statusError;
    if (std::filesystem::is_directory(path, statusError)) {
        file.error = "cannot read " + name + ": it is a folder, not a file";
        return file;
    }
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> in(std::fopen(path.c_str(), "rb"));
    if (!in) {
        file.error = "cannot read " + name + ": " + std::strerror(errno);
        return file;
    }
    char buffer[16384];
    for (;;) {
        size_t n = std::fread(buffer, 1, sizeof buffer, in.get());
        file.text.append(buffer, n);
        if (n < sizeof buffer) break;
    }
    if (std::ferror(in.get())) {
        file.error = "cannot read " + name + ": " + std::strerror(errno);
        file.text.clear();
        return file;
    }
    if (file.text.starts_with("\xEF\xBB\xBF")) file.text.erase(0, 3);
    return file;
}

}  // namespace engine

// Undead Volley: the desktop and headless entry point.
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameHost.h"

int main(int argc, char** argv) {
    // Skips argv[0], the program name.
    std::vector<std::string> arguments(argv + 1, argv + argc);
    app::ParseResult         parsed = app::ParseCommandLine(arguments);
    // An error wins over a help request: usage goes to stderr with exit code 2, while requested
    // help goes to stdout with 0.
    if (!parsed.ok()) {
        std::cerr << "error: " << parsed.error << '\n' << app::Usage();
        return 2;
    }
    if (parsed.options.help) {
        std::cout << app::Usage();
        return 0;
    }
    app::GameHost host(parsed.options);
    return host.Run();
}

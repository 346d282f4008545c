// Undead Volley: the desktop and headless entry point.
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/DevActions.h"
#include "app/GameHost.h"

// The version the package carries: the project's version in CMake.
#ifndef UV_VERSION
#define UV_VERSION "unknown"
#endif

// Turns the arguments into options, then either prints one answer or runs the game and returns
// what Run gives. A parse error goes to the error stream with exit code 2. Help comes before
// version and version before the manual page when several are set, and each returns 0 before a
// GameHost is built.
int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    app::ParseResult         parsed = app::ParseCommandLine(arguments);
    if (!parsed.ok()) {
        std::cerr << "error: " << parsed.error << "\n(undead-volley --help lists the flags)\n";
        return 2;
    }
    if (parsed.options.help) {
        std::cout << app::HelpText(UV_VERSION, app::kDevActions);
        return 0;
    }
    if (parsed.options.version) {
        std::cout << "undead-volley " << UV_VERSION << '\n';
        return 0;
    }
    if (parsed.options.manpage) {
        std::cout << app::ManualPage(UV_VERSION, app::kDevActions);
        return 0;
    }
    app::GameHost host(parsed.options);
    return host.Run();
}

// The program with the web back end's wait for a request cut short, for the
// tests of what a wait that times out does. The transport handle made here
// lives for the whole run; the back end's own handle shares its object and so
// its wait limit (WebUiTransport).
//
//   kitwright_short_wait MILLISECONDS [program arguments...]

#include "common/WebUiTransport.h"
#include "installer/startup/Startup.h"

#include <chrono>
#include <cstdlib>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: kitwright_short_wait MILLISECONDS [program arguments...]\n";
        return 64;
    }
    const std::chrono::milliseconds limit(std::atol(argv[1]));
    const WebUiTransport shortWait(WebUiTransport::Mode::server, WebUiTransport::defaultSocketPath, limit);
    // The program sees its own command line: its path, then its arguments.
    argv[1] = argv[0];
    const int code = runInstaller([argc, argv] { startInstaller(argc - 1, argv + 1); });
    std::cout.flush();
    return code;
}

// The program with its waits cut short, for the tests that run it whole: each
// second a download counts down before its next attempt lasts a millisecond
// (the countdown, its texts and the attempts stay as they are), and, when
// MILLISECONDS is given as a number, the web back end's wait for a request
// ends after that long ("-": the program's own limit). The transport handle
// made here lives for the whole run; the back end's own handle shares its
// object and so its wait limit (WebUiTransport).
//
//   kitwright_short_wait MILLISECONDS|- [program arguments...]

#include "common/WebUiTransport.h"
#include "installer/downloads/DownloadSeam.h"
#include "installer/startup/Startup.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <thread>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: kitwright_short_wait MILLISECONDS|- [program arguments...]\n";
        return 64;
    }
    std::unique_ptr<WebUiTransport> shortWait;
    if (std::strcmp(argv[1], "-") != 0)
        shortWait = std::make_unique<WebUiTransport>(WebUiTransport::Mode::server, WebUiTransport::defaultSocketPath,
                                                     std::chrono::milliseconds(std::atol(argv[1])));
    DownloadSeam quick = DownloadSeam::current();
    quick.sleep = [](std::chrono::seconds) { std::this_thread::sleep_for(std::chrono::milliseconds(1)); };
    const DownloadSeam::Override quickRetries(quick);
    // The program sees its own command line: its path, then its arguments.
    argv[1] = argv[0];
    const int code = runInstaller([argc, argv] { startInstaller(argc - 1, argv + 1); });
    std::cout.flush();
    return code;
}

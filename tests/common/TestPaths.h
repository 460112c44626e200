#pragma once
// Where a test program finds the clone, its build, the test data and the
// programs it runs. The answers are compiled into each test program from a
// source file the build generates (cmake/TestPaths.cmake), so that no test
// object depends on where the clone lives and a new clone reuses the compiler
// cache. A program defines only the programs it runs.
#include <string>

namespace testpaths {
std::string sourceDirectory();     // the clone's root
std::string binaryDirectory();     // the build directory's root
std::string testDataDirectory();   // tests/data in the clone
std::string kitwrightProgram();    // the built kitwright
std::string recordingProgram();    // kitwright carrying the recording error-report tool
std::string wizardPromptHost();    // the one-prompt host of the terminal tests
std::string shortWaitProgram();    // kitwright with its waits cut short (kitwright_short_wait.cpp)
std::string errorReportTool();     // the built error-report tool (resources/send-error-report)
std::string libcurlStandIns();     // the tests' stand-ins for other systems' libcurl (cmake/Libcurl.cmake)
std::string libcurlAsOlder();      // the libcurl answering as older releases (tests/installer/downloads)
std::string reportToolOverHttp();  // the error-report tool posting to http://127.0.0.1:<reportToolPort>/report
std::string reportToolOverHttps(); // the same over https
std::string reportToolPort();      // the port the two post to, on a network of the test's own
std::string testHostProgram();     // the server host the webserver or web UI tests run
std::string cgiProgram();          // a compiled CGI program (tests/webserver/cgi_program.cpp)
std::string fakeBackendProgram();  // the stand-in back end of the front-end tests
std::string prototypeScript();     // the prototype.js the web UI serves
}  // namespace testpaths

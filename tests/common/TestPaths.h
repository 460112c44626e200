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
std::string shortWaitProgram();    // kitwright with the web back end's wait cut short
std::string testHostProgram();     // the server host the webserver or web UI tests run
std::string fakeBackendProgram();  // the stand-in back end of the front-end tests
std::string prototypeScript();     // the prototype.js the web UI serves
}  // namespace testpaths

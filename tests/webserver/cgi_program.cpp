// A compiled CGI program for the tests: it answers with the name it was
// started by and the directory it runs in, which is all a program that finds
// the files beside it needs.

#include <unistd.h>

#include <climits>
#include <cstdio>

int main(int, char** argv)
{
    char dir[PATH_MAX];
    if (getcwd(dir, sizeof dir) == nullptr) return 1;
    std::printf("Content-Type: text/plain\r\n\r\n%s\n%s\n", argv[0], dir);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

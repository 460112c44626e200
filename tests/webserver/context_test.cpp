// Start-up options of the server, through the test host's argument vector.

#include "tests/common/TempDir.h"
#include "tests/common/TestFiles.h"
#include "tests/webserver/ServerContext.h"
#include "tests/webserver/TestHost.h"
#include "webserver/kwhttpd_internal.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <memory>
#include <regex>

using namespace webserver_test;

namespace {

// The threads of a process.
int threadCount(pid_t pid)
{
    int count = 0;
    // Each thread of a Linux process has one entry under /proc/<pid>/task, so counting the entries
    // there gives the process's thread count.
    DIR* tasks = opendir(("/proc/" + std::to_string(pid) + "/task").c_str());
    // -1 is returned when the directory cannot be opened, for example once the process has exited,
    // so a later comparison fails rather than reading a closed handle.
    if (tasks == nullptr) return -1;
    // readdir returns null at the end of the listing; the leading-dot test skips "." and "..",
    // while task entries are numeric thread ids.
    while (const dirent* entry = readdir(tasks))
        if (entry->d_name[0] != '.') ++count;
    closedir(tasks);
    return count;
}

} // namespace

TEST(Context, Version)
{
    EXPECT_STREQ("1.41", kwhttpd_version());
}

TEST(Context, FatalStartUps)
{
    TempDir dir;
    // A comment line and a blank line come before the bad option, so the reported name shows that
    // both are skipped rather than parsed.
    writeFile(dir.path() + "/bogus.conf", "# comment\n\nbogus_option 1\n");
    // An option name with no value on its line; only the prefix is checked because the file path
    // follows it in the message.
    writeFile(dir.path() + "/short.conf", "ports\n");
    const struct {
        const char* name;
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {"missing value", {"-ports"}, "usage: "},
        {"two trailing elements", {"-ports", "0", "a.conf", "b.conf"}, "usage: "},
        {"unknown option", {"-bogus", "1"}, "no such option: [bogus]\n"},
        {"bad mask", {"-ports", "0", "-acl", "+10.0.0.0/33"}, "bad subnet mask: 33 [+10.0.0.0/33]\n"},
        {"bad flag", {"-ports", "0", "-acl", "*10.0.0.0/8"}, "flag must be + or -: [*10.0.0.0/8]\n"},
        {"bad address", {"-ports", "0", "-acl", "+10.0.300.0"}, "bad ip address: [+10.0.300.0]\n"},
        {"not a subnet", {"-ports", "0", "-acl", "+10.0"}, "[+10.0]: subnet must be [+|-]x.x.x.x[/x]\n"},
        {"TLS port without certificate", {"-ports", "0s"}, "cannot add SSL socket, please specify certificate file\n"},
        // A port item is a number, with the TLS mark at most: anything else
        // would open a listener where none was asked for.
        {"address before the port", {"-ports", "127.0.0.1:0"}, "bad port: [127.0.0.1:0]\n"},
        {"letters after the port", {"-ports", "0,0x"}, "bad port: [0x]\n"},
        {"two TLS marks", {"-ports", "0ss"}, "bad port: [0ss]\n"},
        {"TLS mark alone", {"-ports", "0 s"}, "bad port: [s]\n"},
        {"port too large", {"-ports", "65536"}, "bad port: [65536]\n"},
        {"named configuration file missing", {"-ports", "0", dir.path() + "/none.conf"}, "cannot open config file "},
        {"option of a named file unknown", {"-ports", "0", dir.path() + "/bogus.conf"}, "no such option: [bogus_option]\n"},
        {"line without a value", {"-ports", "0", dir.path() + "/short.conf"}, "line 1 in "},
        {"unknown user", {"-ports", "0", "-uid", "no-such-user-kw"}, "set_uid: unknown user [no-such-user-kw]\n"},
        {"certificate file missing", {"-ports", "0", "-ssl_cert", "/nonexistent/k.pem"}, "cannot open /nonexistent/k.pem\n"},
        {"no worker", {"-ports", "0", "-threads", "0"}, "bad number of threads: [0]\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new host is started for each case, so every start-up runs in a fresh process.
        TestHost host(c.args);
        const HostExit result = host.wait();
        EXPECT_EQ(1, result.status);
        // The whole error stream is printed on failure, so the actual message can be seen.
        EXPECT_NE(std::string::npos, result.err.find(c.message)) << result.err;
    }
}

TEST(Context, UsageListsOptionsInTableOrder)
{
    // A lone option without its value fails start-up and prints the usage text.
    TestHost host({"-ports"});
    const std::string err = host.wait().err;
    // Position 0 requires the version banner to be the very first output, ahead of "usage: ".
    EXPECT_EQ(0u, err.find("KWHTTPD version 1.41\nusage: "));
    // These four lines must appear together and in this order, so reordering the option table or
    // changing one of these defaults breaks the test.
    EXPECT_NE(std::string::npos, err.find("  -A <htpasswd_file> <realm> <user> <passwd>\n"
                                          "  -root\t\tWeb root directory (default: .)\n"
                                          "  -index_files\tIndex files (default: index.html,index.htm,index.php,index.cgi)\n"
                                          "  -ssl_cert\tSSL certificate file\n"));
    // Only the relative order of -ports and -uid is checked; if "-ports\t" were absent, find would
    // return npos, the largest value, and the check would fail.
    EXPECT_LT(err.find("  -ports\t"), err.find("  -uid\t\tRun as user\n"));
}

TEST(Context, ConfigurationFileInTheWorkingDirectoryIsIgnored)
{
    TempDir dir;
    writeFile(dir.path() + "/kwhttpd.conf", "bogus_option 1\n");
    // The third argument is the working directory, and the program path keeps its default, so the
    // bogus file there must not be loaded: start-up succeeds with nothing on standard error.
    TestHost host({"-ports", "0"}, "kwhttpd_test_host", dir.path());
    EXPECT_GT(host.port(), 0) << host.errors();
    EXPECT_EQ("", host.errors());
}

TEST(Context, ConfigurationFileNextToTheProgramIsRead)
{
    TempDir dir;
    writeFile(dir.path() + "/kwhttpd.conf", "# the access log\naccess_log " + dir.path() + "/access.log # here\n");
    // Here the program itself lies in the temporary directory, so the configuration file beside it
    // is loaded.
    TestHost host({"-ports", "0"}, dir.path() + "/kwhttpd_test_host");
    ASSERT_GT(host.port(), 0) << host.errors();
    // The loading notice naming the file is the only error output.
    EXPECT_EQ("Loading config file " + dir.path() + "/kwhttpd.conf\n", host.errors());
    // The comment is cut and the blank before it kept: the log is "access.log ".
    Client client(host.port());
    // One request is needed so that something is written to the log at all.
    client.send("GET /nope HTTP/1.0\r\n\r\n");
    client.readReply();
    // The host is stopped before the log is read, so the log's file is complete.
    host.stop();
    EXPECT_NE("", readFile(dir.path() + "/access.log "));
}

TEST(Context, CommandLineOverridesTheFile)
{
    TempDir dir;
    writeFile(dir.path() + "/k.conf", "ports 1\n");
    // The file asks for port 1 and the command line for 0; a bound port above 1 shows that the
    // command-line value won.
    TestHost host({"-ports", "0", dir.path() + "/k.conf"});
    EXPECT_GT(host.port(), 1) << host.errors();
}

TEST(Context, AccessLogLine)
{
    TempDir dir;
    const std::string log = dir.path() + "/access.log";
    TestHost host({"-ports", "0", "-access_log", log});
    Client client(host.port());
    // The first request carries both Referer and User-Agent, so both quoted fields at the end of
    // the log line are filled.
    client.send("GET /echo?q=1 HTTP/1.1\r\nReferer: http://zarni.example/\r\nUser-Agent: probe/1\r\n\r\n");
    const std::string reply = client.readReply();
    Client second(host.port());
    second.send("GET /nope HTTP/1.0\r\n\r\n");
    second.readReply();
    host.stop();
    const std::string text = readFile(log);
    // The timestamp is matched only by its shape with offset +0000, and the logged size must equal
    // the length of the whole reply the client read.
    const std::regex first(R"(^127\.0\.0\.1 - - \[\d\d/\w{3}/\d{4}:\d\d:\d\d:\d\d \+0000\] "GET /echo\?q=1 HTTP/1\.1" 200 )" +
                           std::to_string(reply.size()) + R"( "http://zarni\.example/" "probe/1"\n)");
    EXPECT_TRUE(std::regex_search(text, first)) << text;
    // The 404 reply logs a size of 0, and the missing Referer and User-Agent are logged as "-".
    EXPECT_NE(std::string::npos, text.find("] \"GET /nope HTTP/1.0\" 404 0 \"-\" \"-\"\n")) << text;
}

TEST(Context, AclRefusesAndAllows)
{
    const struct {
        const char* acl;
        bool allowed;
    } cases[] = {
        {"-0.0.0.0/0", false},
        {"-0.0.0.0/0,+127.0.0.0/8", true},
        {"+127.0.0.1 -127.0.0.1", false},
        {"-127.0.0.5/8", false}, // host bits are masked: this is 127.0.0.0/8
        {"-10.0.0.0/8", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.acl);
        TestHost host({"-ports", "0", "-acl", c.acl});
        ASSERT_GT(host.port(), 0) << host.errors();
        Client client(host.port());
        client.send("GET /echo HTTP/1.1\r\n\r\n");
        const std::string reply = client.readReply();
        // Only whether the reply is 200 is compared; a refusal is confirmed through the host's
        // logged notice instead of the reply text.
        EXPECT_EQ(c.allowed, statusLine(reply) == "HTTP/1.1 200 OK") << reply;
        if (!c.allowed) {
            EXPECT_NE(std::string::npos, host.errors().find("127.0.0.1 is not allowed to connect"));
        }
    }
}

TEST(Context, AclWarnsAboutHostBits)
{
    // Host bits under an allow mask produce a warning and start-up goes on, unlike the /33 mask,
    // which is fatal.
    TestHost host({"-ports", "0", "-acl", "+10.0.0.5/8"});
    ASSERT_GT(host.port(), 0);
    EXPECT_NE(std::string::npos, host.errors().find("acl: host bits of +10.0.0.5/8 ignored, the subnet is 10.0.0.0/8"));
}

TEST(Context, CfgUriReplacesRegistrations)
{
    ServerContext server;
    // The handler is registered before cfg_uri is set and must be gone afterwards, so setting
    // cfg_uri replaces the earlier registrations rather than adding to them.
    kwhttpd_register_uri(server.get(), "/old", [](kwhttpd_arg* arg) { arg->flags |= KWHTTPD_OUTPUT_DONE; }, nullptr);
    kwhttpd_set_option(server.get(), "cfg_uri", "/config");
    EXPECT_EQ("HTTP/1.1 404 Not Found", statusLine(server.serve("GET /old HTTP/1.1\r\n\r\n")));
    const std::string page = server.serve("GET /config HTTP/1.1\r\n\r\n");
    // The page head is compared from position 0: status, Connection close, content type and the
    // title carrying the version.
    EXPECT_EQ(0u, page.find("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Type: text/html\r\n\r\n<html><body><h1>KWHTTPD v. 1.41</h1>"
                            "<table border=1<tr><th>Option</th>"));
    const std::string form = "o=dir_list&v=no";
    const std::string saved = server.serve("POST /config HTTP/1.1\r\nContent-Length: " + std::to_string(form.size()) +
                                           "\r\n\r\n" + form, 20);
    // The form names the option in o and its new value in v; the green notice and the table row
    // showing "no" both confirm the change.
    EXPECT_NE(std::string::npos, saved.find("<p style='color: green'>Saved: dir_list=no</p>"));
    EXPECT_NE(std::string::npos, saved.find("<input type=hidden name=o value='dir_list'><td><input type=text name=v value='no'>"));
}

// A change of "threads" through the configuration page is made between poll
// cycles: clients kept alive from before are answered afterwards, whichever
// thread served the page, and 0 is refused on the page.
TEST(Context, ThreadsChangeThroughTheConfigurationPage)
{
    const struct {
        const char* name;
        const char* before;
        const char* value;
        const char* message;
        const char* after;
        // The expected difference in the process's thread count, measured before the POST and
        // again after the later requests.
        int added_threads;
        int rounds; // the fault of "1 to 3" was a race that not every round showed
    } cases[] = {
        {"2 to 1", "2", "1", "<p style='color: green'>Saved: threads=1</p>", "1", -2, 1},
        {"1 to 3", "1", "3", "<p style='color: green'>Saved: threads=3</p>", "3", 3, 5},
        {"0 refused", "2", "0", "<p style='color: red'>Not saved: bad number of threads: [0]</p>", "2", 0, 1},
    };
    for (const auto& c : cases) {
        for (int round = 0; round < c.rounds; ++round) {
            SCOPED_TRACE(std::string(c.name) + ", round " + std::to_string(round));
            // Each round starts a fresh host with the configuration page and the starting number
            // of workers.
            TestHost host({"-ports", "0", "-cfg_uri", "/config", "-threads", c.before});
            ASSERT_GT(host.port(), 0) << host.errors();
            std::vector<std::unique_ptr<Client>> kept;
            // Five keep-alive connections are opened and each is served once before the change, so
            // they are live in the workers when the thread count changes.
            for (int i = 0; i < 5; ++i) {
                kept.push_back(std::make_unique<Client>(host.port()));
                // An error reply of known length keeps the connection.
                kept.back()->send("GET /nothing-before HTTP/1.1\r\n\r\n");
                EXPECT_EQ("HTTP/1.1 404 Not Found", statusLine(kept.back()->readReply()));
            }
            // The baseline is taken after those connections were served, so any threads they
            // caused are already counted.
            const int threads_before = threadCount(host.pid());
            // The oldest connection asks, so that others come after it in its worker's list.
            const std::string form = std::string("o=threads&v=") + c.value;
            kept.front()->send("POST /config HTTP/1.1\r\nContent-Length: " + std::to_string(form.size()) + "\r\n\r\n" +
                               form);
            const std::string page = kept.front()->readReply();
            // Erasing destroys the asking Client; only the other four are checked after the
            // change.
            kept.erase(kept.begin());
            // In the "0 refused" case the page shows the red notice, and the row keeps the old
            // value 2.
            EXPECT_NE(std::string::npos, page.find(c.message)) << page;
            EXPECT_NE(std::string::npos, page.find(std::string("value='threads'><td><input type=text name=v value='") +
                                                   c.after + "'>"))
                << page;
            // The cycle that accepts a new client starts after the change.
            for (int i = 0; i < 2; ++i) EXPECT_EQ("HTTP/1.1 200 OK", statusLine(get(host, "/echo")));
            // Each connection kept from before the change must still be answered under the new
            // number of workers.
            for (const auto& client : kept) {
                client->send("GET /nothing-after HTTP/1.1\r\n\r\n");
                EXPECT_EQ("HTTP/1.1 404 Not Found", statusLine(client->readReply()));
            }
            EXPECT_EQ(threads_before + c.added_threads, threadCount(host.pid()));
            host.stop();
            // No error may be logged during the whole round, including the stop.
            EXPECT_EQ("", host.errors());
        }
    }
}

TEST(Context, InetdModeServesStandardInputOnce)
{
    int pair[2];
    // One end of the connected pair becomes the host's connection, and the test talks through the
    // other.
    ASSERT_EQ(0, socketpair(AF_UNIX, SOCK_STREAM, 0, pair));
    // The fourth argument hands pair[1] to the host.
    TestHost host({"-inetd", "yes", "-ports", "0"}, "", "", pair[1]);
    // The test closes its copy of pair[1], so end of file reaches pair[0] once the host closes the
    // connection.
    close(pair[1]);
    EXPECT_EQ(-1, host.port()); // no listener: the connection is standard input
    const std::string request = "GET /echo?inetd=1 HTTP/1.1\r\n\r\n";
    ASSERT_EQ(static_cast<ssize_t>(request.size()), write(pair[0], request.data(), request.size()));
    std::string reply;
    char chunk[4096];
    // Reads until end of file, which comes only when the host closes its end after replying.
    for (ssize_t n; (n = read(pair[0], chunk, sizeof chunk)) > 0;) reply.append(chunk, static_cast<std::size_t>(n));
    close(pair[0]);
    EXPECT_EQ("HTTP/1.1 200 OK", statusLine(reply));
    // The echoed query string shows that the request arrived through the pair.
    EXPECT_NE(std::string::npos, reply.find("query=inetd=1\n"));
    // The end of the request ends the process.
    EXPECT_EQ(0, host.wait().status);
}

// The "ssl" class and the TLS context, against the openssl and curl tools.

#include "tests/common/CommandOutput.h"
#include "tests/common/TempDir.h"
#include "tests/common/TestCertificates.h"
#include "tests/common/TestFiles.h"
#include "tests/webserver/TestHost.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

using namespace webserver_test;

namespace {

class TlsServer : public ::testing::Test {
protected:
    TestCertificates certs;
    // Members are built in declaration order, so certs exists before host reads its
    // key-and-certificate file; moving host above certs would hand it an unbuilt object.
    TestHost host{{"-ports", "0s", "-ssl_cert", certs.keyAndCertificateFile()}};

    std::string url(const std::string& path) const
    {
        return "https://127.0.0.1:" + std::to_string(host.port()) + path;
    }
    // A GET of /echo through `openssl s_client` with the given protocol
    // arguments; the output holds the reply and the client's errors.
    std::string openSslFetch(const std::string& protocol, int* status) const
    {
        // The protocol text is appended unquoted, so it can carry several arguments, as the cipher
        // string of the old-protocol test does. 2>&1 puts s_client's handshake errors into the
        // returned text beside the reply, and timeout 20 ends a handshake that hangs.
        return commandOutput("printf 'GET /echo HTTP/1.0\\r\\n\\r\\n' | timeout 20 openssl s_client -quiet -connect 127.0.0.1:" +
                                 std::to_string(host.port()) + " -CAfile '" + certs.caFile() + "' " + protocol + " 2>&1",
                             status);
    }
    // curl's exit status and standard error after fetching `path` into `out`.
    int curl(const std::string& path, const std::string& out, const std::string& extra, std::string* err) const
    {
        int status = -1;
        *err = commandOutput("curl -sS --max-time 20 --cacert '" + certs.caFile() + "' -o '" + out + "' " + extra +
                                 " '" + url(path) + "' 2>&1",
                             &status);
        // With -sS curl prints nothing on success and only its errors on failure, so err is empty
        // when the fetch works. -o keeps the body out of err.
        return status;
    }
};

} // namespace

TEST_F(TlsServer, CurrentProtocolsServeTheRequest)
{
    // Stops the test before any client runs against a host that did not start, and prints the
    // host's errors.
    ASSERT_GT(host.port(), 0) << host.errors();
    for (const char* protocol : {"-tls1_2", "-tls1_3"}) {
        SCOPED_TRACE(protocol);
        int status = -1;
        const std::string output = openSslFetch(protocol, &status);
        EXPECT_EQ(0, status) << output;
        // The reply says HTTP/1.1 although the request was 1.0, because the echo callback writes
        // its own status line.
        EXPECT_NE(std::string::npos, output.find("HTTP/1.1 200 OK")) << output;
        EXPECT_NE(std::string::npos, output.find("uri=/echo")) << output;
    }
}

TEST_F(TlsServer, ProtocolsBelowTls12AreRefusedByTheServer)
{
    ASSERT_GT(host.port(), 0) << host.errors();
    // The lowered security level makes the client offer the old protocol,
    // so that the refusal is the server's.
    for (const char* protocol : {"-tls1_1", "-tls1"}) {
        SCOPED_TRACE(protocol);
        int status = -1;
        const std::string output = openSslFetch(std::string(protocol) + " -cipher 'DEFAULT@SECLEVEL=0'", &status);
        EXPECT_NE(0, status) << output;
        // The client reports the server's alert this way, which shows the handshake got as far as
        // the server's refusal.
        EXPECT_NE(std::string::npos, output.find("alert protocol version")) << output;
        // No reply body may reach the client.
        EXPECT_EQ(std::string::npos, output.find("uri=/echo")) << output;
    }
}

// The key exchange of TLS 1.2 uses the library's own choice of groups and
// DH parameters: a weak group in the certificate file is not taken up.
TEST(TlsKeyExchange, GroupsAndDhParametersByTheLibrarysChoice)
{
    // An RSA certificate is needed here, since both ciphers below authenticate with RSA.
    const TestCertificates certs("rsa:2048");
    TempDir dir;
    const std::string file = dir.path() + "/key-certificate-and-1024-bit-dh.pem";
    int status = -1;
    // The key and certificate come first, then the DH parameters, all in one file. openssl's
    // stderr also goes into that file, which is why the assertion below prints the file.
    const std::string made =
        commandOutput("(cat '" + certs.keyAndCertificateFile() +
                          "' && openssl genpkey -genparam -algorithm DH -pkeyopt dh_rfc5114:1) > '" + file + "' 2>&1",
                      &status);
    ASSERT_EQ(0, status) << made << readFile(file);
    // Without the appended parameters the test would pass without ever offering the server a weak
    // group.
    ASSERT_NE(std::string::npos, readFile(file).find("-----BEGIN DH PARAMETERS-----"));
    TestHost host({"-ports", "0s", "-ssl_cert", file});
    ASSERT_GT(host.port(), 0) << host.errors();
    const struct {
        const char* cipher;
        const char* key;
    } cases[] = {
        {"DHE-RSA-AES128-GCM-SHA256", "Server Temp Key: DH, 2048 bits"},
        {"ECDHE-RSA-AES128-GCM-SHA256", "Server Temp Key: X25519"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cipher);
        // -ign_eof keeps s_client reading after printf's input ends. Leaving out -quiet makes it
        // print the session summary, with the "Cipher is" and "Server Temp Key" lines checked
        // below.
        const std::string output = commandOutput(
            "printf 'GET /echo HTTP/1.0\\r\\n\\r\\n' | timeout 20 openssl s_client -ign_eof -tls1_2 -cipher " +
                std::string(c.cipher) + " -connect 127.0.0.1:" + std::to_string(host.port()) + " -CAfile '" +
                certs.caFile() + "' 2>&1",
            &status);
        EXPECT_EQ(0, status) << output;
        EXPECT_NE(std::string::npos, output.find(std::string("Cipher is ") + c.cipher)) << output;
        // A 2048-bit DH key, where the file's name says 1024, shows that the parameters from the
        // file were not used.
        EXPECT_NE(std::string::npos, output.find(c.key)) << output;
        EXPECT_NE(std::string::npos, output.find("uri=/echo")) << output;
    }
}

TEST_F(TlsServer, PlainRequestGetsNoBytesAndAClose)
{
    ASSERT_GT(host.port(), 0) << host.errors();
    Client client(host.port());
    ASSERT_TRUE(client.connected());
    // Plain HTTP sent to the TLS port.
    client.send("GET /echo HTTP/1.0\r\n\r\n");
    EXPECT_TRUE(client.closedByServer());
}

TEST_F(TlsServer, CurlReadsAReplyThatEndsWithTheConnection)
{
    ASSERT_GT(host.port(), 0) << host.errors();
    TempDir dir;
    std::string err;
    // /echo has no length: the reply ends with the close notification.
    EXPECT_EQ(0, curl("/echo", dir.path() + "/reply", "", &err)) << err;
    // Any curl complaint about how the connection ended would make err non-empty.
    EXPECT_EQ("", err);
    EXPECT_NE(std::string::npos, readFile(dir.path() + "/reply").find("uri=/echo"));
}

TEST_F(TlsServer, BodySentInOneBurstIsEchoedWhole)
{
    ASSERT_GT(host.port(), 0) << host.errors();
    TempDir dir;
    std::string data(512 * 1024, '\0');
    // (i * 7) % 26 gives a byte pattern that does not repeat at small offsets, so shifted or
    // repeated chunks change the echo. For example, i = 4 gives 28 % 26 = 2, that is 'c'.
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>('a' + i * 7 % 26);
    std::ofstream(dir.path() + "/body") << data;
    std::string err;
    // Without the decoded bytes read at once the reply would wait for the
    // 60-second request time-out and curl's limit would end it first.
    EXPECT_EQ(0, curl("/post", dir.path() + "/reply", "-H 'Expect:' --data-binary '@" + dir.path() + "/body'", &err))
        << err;
    const std::string reply = readFile(dir.path() + "/reply");
    // rfind with position 0 tests only for "waited=" at the start.
    ASSERT_EQ(0u, reply.rfind("waited=", 0)) << reply.substr(0, 100);
    // EXPECT_TRUE rather than EXPECT_EQ, so a failure does not print both 512 KiB strings.
    EXPECT_TRUE(reply.substr(reply.find('\n') + 1) == data);
}

TEST_F(TlsServer, ClientResetDuringTheHandshakeLeavesTheServerServing)
{
    ASSERT_GT(host.port(), 0) << host.errors();
    {
        Client client(host.port());
        ASSERT_TRUE(client.connected());
        // The start of a ClientHello record, then a reset.
        client.send(std::string("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03", 11));
        // l_onoff 1 with l_linger 0 makes closing the socket send a reset instead of an orderly
        // close. The block ends the client before curl runs.
        const linger reset{1, 0};
        setsockopt(client.fd(), SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    }
    TempDir dir;
    std::string err;
    EXPECT_EQ(0, curl("/echo", dir.path() + "/reply", "", &err)) << err;
    EXPECT_NE(std::string::npos, readFile(dir.path() + "/reply").find("uri=/echo"));
}

// Clients that never finish the handshake, or the head after it, fill the
// cap: a new client takes the place of the one that has waited longest,
// whichever worker thread holds it.
TEST(TlsCap, NewClientPastTheCapTakesThePlaceOfTheLongestUnfinishedHandshakeOrHead)
{
    TestCertificates certs;
    // Run with one and with two worker threads, so the evicted client may sit on a different
    // thread from the new one.
    for (const char* threads : {"1", "2"}) {
        SCOPED_TRACE(std::string("threads ") + threads);
        TestHost host({"-ports", "0s", "-ssl_cert", certs.keyAndCertificateFile(), "-max_connections", "3", "-threads",
                       threads});
        ASSERT_GT(host.port(), 0) << host.errors();
        const std::string connect = "timeout 60 openssl s_client -connect 127.0.0.1:" + std::to_string(host.port());
        // The count before any client connects, so each wait below counts only the clients added
        // since.
        const int listening = host.openSockets();
        Client silent(host.port());
        // Each client is accepted before the next connects, which makes silent the one that has
        // waited longest.
        ASSERT_TRUE(host.waitForOpenSockets(listening + 1));
        Client halfHello(host.port());
        halfHello.send(std::string("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03", 11));
        ASSERT_TRUE(host.waitForOpenSockets(listening + 2));
        // Ends when its input does.
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> halfHead(
            ::popen((connect + " >/dev/null 2>&1").c_str(), "w"), ::pclose);
        ASSERT_TRUE(halfHead);
        // A head cut inside a header name, sent after the handshake completes, so this client
        // waits on its head rather than on its handshake.
        std::fputs("GET /echo HTTP/1.1\r\nUser-Ag", halfHead.get());
        std::fflush(halfHead.get());
        // Three clients now fill the cap of three.
        ASSERT_TRUE(host.waitForOpenSockets(listening + 3));

        int status = -1;
        // A fourth client past the cap must still be served in full.
        const std::string output =
            commandOutput("printf 'GET /echo HTTP/1.0\\r\\n\\r\\n' | " + connect + " -quiet 2>&1", &status);
        EXPECT_EQ(0, status) << output;
        EXPECT_NE(std::string::npos, output.find("HTTP/1.1 200 OK")) << output;
        EXPECT_TRUE(silent.closedByServer()) << "the one that waited longest";
        // The half hello came after silent, so it keeps its place.
        EXPECT_TRUE(halfHello.heldOpen());
    }
}

// A handshake that never completes ends with the request timeout, without a
// reply or a log line, as a failed one does: not later, as a reply the client
// does not take.
TEST(TlsCap, HandshakeThatNeverCompletesEndsAfterTheRequestTimeout)
{
    TestCertificates certs;
    // A one-second request timeout lets closedByServer see the close quickly.
    TestHost host({"-ports", "0s", "-ssl_cert", certs.keyAndCertificateFile(), "-request_timeout", "1"});
    ASSERT_GT(host.port(), 0) << host.errors();
    for (const bool hello : {false, true}) {
        SCOPED_TRACE(hello ? "half a hello" : "nothing sent");
        Client client(host.port());
        if (hello) client.send(std::string("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03", 11));
        EXPECT_TRUE(client.closedByServer());
        // A handshake that times out must leave no error line.
        EXPECT_EQ("", host.errors());
    }
}

TEST(TlsContext, ProtocolOptions)
{
    TestCertificates certs;
    const struct {
        const char* name;
        const char* protocols;
        bool starts;
        std::vector<std::string> messages;
    } cases[] = {
        {"blank-separated list", "TLSv1.2 TLSv1.3", true, {}},
        {"empty", "", true, {}},
        {"comma is no separator", "TLSv1.2,TLSv1.3", false,
         {"Unknown protocol TLSv1.2,TLSv1.3\n", "None of the requested SSL protocols (TLSv1.2,TLSv1.3) are supported.\n"}},
        {"old protocol alone", "TLSv1", false,
         {"Protocol TLSv1 is older than TLS 1.2 and stays disabled\n",
          "None of the requested SSL protocols (TLSv1) are supported.\n"}},
        {"old protocol beside a current one", "SSLv3 TLSv1.3", true,
         {"Protocol SSLv3 is older than TLS 1.2 and stays disabled\n"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty protocols string is passed as its own argument, which covers the "empty" case.
        TestHost host({"-ports", "0s", "-ssl_cert", certs.keyAndCertificateFile(), "-ssl_protocols", c.protocols});
        if (c.starts) {
            EXPECT_GT(host.port(), 0) << host.errors();
            host.stop();
        } else {
            // A host that refuses its protocols exits by itself with status 1, so the test waits
            // for that exit instead of stopping the host.
            const HostExit result = host.wait();
            EXPECT_EQ(1, result.status);
        }
        const std::string err = host.errors();
        // Each expected message need only appear somewhere in the host's errors.
        for (const std::string& message : c.messages) EXPECT_NE(std::string::npos, err.find(message)) << err;
    }
}

TEST(TlsContext, OnlyListedCurrentProtocolIsOffered)
{
    TestCertificates certs;
    TestHost host({"-ports", "0s", "-ssl_cert", certs.keyAndCertificateFile(), "-ssl_protocols", "TLSv1.3"});
    ASSERT_GT(host.port(), 0) << host.errors();
    // No -CAfile here. The TLS 1.2 check below relies only on a failing status, and the 1.3 check
    // only on the echoed reply.
    const std::string prefix = "printf 'GET /echo HTTP/1.0\\r\\n\\r\\n' | timeout 20 openssl s_client -quiet -connect 127.0.0.1:" +
                               std::to_string(host.port()) + " ";
    int status = -1;
    const std::string tls12 = commandOutput(prefix + "-tls1_2 2>&1", &status);
    EXPECT_NE(0, status) << tls12;
    const std::string tls13 = commandOutput(prefix + "-tls1_3 2>&1", &status);
    EXPECT_NE(std::string::npos, tls13.find("uri=/echo")) << tls13;
}

TEST(TlsContext, CertificateFileWithoutKeyIsFatal)
{
    TestCertificates certs;
    // A file holding only the certificate, with no key, must make startup fail with status 1 and
    // the "cannot open" message.
    TestHost host({"-ports", "0s", "-ssl_cert", certs.certificateFile()});
    const HostExit result = host.wait();
    EXPECT_EQ(1, result.status);
    EXPECT_NE(std::string::npos, result.err.find("cannot open " + certs.certificateFile() + "\n")) << result.err;
}

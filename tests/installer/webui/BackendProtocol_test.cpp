#include "installer/webui/BackendProtocol.h"

#include "common/Redact.h"
#include "common/SourceUrl.h"
#include "common/UpdateServer.h"
#include "installer/process/Feedback.h"

#include "common/Messages.h"
#include "common/error.h"
#include "tests/common/CapturedLog.h"
#include "tests/common/ErrorExpectations.h"
#include "tests/common/ScopedLocale.h"
#include "tests/common/TypedHttpsForms.h"
#include "tests/common/Unavailable.h"
#include "tests/installer/startup/FixedPaths.h"
#include "tests/installer/webui/ReplyGolden.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n";

// A request as the front end writes it: the declaration, a line feed, the root.
std::string requestText(const std::string& content)
{
    return kDeclaration + std::string("<request>  <command value=\"x\" />") + content + "</request>";
}

// Builds a reply the way the back end does around a failure: errors of the
// system with their class, failures of the XML helpers as "user".
void replyTo(BackendProtocol& protocol, const std::function<void()>& command)
{
    try {
        command();
    } catch (const xmlbind::err& failure) {
        protocol.sendError(failure);
    } catch (const error& failure) {
        protocol.sendError(failure);
    }
}

class BackendProtocolTest : public ReplyTest {};

TEST_F(BackendProtocolTest, FrameReplies)
{
    struct Case {
        const char* golden;
        std::function<void(BackendProtocol&)> build;
        bool exactBytes = false;
    };
    const Case cases[] = {
        {"ok", [](BackendProtocol& p) { p.sendOk(); }},
        // Byte for byte: the reply in the one line the transport sends, the
        // message's line feed escaped inside its attribute (a raw one would
        // reach the front end as a blank).
        {"error-with-line-feed",
         [](BackendProtocol& p) {
             error failure(4, 2, 1, 2);
             failure << "Can't connect to backend: No such file or directory";
             p.sendError(failure);
         },
         true},
        {"unknown-command",
         [](BackendProtocol& p) { replyTo(p, [] { BackendProtocol::commandByName("frobnicate"); }); }},
        {"wrong-root",
         [](BackendProtocol& p) {
             replyTo(p, [] {
                 BackendProtocol::Request request(std::string(kDeclaration) +
                                                  "<answer><command value=\"ping\"/></answer>");
             });
         }},
        {"no-root", [](BackendProtocol& p) { replyTo(p, [] { BackendProtocol::Request request(kDeclaration); }); }},
        {"missing-command",
         [](BackendProtocol& p) {
             replyTo(p, [] { BackendProtocol::Request request("<request><comand value=\"ping\"/></request>"); });
         }},
        {"current-page", [](BackendProtocol& p) { p.sendPage("components"); }},
        {"bad-page", [](BackendProtocol& p) { p.sendBadPage("installation-types"); }},
        {"prepare-self-upgrade", [](BackendProtocol& p) { p.sendPrepareSelfUpgrade(); }},
        {"start-self-upgrade", [](BackendProtocol& p) { p.sendStartSelfUpgrade(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        protocol.reset();
        c.build(protocol);
        expectGolden(protocol.document(), c.golden, c.exactBytes);
    }
}

TEST_F(BackendProtocolTest, ErrorClassesOfTheRequestFailures)
{
    struct Case {
        const char* name;
        std::function<void()> command;
        const char* className;
        const char* message;
    };
    const Case cases[] = {
        {"unknown command", [] { BackendProtocol::commandByName("frobnicate"); }, "internal",
         "Unknown command 'frobnicate'\n"},
        {"wrong root", [] { BackendProtocol::Request request("<answer/>"); }, "internal",
         "XML root node in request must have named 'request'.\n"},
        {"no root", [] { BackendProtocol::Request request(""); }, "internal", "no XML root node in request package\n"},
        {"no command", [] { BackendProtocol::Request request("<request/>"); }, "user",
         "There is no child element 'command' in tag 'request'"},
        {"broken document", [] { BackendProtocol::Request request("<request><command></request>"); }, "user", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        protocol.reset();
        replyTo(protocol, c.command);
        const TiXmlElement* root = protocol.root();
        EXPECT_STREQ(root->Attribute("status"), "error");
        EXPECT_STREQ(root->Attribute("error_class"), c.className);
        if (c.message) {
            EXPECT_STREQ(root->Attribute("error_message"), c.message);
        }
    }
}

// A failure that leaves something changed (a signing key that stays, or one
// that went, with the command that mends it) is told on the page with those
// words after its own, as the command line tells it; one that leaves nothing
// is its text alone.
TEST_F(BackendProtocolTest, AFailureIsToldWithWhatItLeavesChanged)
{
    const std::string gone = "The signing key zarni-old is gone: rpm --import /etc/pki/rpm-gpg/kept.asc";
    const std::string left = "The signing keys the run added stay: rpm -e gpg-pubkey-1";
    const struct {
        const char* name;
        std::vector<std::string> notes;
        std::string message;
    } cases[] = {
        {"nothing left changed", {}, "The Yum utility failed to process the packages.\n"},
        {"a key gone, the new one left", {gone, left},
         "The Yum utility failed to process the packages.\n" + gone + "\n" + left + "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        error failure(4, 1, 1, 2);
        failure << "The Yum utility failed to process the packages.";
        for (const std::string& note : c.notes) failure.addStateNote(note);
        protocol.reset();
        protocol.sendError(failure);
        EXPECT_EQ(protocol.root()->Attribute("error_message"), c.message);
        EXPECT_STREQ(protocol.root()->Attribute("error_class"), failure.className());
    }
}

// What the back end logs of each request, from the one read of it that the
// limits guard: the secrets the front end sends are masked, everything else
// stays readable, and a text that is not read shows as its size alone, also
// when a check refuses the request after it was read.
TEST(BackendProtocolRequest, TheLoggedCopyMasksTheSecretsAndComesFromTheGuardedRead)
{
    struct Case {
        const char* name;
        std::string text;
        std::string shown;
    };
    // Past the limits, with a session id inside: no part of it reaches the log.
    std::string deep = "<request><command value=\"get_releases_list\" session_id=\"deepsecret\"/>";
    for (int level = 0; level < xmlbind::maxElementDepth; ++level) deep += "<a>";
    for (int level = 0; level < xmlbind::maxElementDepth; ++level) deep += "</a>";
    deep += "</request>";
    std::string attributes = "<request><command value=\"get_releases_list\" session_id=\"manysecret\"";
    for (int i = 0; i < xmlbind::maxAttributes; ++i) attributes += " a" + std::to_string(i) + "=\"v\"";
    attributes += "/></request>";
    const Case cases[] = {
        {"the browser's session id",
         "<request><command value=\"get_releases_list\" session_id=\"abcdefghijklmnopqrstuvwx\"/></request>",
         "<request><command value=\"get_releases_list\" session_id=\"***\" /></request>"},
        {"a proxy password",
         "<request><command value=\"set_preferences\"/><preferences><proxy use=\"true\" host=\"p\" port=\"3128\">"
         "<auth use=\"true\" user=\"u\" password=\"proxysecret\"/></proxy></preferences></request>",
         "<request><command value=\"set_preferences\" /><preferences><proxy use=\"true\" host=\"p\" port=\"3128\">"
         "<auth use=\"true\" user=\"u\" password=\"***\" /></proxy></preferences></request>"},
        {"a request's setting values, which carry no type",
         "<request><command value=\"set_component_params\"/><products><product id=\"zarni\"><settings>"
         "<setting id=\"admin_password\" value=\"settingsecret\"/><setting id=\"kept\"/></settings></product>"
         "</products></request>",
         "<request><command value=\"set_component_params\" /><products><product id=\"zarni\"><settings>"
         "<setting id=\"admin_password\" value=\"***\" /><setting id=\"kept\" /></settings></product>"
         "</products></request>"},
        {"another root, refused after it was read: masked all the same",
         "<kitwright status=\"ok\"><setting id=\"port\" type=\"password\" value=\"rootsecret\"/>"
         "<setting id=\"name\" type=\"string\" value=\"8443\"/></kitwright>",
         "<kitwright status=\"ok\"><setting id=\"port\" type=\"password\" value=\"***\" />"
         "<setting id=\"name\" type=\"string\" value=\"8443\" /></kitwright>"},
        {"no command, refused after it was read", "<request session_id=\"s\"/>", "<request session_id=\"***\" />"},
        {"nothing secret", "<request><command value=\"ping\"/></request>",
         "<request><command value=\"ping\" /></request>"},
        {"nested one level past the limit", deep, "(" + std::to_string(deep.size()) + " bytes, not readable as XML)"},
        {"one attribute past the limit", attributes,
         "(" + std::to_string(attributes.size()) + " bytes, not readable as XML)"},
        {"not XML: its size alone", "session_id=\"abc\" <", "(18 bytes, not readable as XML)"},
        {"empty", "", "(0 bytes, not readable as XML)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> logged;
        try {
            BackendProtocol::Request request(c.text, [&logged](const std::string& shown) { logged.push_back(shown); });
        } catch (const error&) {
            // Refused requests are rows of the table: what they logged is checked below.
        } catch (const xmlbind::err&) {
            // The same, refused by the reading limits.
        }
        ASSERT_EQ(logged.size(), 1u) << "once for every request, read or refused";
        EXPECT_EQ(logged[0], c.shown);
        EXPECT_EQ(logged[0].find("secret"), std::string::npos);
    }
}

TEST_F(BackendProtocolTest, TheTwentyTwoCommandsAreKnownByName)
{
    const char* const names[] = {"ping",
                                 "get_current_page",
                                 "set_locale",
                                 "get_releases_list",
                                 "get_preferences",
                                 "set_preferences",
                                 "product_selection",
                                 "installation_type_selection",
                                 "get_components_list",
                                 "get_components_for_update",
                                 "component_selection",
                                 "get_pre_examine",
                                 "set_pre_examine",
                                 "get_components_settings",
                                 "set_component_params",
                                 "get_progress",
                                 "get_progress_delta",
                                 "get_log",
                                 "get_product_icon",
                                 "clear",
                                 "exit",
                                 "another_command"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        EXPECT_STREQ(BackendProtocol::commandName(BackendProtocol::commandByName(name)), name);
    }
    // The front end's fixed texts.
    const BackendProtocol::Request ping(std::string(kDeclaration) + "<request>  <command value=\"ping\" /></request>");
    EXPECT_EQ(ping.commandName(), "ping");
    const BackendProtocol::Request releases(
        std::string(kDeclaration) + "<request> <command value=\"get_releases_list\" session_id=\"abc\" /></request>");
    EXPECT_EQ(releases.commandName(), "get_releases_list");
    EXPECT_EQ(BackendProtocol::Request("<request><command/></request>").commandName(), "");
    EXPECT_THROW(BackendProtocol::commandByName("PING"), error);
}

TEST_F(BackendProtocolTest, WarningsWaitForAReplyThatCanCarryThem)
{
    protocol.pushWarning("The mirror answered slowly");
    protocol.addWarning("Release <1.1> & \"friends\"");

    // A ping, an error, a page, a bad page, "bad_values" and a log take none.
    protocol.reset();
    expectGolden(protocol.document(), "ok");
    protocol.reset();
    protocol.sendError("failed", "system");
    protocol.document();
    protocol.reset();
    protocol.sendPage("summary");
    protocol.document();
    protocol.reset();
    protocol.sendBadPage("summary");
    protocol.document();
    protocol.reset();
    protocol.sendLog("log text");
    protocol.document();
    protocol.reset();
    BackendProtocol::Request request(
        requestText("<preferences><source type=\"ftp\"><target path=\"/opt\"/></source></preferences>"));
    BackendProtocol::Preferences preferences;
    xmlbind::ElementHandle element = request.root();
    EXPECT_FALSE(protocol.parsePreferences(preferences, element.child("preferences")));
    protocol.document();
    EXPECT_EQ(protocol.pendingWarnings().size(), 2u);

    // The next data reply carries them, in order, and they are gone.
    protocol.reset();
    protocol.sendPreExamine({});
    expectGolden(protocol.document(), "warnings-delivered");
    EXPECT_TRUE(protocol.pendingWarnings().empty());
    protocol.reset();
    protocol.sendPreExamine({});
    EXPECT_STREQ(protocol.document().RootElement()->Attribute("status"), "ok");
}

TEST(BackendProtocolFrame, NoDocumentIsAnInternalError)
{
    BackendProtocol protocol;
    EXPECT_FALSE(protocol.hasDocument());
    for (const std::function<void()>& call :
         std::vector<std::function<void()>>{[&] { protocol.root(); }, [&] { protocol.document(); },
                                            [&] { protocol.addWarning("w"); }, [&] { protocol.sendPage("summary"); }}) {
        if (const auto raised = expectError(call)) {
            EXPECT_EQ(raised->errorClass(), 3);
        }
    }
    protocol.pushWarning("kept without a document");
    protocol.reset();
    EXPECT_EQ(protocol.pendingWarnings().size(), 1u);
}

// --- Parsers ---

TEST_F(BackendProtocolTest, SetPreferences)
{
    BackendProtocol::Preferences current;
    current.sourceUrl = "https://mirror.zarni.example/old/";
    current.targetDirectory = "/opt/zarni-old";
    current.proxyHost = "proxy.zarni.example";
    current.proxyPort = 3128;
    current.proxyUser = "operator";
    current.proxyPassword = "stored-secret";

    struct Case {
        const char* name;
        std::string content;
        BackendProtocol::Preferences expected;
        std::string storedSource = "";  // the source before the request, when not current's
    };
    auto with = [&](const std::function<void(BackendProtocol::Preferences&)>& change) {
        BackendProtocol::Preferences result = current;
        change(result);
        return result;
    };
    const Case cases[] = {
        {"nothing", "<preferences/>", current},
        {"default server", "<preferences><source type=\"zarni\"><target path=\"/opt/z\"/></source></preferences>",
         with([](BackendProtocol::Preferences& p) {
             p.sourceUrl = UpdateServer::defaultRootUrl;
             p.targetDirectory = "/opt/z";
         })},
        {"mirror",
         "<preferences><source type=\"mirror\"><mirror src=\"https://m.zarni.example/\"/><target "
         "path=\"/t\"/></source></preferences>",
         with([](BackendProtocol::Preferences& p) {
             p.sourceUrl = "https://m.zarni.example/";
             p.targetDirectory = "/t";
         })},
        {"local",
         "<preferences><source type=\"local\"><source path=\"/srv/zarni\"/><target "
         "path=\"/t\"/></source></preferences>",
         with([](BackendProtocol::Preferences& p) {
             p.sourceUrl = "/srv/zarni";
             p.targetDirectory = "/t";
         })},
        {"proxy switched off: nothing of it stays",
         "<preferences><proxy use=\"false\" host=\"other\" port=\"1\"><auth use=\"true\" user=\"u\" "
         "password=\"p\"/></proxy></preferences>",
         with([](BackendProtocol::Preferences& p) {
             p.proxyHost = "";
             p.proxyPort = 0;
             p.proxyUser = "";
             p.proxyPassword = "";
         })},
        {"proxy with another word for use stays", "<preferences><proxy use=\"no\" host=\"other\" port=\"1\"/></preferences>",
         current},
        {"authentication switched off: user and stored password go",
         "<preferences><proxy use=\"true\" host=\"p\" port=\"1\"><auth use=\"false\" user=\"u2\"/></proxy>"
         "</preferences>",
         with([](BackendProtocol::Preferences& p) {
             p.proxyHost = "p";
             p.proxyPort = 1;
             p.proxyUser = "";
             p.proxyPassword = "";
         })},
        {"proxy without auth", "<preferences><proxy use=\"true\" host=\"p2\" port=\"8080\"/></preferences>",
         with([](BackendProtocol::Preferences& p) {
             p.proxyHost = "p2";
             p.proxyPort = 8080;
         })},
        {"proxy empty port", "<preferences><proxy use=\"true\" host=\"p2\" port=\"\"/></preferences>",
         with([](BackendProtocol::Preferences& p) {
             p.proxyHost = "p2";
             p.proxyPort = 0;
         })},
        {"auth keeps the stored password",
         "<preferences><proxy use=\"true\" host=\"p\" port=\"1\"><auth use=\"true\" "
         "user=\"u2\"/></proxy></preferences>",
         with([](BackendProtocol::Preferences& p) {
             p.proxyHost = "p";
             p.proxyPort = 1;
             p.proxyUser = "u2";
         })},
        {"auth with an empty password",
         "<preferences><proxy use=\"true\" host=\"p\" port=\"1\"><auth use=\"true\" user=\"u2\" "
         "password=\"\"/></proxy></preferences>",
         with([](BackendProtocol::Preferences& p) {
             p.proxyHost = "p";
             p.proxyPort = 1;
             p.proxyUser = "u2";
             p.proxyPassword = "";
         })},
        {"mirror posted back as shown keeps its stored password",
         "<preferences><source type=\"mirror\"><mirror src=\"https://kwuser:***@mirror.zarni.example/old/\"/>"
         "<target path=\"/t\"/></source></preferences>",
         with([](BackendProtocol::Preferences& p) {
             p.sourceUrl = "https://kwuser:kwsecret9@mirror.zarni.example/old/";
             p.targetDirectory = "/t";
         }),
         "https://kwuser:kwsecret9@mirror.zarni.example/old/"},
        {"mirror with a new password takes it",
         "<preferences><source type=\"mirror\"><mirror src=\"https://kwuser:n3w@mirror.zarni.example/old/\"/>"
         "<target path=\"/t\"/></source></preferences>",
         with([](BackendProtocol::Preferences& p) {
             p.sourceUrl = "https://kwuser:n3w@mirror.zarni.example/old/";
             p.targetDirectory = "/t";
         }),
         "https://kwuser:kwsecret9@mirror.zarni.example/old/"},
        {"mirror with only its path changed keeps its stored password",
         "<preferences><source type=\"mirror\"><mirror src=\"https://kwuser:***@mirror.zarni.example/new/\"/>"
         "<target path=\"/t\"/></source></preferences>",
         with([](BackendProtocol::Preferences& p) {
             p.sourceUrl = "https://kwuser:kw%2Fsecret9@mirror.zarni.example/new/";
             p.targetDirectory = "/t";
         }),
         "https://kwuser:kw%2Fsecret9@mirror.zarni.example/old/"},
        {"auth with another word for use stays",
         "<preferences><proxy use=\"true\" host=\"p\" port=\"1\"><auth use=\"yes\" user=\"u2\" "
         "password=\"x\"/></proxy></preferences>",
         with([](BackendProtocol::Preferences& p) {
             p.proxyHost = "p";
             p.proxyPort = 1;
         })},
    };
    BackendProtocol fresh;
    fresh.reset();
    const std::string okReply = printedReply(fresh.document());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        protocol.reset();
        BackendProtocol::Request request(requestText(c.content));
        BackendProtocol::Preferences preferences = current;
        if (!c.storedSource.empty()) preferences.sourceUrl = c.storedSource;
        xmlbind::ElementHandle element = request.root();
        EXPECT_TRUE(protocol.parsePreferences(preferences, element.child("preferences")));
        EXPECT_EQ(preferences.sourceUrl, c.expected.sourceUrl);
        EXPECT_EQ(preferences.targetDirectory, c.expected.targetDirectory);
        EXPECT_EQ(preferences.proxyHost, c.expected.proxyHost);
        EXPECT_EQ(preferences.proxyPort, c.expected.proxyPort);
        EXPECT_EQ(preferences.proxyUser, c.expected.proxyUser);
        EXPECT_EQ(preferences.proxyPassword, c.expected.proxyPassword);
        EXPECT_EQ(printedReply(protocol.document()), okReply) << "a valid request leaves the reply alone";
    }
}

// The mask posted for another source than the stored one (another host, port,
// scheme or user), or in an address that reads two ways, stands for no password: it is never stored as one, and the
// request is refused, to be sent again with the password typed.
TEST_F(BackendProtocolTest, SetPreferencesWithTheMaskForAnotherSourceIsRefused)
{
    const std::string stored = "https://kwuser:kwsecret9@mirror.zarni.example/old/";
    const char* const posted[] = {
        "https://kwuser:***@other.zarni.example/old/",
        "https://kwuser:***@mirror.zarni.example:8443/old/",
        "http://kwuser:***@mirror.zarni.example/old/",
        "https://other:***@mirror.zarni.example/old/",
        // Read two ways: the stored host by libcurl, another by the mask.
        "https://kwuser:***@mirror.zarni.example#@evil.zarni.example/old/",
        "https://kwuser:***@mirror.zarni.example/old@evil.zarni.example/",
    };
    for (const char* source : posted) {
        SCOPED_TRACE(source);
        protocol.reset();
        BackendProtocol::Request request(requestText(std::string("<preferences><source type=\"mirror\"><mirror src=\"") +
                                                     source + "\"/><target path=\"/t\"/></source></preferences>"));
        BackendProtocol::Preferences preferences;
        preferences.sourceUrl = stored;
        xmlbind::ElementHandle element = request.root();
        EXPECT_FALSE(protocol.parsePreferences(preferences, element.child("preferences")));
        EXPECT_EQ(preferences.sourceUrl, stored);
        const std::string reply = printedReply(protocol.document());
        EXPECT_NE(reply.find("status=\"bad_values\""), std::string::npos) << reply;
        EXPECT_NE(reply.find("password is masked"), std::string::npos) << reply;
        EXPECT_EQ(reply.find("kwsecret9"), std::string::npos) << reply;
    }
}

// A refused value comes back in the echoed request with its complaint inside
// the element that holds the value, the one the page reads for that field's
// error: the mask for another source, an address that reads two ways (the
// refusal every fetch of it would meet, naming it masked, also typed without
// a scheme) or holds a query in "mirror", or in the local "source" path, which
// becomes the source as well, a bad port in "proxy"; the stored source stays. The
// posted address keeps what the operator typed (markup, quotes, UTF-8) but for
// its password, masked where it stands; the
// stored password is in no reply, also when the mask was taken for it and
// another value was refused.
TEST_F(BackendProtocolTest, SetPreferencesRefusalsSitInTheirFields)
{
    const std::string stored = "https://kwuser:kwsecret9@mirror.zarni.example/old/";
    struct Case {
        const char* golden;
        std::string content;
    };
    const Case cases[] = {
        {"bad-values-masked-source",
         "<preferences><source type=\"mirror\"><mirror src=\"https://kwuser:***@mirror.zarni.example:8443/"
         "a&lt;b&amp;c&quot;d/\xC3\xA9t\xC3\xA9/\"/><target path=\"/opt/zarni\"/></source>"
         "<proxy use=\"false\" host=\"\" port=\"\"><auth use=\"false\" user=\"\"/></proxy></preferences>"},
        {"bad-values-proxy-port",
         "<preferences><source type=\"mirror\"><mirror src=\"https://kwuser:***@mirror.zarni.example/new/\"/>"
         "<target path=\"/opt/zarni\"/></source><proxy use=\"true\" host=\"proxy.zarni.example\" "
         "port=\"31&lt;28\"><auth use=\"true\" user=\"pu\" password=\"Qp1&amp;#x41;\"/></proxy></preferences>"},
        {"bad-values-two-way-source",
         "<preferences><source type=\"mirror\"><mirror src=\"http://kwuser:Qc2a@b/c@mirror.zarni.example:8080/\"/>"
         "<target path=\"/opt/zarni\"/></source><proxy use=\"false\" host=\"\" port=\"\"><auth use=\"false\" "
         "user=\"\"/></proxy></preferences>"},
        {"bad-values-two-way-source-without-scheme",
         "<preferences><source type=\"mirror\"><mirror src=\"kwuser:Qc2a@b/c@mirror.zarni.example:8080/zarni/\"/>"
         "<target path=\"/opt/zarni\"/></source></preferences>"},
        // The local path field becomes the source as well: judged alike.
        {"bad-values-two-way-local-path",
         "<preferences><source type=\"local\"><source path=\"http://kwuser:Qc2a@b/c@mirror.zarni.example:8080/\"/>"
         "<target path=\"/opt/zarni\"/></source></preferences>"},
        {"bad-values-query-source",
         "<preferences><source type=\"mirror\"><mirror src=\"http://mirror.zarni.example:8080/q/?k=a@b/\"/>"
         "<target path=\"/opt/zarni\"/></source></preferences>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        protocol.reset();
        BackendProtocol::Request request(requestText(c.content));
        BackendProtocol::Preferences preferences;
        preferences.sourceUrl = stored;
        xmlbind::ElementHandle element = request.root();
        EXPECT_FALSE(protocol.parsePreferences(preferences, element.child("preferences")));
        // Byte for byte: a refusal holds its text beside its parts, which an
        // indented golden would put white space into.
        expectGolden(protocol.document(), c.golden, true);
        EXPECT_EQ(printedReply(protocol.document()).find("kwsecret9"), std::string::npos);
        EXPECT_EQ(printedReply(protocol.document()).find("Qc2a"), std::string::npos);
        if (std::string(c.golden) != "bad-values-proxy-port") {
            EXPECT_EQ(preferences.sourceUrl, stored);
        }
    }
}

// An address typed into the mirror field with a login, wrapped, mistyped,
// with too few slashes, its colon left out or in other letters, is refused
// beside the field, the text typed kept in the field with its password
// masked and the stored source kept; or taken, and then judged by what a listener would receive of the
// address fetched (requestFaults): the password in no path or host, and in
// a plain request only where no TLS was meant. The ordinary forms are taken.
// No refusal shows the password.
TEST_F(BackendProtocolTest, SetPreferencesTypedWithHttpsIsTakenOrRefusedBesideTheField)
{
    const std::string stored = "https://mirror.zarni.example/old/";
    for (const typedHttpsForms::Form& form : typedHttpsForms::forms()) {
        SCOPED_TRACE(form.name);
        const std::string typed = typedHttpsForms::typed(form, "18555");
        std::string attribute;
        for (const char c : typed) {
            if (c == '"') attribute += "&quot;";
            else if (c == '<') attribute += "&lt;";
            else if (c == '&') attribute += "&amp;";
            else if (static_cast<unsigned char>(c) < ' ') attribute += "&#" + std::to_string(static_cast<int>(c)) + ";";
            else attribute += c;
        }
        protocol.reset();
        BackendProtocol::Request request(requestText("<preferences><source type=\"mirror\"><mirror src=\"" + attribute +
                                                     "\"/><target path=\"/opt/zarni\"/></source></preferences>"));
        BackendProtocol::Preferences preferences;
        preferences.sourceUrl = stored;
        xmlbind::ElementHandle element = request.root();
        const bool taken = protocol.parsePreferences(preferences, element.child("preferences"));
        const std::string reply = printedReply(protocol.document());
        if (taken) {
            EXPECT_EQ(preferences.sourceUrl, typed);
            EXPECT_THAT(typedHttpsForms::requestFaults(SourceUrl(preferences.sourceUrl).str(), form), ::testing::IsEmpty());
            EXPECT_EQ(reply.find("Qs0plain"), std::string::npos) << reply;
            continue;
        }
        EXPECT_FALSE(form.taken) << reply;
        EXPECT_EQ(preferences.sourceUrl, stored);
        // The reply as the page reads it: the field's text as typed with its
        // password masked where it stands (the page asks for it again), a
        // refusal inside the field's element.
        const auto escaped = [](const std::string& text) {
            std::string out;
            for (const char c : text) {
                if (c == '"') out += "&quot;";
                else if (c == '\'') out += "&apos;";
                else if (c == '<') out += "&lt;";
                else if (c == '>') out += "&gt;";
                else if (c == '&') out += "&amp;";
                else out += c;
            }
            return out;
        };
        const std::string::size_type field = reply.find("<mirror src=");
        ASSERT_NE(field, std::string::npos) << reply;
        const std::string::size_type valueEnd = reply.find(reply[field + 12], field + 13);
        ASSERT_NE(valueEnd, std::string::npos) << reply;
        if (std::none_of(typed.begin(), typed.end(), [](char c) { return static_cast<unsigned char>(c) < ' '; })) {
            EXPECT_EQ(reply.substr(field + 13, valueEnd - field - 13), escaped(redact::url(typed))) << reply;
        }
        const std::string::size_type complaint = reply.find("<error>", valueEnd);
        ASSERT_NE(complaint, std::string::npos) << reply;
        EXPECT_LT(complaint, reply.find("</mirror>", valueEnd)) << reply;
        // No part of the reply holds the password, the field's own text
        // neither: a reply is no place for a secret.
        EXPECT_EQ(reply.find("Qs0plain"), std::string::npos) << reply;
    }
}

// A proxy port is a number from 0 (the downloader's choice) to 65535; any
// other is refused in the proxy's element and the stored port stays.
TEST_F(BackendProtocolTest, SetPreferencesProxyPorts)
{
    struct Case {
        const char* port;
        bool taken;
        std::int64_t expected;
    };
    const Case cases[] = {
        {"", true, 0},           {"0", true, 0},       {"3128", true, 3128},   {"+3128", true, 3128},
        {"65535", true, 65535},  {"80a", false, 8080}, {"-1", false, 8080},    {"65536", false, 8080},
        {"3128 ", false, 8080},  {"0x50", false, 8080}, {"99999999999999999999", false, 8080},
        {"\xC3\xA9", false, 8080},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.port);
        protocol.reset();
        BackendProtocol::Request request(requestText(std::string("<preferences><proxy use=\"true\" host=\"p\" port=\"") +
                                                     c.port + "\"/></preferences>"));
        BackendProtocol::Preferences preferences;
        preferences.proxyHost = "p";
        preferences.proxyPort = 8080;
        xmlbind::ElementHandle element = request.root();
        EXPECT_EQ(protocol.parsePreferences(preferences, element.child("preferences")), c.taken);
        EXPECT_EQ(preferences.proxyPort, c.expected);
        const std::string reply = printedReply(protocol.document());
        if (c.taken)
            EXPECT_EQ(reply.find("<error>"), std::string::npos) << reply;
        else
            EXPECT_NE(reply.find("\"><error>Invalid proxy port: " + std::string(c.port) + "<part "), std::string::npos)
                << reply;
    }
}

// The first element of that name below `element`, depth first.
const TiXmlElement* firstElement(const TiXmlElement* element, const char* name)
{
    for (const TiXmlElement* child = element ? element->FirstChildElement() : nullptr; child;
         child = child->NextSiblingElement()) {
        if (child->ValueStr() == name) return child;
        if (const TiXmlElement* found = firstElement(child, name)) return found;
    }
    return nullptr;
}

// A complaint beside a field is in the page's language, in every language,
// with the value typed a part of its own (isolated on a page written right to
// left): the proxy port's and the masked password's were English on every
// page.
TEST_F(BackendProtocolTest, ComplaintsBesideTheFieldsAreInThePagesLanguage)
{
    const struct {
        const char* key;
        const char* content;
        const char* value;
    } complaints[] = {
        {"err_proxy_port", "<preferences><proxy use=\"true\" host=\"p\" port=\"31x\"/></preferences>", "31x"},
        {"err_source_password_masked",
         "<preferences><source type=\"mirror\"><mirror src=\"https://u:***@other.zarni.example/\"/>"
         "<target path=\"/t\"/></source></preferences>",
         "https://u:***@other.zarni.example/"},
    };
    for (const auto& language : Messages::languages()) {
        const ScopedLocale shown(language.first);
        for (const auto& c : complaints) {
            SCOPED_TRACE(language.first + " " + c.key);
            protocol.reset();
            BackendProtocol::Request request(requestText(c.content));
            BackendProtocol::Preferences preferences;
            preferences.sourceUrl = "https://u:stored9@mirror.zarni.example/";
            xmlbind::ElementHandle element = request.root();
            EXPECT_FALSE(protocol.parsePreferences(preferences, element.child("preferences")));
            const MessageText told = xmlbind::getMessageText(firstElement(protocol.document().RootElement(), "error"));
            EXPECT_EQ(told, MessageText(Messages::format(c.key) % MessageText::value(c.value))) << told.str();
        }
    }
}

TEST_F(BackendProtocolTest, SetPreferencesWithABadSourceTypeEchoesTheRequest)
{
    struct Case {
        const char* golden;
        const char* type;
    };
    const Case cases[] = {
        {"bad-values-ftp", " type=\"ftp\""}, {"bad-values-empty-type", " type=\"\""}, {"bad-values-no-type", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        protocol.reset();
        BackendProtocol::Request request(requestText(std::string("<preferences><source") + c.type +
                                                     "><target path=\"/opt/new\"/></source>"
                                                     "<proxy use=\"false\"/></preferences>"));
        BackendProtocol::Preferences preferences;
        preferences.sourceUrl = "/srv/kept";
        xmlbind::ElementHandle element = request.root();
        EXPECT_FALSE(protocol.parsePreferences(preferences, element.child("preferences")));
        EXPECT_EQ(preferences.sourceUrl, "/srv/kept");
        expectGolden(protocol.document(), c.golden);
    }
}

TEST_F(BackendProtocolTest, SetPreferencesMissingChildren)
{
    struct Case {
        const char* name;
        std::string content;
        const char* message;
    };
    const Case cases[] = {
        {"no target", "<preferences><source type=\"zarni\"/></preferences>",
         "There is no child element 'target' in tag 'source'"},
        {"no mirror", "<preferences><source type=\"mirror\"><target path=\"/t\"/></source></preferences>",
         "There is no child element 'mirror' in tag 'source'"},
        {"no inner source", "<preferences><source type=\"local\"><target path=\"/t\"/></source></preferences>",
         "There is no child element 'source' in tag 'source'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BackendProtocol::Request request(requestText(c.content));
        BackendProtocol::Preferences preferences;
        xmlbind::ElementHandle element = request.root();
        try {
            protocol.parsePreferences(preferences, element.child("preferences"));
            ADD_FAILURE() << "accepted";
        } catch (const xmlbind::notfound& failure) {
            EXPECT_EQ(failure.message, c.message);
        }
    }
}

TEST_F(BackendProtocolTest, LocaleAndLogSize)
{
    BackendProtocol::Request odd(requestText("<locale name=\"de_DE&quot;&lt;script&gt;'\"/>"));
    const std::string locale = BackendProtocol::parseLocale(odd.root());
    EXPECT_EQ(locale, "de_DE\"<script>'");
    // Whatever the locale holds, a reply that names it stays well-formed.
    protocol.sendError("Unknown locale " + locale, "user");
    expectGolden(protocol.document(), "error-naming-a-locale");

    EXPECT_EQ(BackendProtocol::parseLocale(BackendProtocol::Request(requestText("<locale/>")).root()), "");
    if (const auto raised =
            expectError([] { BackendProtocol::parseLocale(BackendProtocol::Request(requestText("")).root()); })) {
        expectCodes(*raised, {3, 1, 1, 3});
        EXPECT_EQ(raised->text(), "Invalid 'set_locale' request: not found child element locale in element request\n");
    }

    auto logSize = [](const std::string& size) {
        return BackendProtocol::parseLogSize(
            BackendProtocol::Request("<request><command value=\"get_log\"" + size + "/></request>").root());
    };
    EXPECT_EQ(logSize(" size=\"1000000\""), 1000000u);
    EXPECT_EQ(logSize(" size=\"0\""), 0u);
    for (const char* bad : {"", " size=\"\"", " size=\"12a\"", " size=\"-1\""}) {
        SCOPED_TRACE(bad);
        if (const auto raised = expectError([&] { logSize(bad); })) {
            EXPECT_EQ(raised->errorClass(), 3);
        }
    }
}

TEST_F(BackendProtocolTest, ProductIconRequest)
{
    auto icon = [](const std::string& attributes) {
        return BackendProtocol::parseProductIconRequest(
            BackendProtocol::Request("<request><command value=\"get_product_icon\"" + attributes + "/></request>")
                .root());
    };
    EXPECT_EQ(icon(" prod_id=\"zarni\" enabled=\"true\"").productId, "zarni");
    EXPECT_TRUE(icon(" prod_id=\"zarni\" enabled=\"yes\"").enabled);
    EXPECT_FALSE(icon(" enabled=\"no\"").enabled);
    EXPECT_EQ(icon(" enabled=\"false\"").productId, "");
    for (const char* bad : {" prod_id=\"zarni\" enabled=\"maybe\"", " prod_id=\"zarni\""}) {
        SCOPED_TRACE(bad);
        protocol.reset();
        replyTo(protocol, [&] { icon(bad); });
        EXPECT_STREQ(protocol.root()->Attribute("status"), "error");
        EXPECT_STREQ(protocol.root()->Attribute("error_class"), "user");
    }
}

// The consent a selection carries is handed back, for the back end to store;
// reading the request changes nothing on disk.
TEST_F(BackendProtocolTest, ProductSelectionHandsTheFeedbackConsentBack)
{
    const int failures = withPrivateVarAndOpt([] {
        ChildChecks check;
        const BackendProtocol::ProductChoice choice = BackendProtocol::parseProductSelection(
            BackendProtocol::Request(
                requestText(
                    "<products customer_feedback_enabled=\"yes\">"
                    "<product id=\"zarni\" release_id=\"zarni-1.1\" installation_type=\"Full\" customize=\"true\"/>"
                    "<product/>"
                    "<product id=\"tenebrin\" customize=\"no\"/>"
                    "</products>"))
                .root());
        const std::vector<BackendProtocol::ProductSelection>& selections = choice.selections;
        check(selections.size() == 3, "three selections");
        check(selections.size() == 3 && selections[0].productId == "zarni" && selections[0].releaseId == "zarni-1.1" &&
                  selections[0].installationType == "Full" && selections[0].customize,
              "the first selection");
        check(selections.size() == 3 && selections[1].productId.empty() && selections[1].releaseId.empty() &&
                  selections[1].installationType.empty() && !selections[1].customize,
              "missing ids are empty");
        check(selections.size() == 3 && selections[2].productId == "tenebrin" && !selections[2].customize,
              "customize no");
        check(choice.feedbackEnabled == std::optional<bool>(true), "the consent is handed back");
        check(Feedback::isUndecided(), "and not stored by the reading");

        check(BackendProtocol::parseProductSelection(
                  BackendProtocol::Request(requestText("<products customer_feedback_enabled=\"false\"/>")).root())
                      .feedbackEnabled == std::optional<bool>(false),
              "the refusal is handed back");
        check(!BackendProtocol::parseProductSelection(BackendProtocol::Request(requestText("<products/>")).root())
                   .feedbackEnabled,
              "no attribute, no answer");
        check(Feedback::isUndecided(), "nothing stored");
        return check.failures();
    });
    if (failures == kNamespaceRefused) KW_SKIP_UNAVAILABLE("no private mount namespace");
    EXPECT_EQ(failures, 0);
    EXPECT_THROW(BackendProtocol::parseProductSelection(BackendProtocol::Request(requestText("")).root()),
                 xmlbind::notfound);
}

TEST_F(BackendProtocolTest, ComponentSelection)
{
    CapturedLog log(3);
    const std::vector<BackendProtocol::ComponentSelection> selections = BackendProtocol::parseComponentSelection(
        BackendProtocol::Request(
            requestText("<products>"
                        "<product id=\"zarni\"><components>"
                        "<component id=\"web\" state=\"install\"/><component id=\"mail\" state=\"remove\"/>"
                        "<component id=\"dns\" state=\"leave\"/><component state=\"install\"/>"
                        "<component id=\"web\" state=\"install\"/>"
                        "</components></product>"
                        "<product><components/></product>"
                        "</products>"))
            .root());
    ASSERT_EQ(selections.size(), 2u);
    EXPECT_EQ(selections[0].productId, "zarni");
    EXPECT_EQ(selections[0].toInstall, (std::vector<std::string>{"web", "", "web"}));
    EXPECT_EQ(selections[0].toRemove, std::vector<std::string>{"mail"});
    EXPECT_EQ(selections[1].productId, "");
    EXPECT_TRUE(selections[1].toInstall.empty());
    EXPECT_TRUE(selections[1].toRemove.empty());
    EXPECT_NE(
        log.text().find("DEBUG: BackendProtocol::parseComponentSelection : ignored state (leave) of component dns"),
        std::string::npos)
        << log.text();
    try {
        BackendProtocol::parseComponentSelection(
            BackendProtocol::Request(requestText("<products><product id=\"zarni\"/></products>")).root());
        ADD_FAILURE() << "accepted";
    } catch (const xmlbind::notfound& failure) {
        EXPECT_EQ(failure.message, "There is no child element 'components' in tag 'product'");
    }
}

TEST_F(BackendProtocolTest, ComponentParams)
{
    const BackendProtocol::ParamValues values = BackendProtocol::parseComponentParams(
        BackendProtocol::Request(
            requestText("<products>"
                        "<product id=\"zarni\"><settings>"
                        "<setting id=\"domain\" value=\"a.example\"/><setting id=\"no-such-setting\" value=\"1\"/>"
                        "<setting id=\"domain\" value=\"b.example\"/><setting id=\"admin-password\"/>"
                        "<setting id=\"empty\" value=\"\"/>"
                        "</settings></product>"
                        "<product id=\"tenebrin\"><settings/></product>"
                        "<product id=\"zarni\"><settings><setting id=\"ssl\" value=\"yes\"/></settings></product>"
                        "</products>"))
            .root());
    ASSERT_EQ(values.size(), 2u);
    const auto& zarni = values.at("zarni");
    EXPECT_EQ(zarni.size(), 5u);
    EXPECT_EQ(zarni.at("domain"), std::optional<std::string>("b.example"));
    EXPECT_EQ(zarni.at("no-such-setting"), std::optional<std::string>("1"));
    EXPECT_EQ(zarni.at("admin-password"), std::nullopt) << "no value keeps what is stored";
    EXPECT_EQ(zarni.at("empty"), std::optional<std::string>(""));
    EXPECT_EQ(zarni.at("ssl"), std::optional<std::string>("yes"));
    EXPECT_TRUE(values.at("tenebrin").empty());

    for (const char* bad : {"", "<products><product id=\"zarni\"/></products>"}) {
        SCOPED_TRACE(bad);
        if (const auto raised = expectError(
                [&] { BackendProtocol::parseComponentParams(BackendProtocol::Request(requestText(bad)).root()); })) {
            EXPECT_EQ(raised->errorClass(), 3);
        }
    }
}

TEST_F(BackendProtocolTest, PreExamine)
{
    const std::vector<ExamineResult> results = {{"disk-space", "1 GB free", "Needs 2 GB", true}};
    EXPECT_TRUE(
        protocol.parsePreExamine(BackendProtocol::Request(requestText("<examine ignore=\"true\"/>")).root(), results));
    expectGolden(protocol.document(), "ok");

    protocol.reset();
    EXPECT_FALSE(
        protocol.parsePreExamine(BackendProtocol::Request(requestText("<examine ignore=\"no\"/>")).root(), results));
    expectGolden(protocol.document(), "pre-examine-not-ignored");

    EXPECT_THROW(
        protocol.parsePreExamine(BackendProtocol::Request(requestText("<examine ignore=\"maybe\"/>")).root(), results),
        xmlbind::parse_err);
    if (const auto raised =
            expectError([&] { protocol.parsePreExamine(BackendProtocol::Request(requestText("")).root(), results); })) {
        EXPECT_EQ(raised->errorClass(), 3);
    }
}

TEST(BackendProtocolRecords, PrintOnOneLineWithoutThePassword)
{
    auto shown = [](const auto& value) {
        std::ostringstream out;
        out << value;
        return out.str();
    };
    EXPECT_EQ(shown(BackendProtocol::ProductIconRequest{"zarni", true}), "zarni enabled");
    EXPECT_EQ(shown(BackendProtocol::ProductSelection{"zarni", "zarni-1.1", "Full", true}),
              "zarni zarni-1.1 Full customize");
    EXPECT_EQ(shown(BackendProtocol::ComponentSelection{"zarni", {"web"}, {"mail", "dns"}}), "zarni +web -mail -dns");
    BackendProtocol::Preferences preferences;
    preferences.sourceUrl = "https://user:pw@mirror.zarni.example/";
    preferences.targetDirectory = "/opt";
    preferences.proxyHost = "proxy";
    preferences.proxyPort = 3128;
    preferences.proxyUser = "operator";
    preferences.proxyPassword = "secret";
    EXPECT_EQ(shown(preferences),
              "source https://user:***@mirror.zarni.example/ target /opt proxy operator:***@proxy:3128");
    EXPECT_EQ(shown(BackendProtocol::Command::get_log), "get_log");
}

}  // namespace

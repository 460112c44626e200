#pragma once

#include "tests/common/LibcurlReading.h"

#include <optional>
#include <string>
#include <vector>

// Addresses an operator typed with a login ("Qs0plain" its password): with
// "https", wrapped, mistyped or with too few slashes, as a shell, a page or a
// hurried hand leaves them; with the scheme's colon left out, in full-width
// or lookalike letters, after a stray character; a file URL or path holding
// a login to the eye; and the ordinary forms that must stay taken. Each is
// fetched as typed or refused before anything is fetched, its password in no
// line. The source, the rc file and the preferences page are held to the same
// list, each leg judged by what a listener would receive (requestFaults), not
// by the program's own refusal.
namespace typedHttpsForms {

// What an operator who typed the form meant.
enum class Meant {
    tls,    // the login goes with TLS or the form is refused
    plain,  // an ordinary form, taken: the login goes as typed, over a scheme typed or none
};

struct Form {
    const char* name;
    std::string typed;  // "PORT" stands for the port of the server it is tried against
    Meant meant = Meant::tls;
    bool taken = false;  // an ordinary form that must stay taken
};

inline const char* password() { return "Qs0plain"; }

inline const std::vector<Form>& forms()
{
    using M = Meant;
    static const std::vector<Form> all = {
        {"single quotes", "'https://kwuser:Qs0plain@127.0.0.1:PORT/zarni/'"},
        {"double quotes", "\"https://kwuser:Qs0plain@127.0.0.1:PORT/zarni/\""},
        {"angle brackets", "<https://kwuser:Qs0plain@127.0.0.1:PORT/zarni/>"},
        {"parentheses", "(https://kwuser:Qs0plain@127.0.0.1:PORT/zarni/)"},
        {"a blank before the colon", "https ://kwuser:Qs0plain@127.0.0.1:PORT/zarni/"},
        {"a blank before the colon, upper case", "HTTPS ://kwuser:Qs0plain@127.0.0.1:PORT/zarni/"},
        {"a blank inside the scheme", "ht tps://kwuser:Qs0plain@127.0.0.1:PORT/zarni/"},
        {"an underscore after the scheme", "https_://kwuser:Qs0plain@127.0.0.1:PORT/zarni/"},
        {"a stray character before the scheme", ".https://kwuser:Qs0plain@127.0.0.1:PORT/zarni/"},
        {"https inside a name before the colon", "xhttps:Qs0plain@127.0.0.1:PORT/zarni/"},
        {"a blank between the slashes", "https:/ /kwuser:Qs0plain@127.0.0.1:PORT/zarni/"},
        {"one slash", "https:/kwuser:Qs0plain@127.0.0.1:PORT/zarni/"},
        {"no slash", "HTTPS:kwuser:Qs0plain@127.0.0.1:PORT/zarni/"},
        {"a file URL with one slash and a login", "file:/kwuser:Qs0plain@127.0.0.1:PORT/zarni/"},
        {"a file URL with no slash and a login", "file:kwuser:Qs0plain@127.0.0.1:PORT/zarni/"},
        {"a password beginning with a slash, no scheme", "kwuser:/Qs0plain@127.0.0.1:PORT/zarni/"},
        {"https as typed", "https://kwuser:Qs0plain@127.0.0.1:PORT/zarni/", M::tls, true},
        // The colon left out: a host "https" and the login in a plain path.
        {"the colon left out", "https//kwuser:Qs0plain@127.0.0.1:PORT/zarni/"},
        {"the colon left out of http", "http//kwuser:Qs0plain@127.0.0.1:PORT/zarni/"},
        {"an underscore for the colon", "https_//kwuser:Qs0plain@127.0.0.1:PORT/zarni/"},
        {"a login past a host without slashes", "kw/user:Qs0plain@127.0.0.1:PORT/zarni/"},
        {"a login in the path after a sound scheme", "http://h.zarni.example/kw:Qs0plain@127.0.0.1:PORT/zarni/"},
        // An input method left in full-width mode, and a lookalike letter.
        {"a full-width scheme", "\xef\xbd\x88\xef\xbd\x94\xef\xbd\x94\xef\xbd\x90\xef\xbd\x93\xef\xbc\x9a\xef\xbc\x8f"
                                "\xef\xbc\x8fkwuser:Qs0plain@127.0.0.1:PORT/zarni/"},
        {"a full-width scheme and an ASCII colon", "\xef\xbd\x88\xef\xbd\x94\xef\xbd\x94\xef\xbd\x90\xef\xbd\x93:"
                                                   "kwuser:Qs0plain@127.0.0.1:PORT/zarni/"},
        {"a Cyrillic letter in the scheme", "htt\xd1\x80s://kwuser:Qs0plain@127.0.0.1:PORT/zarni/"},
        {"ftps after a quote", "'ftps:kwuser:Qs0plain@127.0.0.1:PORT/zarni/"},
        {"ftps after a dot", ".ftps:kwuser:Qs0plain@127.0.0.1:PORT/zarni/"},
        {"ftps as a user", "ftps:Qs0plain@127.0.0.1:PORT/zarni/"},
        // A login to the eye in a file URL, or a password holding ":/".
        {"a file URL with four slashes and a login", "file:////kwuser:Qs0plain@127.0.0.1:PORT/zarni/"},
        {"a file URL, a slash password, an empty port", "file:/kwuser:/Qs0plain@127.0.0.1:"},
        {"a file URL, a slash password, IPv6 and a fragment", "file:/kw:/Qs0plain@[::1]:#y"},
        {"a file URL with a NUL before a login", std::string("file:///srv/\0:/Qs0plain@h.zarni.example.:80/k/", 46)},
        {"a file URL with a tab before a login", "file:/\t:/Qs0plain@[fe80::1%eth0]:#y?x"},
        {"a password holding a colon and a slash", "kwuser:a:/Qs0plain@127.0.0.1:PORT/zarni/"},
        {"two slashes and a password beginning with a slash", "//kwuser:/Qs0plain@127.0.0.1:PORT/zarni/"},
        // Ordinary forms, taken as typed.
        {"a user named https over http", "http://https:Qs0plain@127.0.0.1:PORT/zarni/", M::plain, true},
        {"no scheme, a plain login", "kwuser:Qs0plain@127.0.0.1:PORT/zarni/", M::plain, true},
        {"no scheme after two slashes", "//kwuser:Qs0plain@127.0.0.1:PORT/zarni/", M::plain, true},
        {"https to an IPv6 literal", "https://kwuser:Qs0plain@[::1]:PORT/zarni/", M::tls, true},
        {"a user alone", "https://kwuser@127.0.0.1:PORT/zarni/", M::tls, true},
        {"a percent-encoded login", "https://kw%2Fuser:Qs0plain%40%3A@127.0.0.1:PORT/zarni/", M::tls, true},
        {"a user and password holding https", "https://httpsuser:Qs0plainhttps@127.0.0.1:PORT/zarni/", M::tls, true},
        {"quotes, an angle bracket and a parenthesis", "https://kw'u:Qs0plain\"<(@127.0.0.1:PORT/zarni/", M::tls,
         true},
        {"an at sign in a path, no scheme, a port", "//127.0.0.1:PORT/pl/v@1.1/", M::plain, true},
        {"an at sign in a path", "http://127.0.0.1:PORT/lg/v@1.1/", M::plain, true},
    };
    return all;
}

// The form with `port` in place of "PORT".
inline std::string typed(const Form& form, const std::string& port)
{
    std::string text = form.typed;
    const std::string::size_type at = text.find("PORT");
    if (at != std::string::npos) text.replace(at, 4, port);
    return text;
}

// What a listener would receive of the password where the URL `fetched` (the
// URL the program hands its download, as libcurl reads it) is asked: each
// fault a line. The password goes nowhere but in the login; in a plain
// request (http, ftp) only where the operator meant no TLS.
inline std::vector<std::string> requestFaults(const std::string& fetched, const Form& form)
{
    std::vector<std::string> faults;
    const std::optional<LibcurlReading> reading = LibcurlReading::of(fetched);
    if (!reading) {
        faults.push_back("libcurl takes no URL of the address fetched");
        return faults;
    }
    const auto holds = [](const std::string& text) { return text.find(password()) != std::string::npos; };
    if (holds(reading->host + reading->path + reading->query + reading->fragment))
        faults.push_back("the password in a request's host or path: " + reading->withoutLogin);
    const bool inLogin = (reading->user && holds(*reading->user)) || (reading->password && holds(*reading->password));
    const bool plain = reading->scheme != "https" && reading->scheme != "ftps";
    if (inLogin && plain && form.meant == Meant::tls)
        faults.push_back("the password in a plain request's login, over " + reading->scheme);
    return faults;
}

}  // namespace typedHttpsForms

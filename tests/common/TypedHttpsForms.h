#pragma once

#include <string>
#include <vector>

// Addresses an operator typed with "https" and a login, wrapped, mistyped or
// with too few slashes, as a shell, a page or a hurried hand leaves them:
// each must be fetched with TLS or refused before anything is fetched, its
// password ("Qs0plain") in no line. The source, the rc file and the
// preferences page are held to the same list.
namespace typedHttpsForms {

struct Form {
    const char* name;
    std::string typed;  // "PORT" stands for the port of the server it is tried against
};

inline const std::vector<Form>& forms()
{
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
        {"https as typed", "https://kwuser:Qs0plain@127.0.0.1:PORT/zarni/"},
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

}  // namespace typedHttpsForms

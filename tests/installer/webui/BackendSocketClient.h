#pragma once

#include "common/WebUiTransport.h"
#include "common/error.h"
#include "tests/common/PrivateNamespace.h"

#include <sys/inotify.h>
#include <sys/stat.h>
#include <poll.h>
#include <unistd.h>

#include <tinyxml.h>

#include <chrono>
#include <cstdlib>
#include <string>

// The front end's side of the back-end protocol, for tests that drive the real
// back end over its local socket: requests as the pages send them, replies
// read back. Runs where the back end's socket is (inside its private host).
class BackendSocketClient {
public:
    // `step`, when given, names the step of a session (demo::Session) that
    // runs the back end: every failure of a command says it.
    explicit BackendSocketClient(std::string socketPath = WebUiTransport::defaultSocketPath, std::string step = "")
        : socketPath_(std::move(socketPath)), step_(std::move(step))
    {
    }

    // How long a test waits for a wizard that a session's step starts, for
    // its step's marker and then for its back end each: the setting
    // KW_TEST_WIZARD_WAIT (seconds, 1 to 3600), 600 by default (the first
    // marker comes after the session's own start: its root and servers, which
    // take long on a loaded machine). It only bounds a run gone wrong: a
    // wizard that answers ends the wait at once.
    static std::chrono::seconds wizardWait()
    {
        const char* setting = std::getenv("KW_TEST_WIZARD_WAIT");
        const long seconds = setting ? std::strtol(setting, nullptr, 10) : 600;
        return std::chrono::seconds(seconds >= 1 && seconds <= 3600 ? seconds : 600);
    }

    // The back end of the wizard that the session's step `step` starts: the
    // step touches `marker` just before it starts the wizard (after its
    // set-up, which a test's wait must not count), and the wizard's back end
    // then answers at `socketPath`. Raises an error naming the step and what
    // never came when either is not there within wizardWait().
    static BackendSocketClient ofWizardStep(const std::string& step, const std::string& marker,
                                            const std::string& socketPath)
    {
        const std::chrono::seconds limit = wizardWait();
        if (!waitForPath(marker, limit))
            throw stepFailure(step, "its wizard never started: no " + marker + " within " +
                                        std::to_string(limit.count()) + " s");
        BackendSocketClient client(socketPath, step);
        if (!client.waitForBackend(limit))
            throw stepFailure(step, "its wizard's back end never answered at " + socketPath + " within " +
                                        std::to_string(limit.count()) + " s");
        return client;
    }

    // Waits until the socket exists (watching its directory, never longer than
    // `limit`) and the back end answers a ping "ok" (with `anyAnswer`: answers
    // at all, as it does while a newer installer is fetched); the back end
    // answers its first command only after it built the catalogue.
    bool waitForBackend(std::chrono::seconds limit = std::chrono::seconds(300), bool anyAnswer = false)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        if (!waitForPath(socketPath_, limit)) return false;
        // Between bind and listen a connection is refused: a few tries close that gap.
        for (int attempt = 0; attempt < 100000 && std::chrono::steady_clock::now() < deadline; ++attempt) {
            try {
                const std::string answer = status(command("ping"));
                if (answer == "ok" || (anyAnswer && !answer.empty())) return true;
            } catch (const error&) {
                ::sched_yield();
            }
        }
        return false;
    }

    // Waits until something exists at `path`, watching its directory (which must
    // exist), never longer than `limit`; whether it appeared.
    static bool waitForPath(const std::string& path, std::chrono::seconds limit)
    {
        struct stat info;
        return waitWatching(path.substr(0, path.rfind('/')), IN_CREATE, limit,
                            [&path, &info] { return ::stat(path.c_str(), &info) == 0; });
    }

    // Waits until the file holds `text` after its first `from` bytes (watching
    // the file, which must exist), never longer than `limit`; whether it did.
    static bool waitForText(const std::string& path, const std::string& text, std::size_t from,
                            std::chrono::seconds limit)
    {
        return waitWatching(path, IN_MODIFY, limit, [&path, &text, from] {
            return privatehost::readWhole(path).find(text, from) != std::string::npos;
        });
    }

    // One request as text, its reply body.
    std::string request(const std::string& text)
    {
        WebUiTransport client(WebUiTransport::Mode::client, socketPath_);
        return client.request(text);
    }

    // A command with its attributes (` name="value"`) and the request's further
    // elements. A failure says the command, and the step where one is named.
    std::string command(const std::string& name, const std::string& attributes = std::string(),
                        const std::string& content = std::string())
    {
        try {
            return request("<request><command value=\"" + name + "\"" + attributes + "/>" + content + "</request>");
        } catch (error& failure) {
            failure.addLevel(0, 0, 0, 0) << (step_.empty() ? std::string() : "step \"" + step_ + "\": ")
                                         << "the back end at " << socketPath_ << " did not answer the command \""
                                         << name << "\"";
            throw;
        }
    }

    // What an installation followed to its end told: the product's progress
    // "completed" or "failed" (or how the progress replies stopped), and the
    // console lines of all progress deltas joined.
    struct Installation {
        std::string outcome;
        std::string console;
    };
    // Asks for the progress deltas until the job's outcome is told.
    Installation followInstallation()
    {
        Installation installation{"never done", std::string()};
        for (int asked = 0; asked < 1000000; ++asked) {
            const std::string reply = command("get_progress_delta");
            if (status(reply) != "ok") {
                installation.outcome = "progress answered " + brief(reply);
                break;
            }
            installation.console += find(reply, "console");
            const std::string state = find(reply, "progress", "status");
            if (state == "completed" || state == "failed") {
                installation.outcome = state;
                break;
            }
        }
        return installation;
    }

    // The reply's status and, for a page, its id: "ok", "bad_page installation-types".
    static std::string brief(const std::string& reply)
    {
        const std::string page = find(reply, "page", "id");
        const std::string state = status(reply);
        return page.empty() ? state : state + " " + page;
    }

    // The reply root's attribute "status" ("" for an unreadable reply).
    static std::string status(const std::string& reply) { return rootAttribute(reply, "status"); }

    // An attribute of the reply root: "error_message", "error_class".
    static std::string rootAttribute(const std::string& reply, const char* name)
    {
        TiXmlDocument document;
        document.Parse(reply.c_str());
        const TiXmlElement* root = document.RootElement();
        const char* value = root ? root->Attribute(name) : nullptr;
        return value ? value : "";
    }

    // The text of the first element of that name anywhere in the reply, or of
    // its attribute when one is named.
    static std::string find(const std::string& reply, const std::string& element,
                            const std::string& attribute = std::string())
    {
        TiXmlDocument document;
        document.Parse(reply.c_str());
        const TiXmlElement* found = search(document.RootElement(), element);
        if (!found) return std::string();
        if (!attribute.empty()) return found->Attribute(attribute.c_str()) ? found->Attribute(attribute.c_str()) : "";
        return found->GetText() ? found->GetText() : "";
    }

private:
    // Waits until `done()` holds, asking again whenever inotify reports one of
    // `events` on `watched`, never longer than `limit`; whether it held.
    template <class Done>
    static bool waitWatching(const std::string& watched, uint32_t events, std::chrono::seconds limit, const Done& done)
    {
        const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        if (watch < 0 || ::inotify_add_watch(watch, watched.c_str(), events) < 0) {
            if (watch >= 0) ::close(watch);
            return false;
        }
        const auto deadline = std::chrono::steady_clock::now() + limit;
        bool held = false;
        while (!(held = done())) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) break;
            struct pollfd ready = {watch, POLLIN, 0};
            if (::poll(&ready, 1, static_cast<int>(left.count())) > 0) {
                char seen[4096];
                while (::read(watch, seen, sizeof seen) > 0) {
                }
            }
        }
        ::close(watch);
        return held;
    }

    static const TiXmlElement* search(const TiXmlElement* element, const std::string& name)
    {
        if (!element) return nullptr;
        if (element->ValueStr() == name) return element;
        for (const TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement())
            if (const TiXmlElement* found = search(child, name)) return found;
        return nullptr;
    }

    static error stepFailure(const std::string& step, const std::string& what)
    {
        error failure;
        failure << "step \"" << step << "\": " << what;
        return failure;
    }

    std::string socketPath_;
    std::string step_;
};

#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// The secrets a run has read (a source's password, a proxy password, the value
// of a setting that is a password), registered where each is read, and masked
// by value where the program writes text it read from a secret's carrier: an
// address (a source, a mirror, a proxy), a setting's value, an outside tool's
// or library's text (apt, dnf, rpm, libcurl, their output passed through). The
// caller that inserts such a text marks it (CarriedText below; Log::writeRaw
// for a command's output); the shape-based masks (redact) mask a password
// where a line shows it as a URL's login.
//
// Nothing else is masked by value: the catalogue's ids, names and versions,
// package names, paths, the program's own words, told commands and XML names
// stay exact whatever a password is (a password that equals a product's id is
// no reason to change the id: that value shown is not the secret shown, and a
// consumer or a page reads it back). Only secrets are registered.
//
// A value: a test builds its own and asks masked(). The run's registry is one
// process-wide object (ofRun) because the carriers' texts are written from
// every thread and every layer; a password read on one thread by one model
// must be masked in the tool text another thread logs. It depends on nothing
// but the standard library, so that the log can use it without a circle (it
// never logs, never raises).
//
// Thread-safe: values are added under a lock; masking reads a snapshot that an
// addition replaces, never changes. A value registered stays for the run.
class Secrets {
public:
    // Values shorter than this are not masked by value: a password of one to
    // three bytes ("pw", "a1b") stands inside ordinary words, numbers and
    // paths, and masking each occurrence would shred every line. Such a
    // password is masked where it stands as a password (by position, the
    // shape-based masks) only.
    static constexpr std::size_t shortest = 4;
    // What a masked value shows as (Address::mask).
    static constexpr const char* mask = "***";

    // Registers `value` when it is at least `shortest` bytes long.
    void add(const std::string& value);
    // The registered values, longest first.
    std::shared_ptr<const std::vector<std::string>> values() const;
    // `text` with every registered value masked (masked(text, values())).
    std::string masked(const std::string& text) const;

    // `text` with each non-empty one of `values` masked wherever it stands,
    // longest first: raw, and with any of its bytes written as "%XX" (upper or
    // lower case hex digits: as a URL or a query carries it, encoded whole or
    // in part) or as an XML or HTML character reference ("&amp;", "&#39;",
    // "&#x3C;": as an attribute or a page carries it). The one home of masking
    // by value (redact::text masks its given secrets here).
    static std::string masked(const std::string& text, const std::vector<std::string>& values);

    // The run's registry, alive until the process ends (lines are logged
    // during exit too).
    static Secrets& ofRun();
    // Tests only: no value registered, as in a fresh process.
    void resetState();

private:
    mutable std::mutex mutex_;
    std::shared_ptr<const std::vector<std::string>> values_ = std::make_shared<const std::vector<std::string>>();
};

// A text read from a secret's carrier (an outside tool's or library's
// message, a command's output, an address, a setting's value), marked where
// it is inserted into a log line, an error or a message's argument: written to
// a stream, it shows with every secret the run registered masked by value
// (Secrets::ofRun), whatever shape it stands in there. The text around it, the
// program's own, stays as it is.
class CarriedText {
public:
    explicit CarriedText(std::string text) : text_(std::move(text)) {}
    // The text as it may be shown.
    std::string shown() const;
    // The text as read, for a reader that is no output (a parser).
    const std::string& read() const { return text_; }

private:
    std::string text_;
};

std::ostream& operator<<(std::ostream& out, const CarriedText& text);

#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

// The secrets a run has read (a source's password, a proxy password, a value
// whose key names a password), registered where each is read and masked by
// value at every place text leaves the program: the console, the log, the error
// report, the XML answers, the web back end's replies. The shape-based masks
// (redact) read a password only where a line shows it as a URL's login; a
// password read a moment before may stand in any other shape (a path, a
// fragment, a told command, a percent-encoded query, an XML attribute), and
// only its value finds it there.
//
// A value: a test builds its own and asks masked(). The run's registry is one
// process-wide object (ofRun) because its sinks are process-wide: the log and
// the console are written from every thread and every layer, and a password
// read on one thread by one model must be masked in a line another thread
// logs; handing the registry to each reader and sink would thread it through
// every layer for no gain. It depends on nothing but the standard library, so
// that the log can use it without a circle (it never logs, never raises).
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

    // While it lives, what is written to `stream` (the program's standard
    // output or error) reaches the stream's own buffer with `secrets` masked:
    // every text the operator's terminal or a script reads, whichever code
    // wrote it. Unbuffered, so that the order of the output and its flushes
    // stay as they were: each piece written is masked as it comes, a secret
    // written in two pieces is not seen whole (no writer splits one). A
    // secret that equals a name of an XML answer is masked there too: no
    // answer shows a secret, even to stay well-formed.
    class OutputMask : public std::streambuf {
    public:
        OutputMask(std::ostream& stream, const Secrets& secrets);
        ~OutputMask() override;
        OutputMask(const OutputMask&) = delete;
        OutputMask& operator=(const OutputMask&) = delete;

    protected:
        int_type overflow(int_type c) override;
        std::streamsize xsputn(const char* text, std::streamsize size) override;
        int sync() override;

    private:
        std::ostream& stream_;
        std::streambuf* target_;
        const Secrets& secrets_;
    };

private:
    mutable std::mutex mutex_;
    std::shared_ptr<const std::vector<std::string>> values_ = std::make_shared<const std::vector<std::string>>();
};

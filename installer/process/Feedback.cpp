/*
 * Derives the operator's consent from which flag files exist in one directory, checking them
 * afresh on every query, and stores the product and group as small files beside them. mayReport
 * combines that state with two process-wide switches: the build file's permission and whether an
 * undecided operator counts as agreeing.
 */
#include "installer/process/Feedback.h"

#include "common/Log.h"
#include "common/StringUtils.h"
#include "common/fileops.h"

#include <sys/stat.h>

#include <atomic>
#include <fstream>
#include <sstream>

const char* const Feedback::directory = "/var/kestavine";

namespace {

constexpr bool kAllowedByConfig = true;
constexpr bool kUndecidedCountsAsConsent = false;
std::atomic<bool> allowedByConfig(kAllowedByConfig);
std::atomic<bool> undecidedCountsAsConsent(kUndecidedCountsAsConsent);

std::string pathOf(const char* name) { return std::string(Feedback::directory) + "/" + name; }

bool present(const char* name)
{
    struct stat info;
    // lstat does not follow links, so any entry under the name counts, including a dangling
    // symlink or a directory.
    return ::lstat(pathOf(name).c_str(), &info) == 0;
}

void write(const char* name, const std::string& content)
{
    fileops::create_directory(Feedback::directory);
    fileops::install_file(pathOf(name), content, 0600);
}

}  // namespace

Feedback::State Feedback::state()
{
    if (present("feedback-disabled")) return disabled;
    if (present("feedback-enabled")) return enabled;
    return undecided;
}

bool Feedback::isEnabled() { return state() == enabled; }

bool Feedback::isUndecided() { return state() == undecided; }

void Feedback::setEnabled(bool on)
{
    Log(3, true) << "Feedback::setEnabled(" << (on ? "true" : "false") << ")";
    // The new flag goes in before the old one goes, so no crash between the two
    // leaves the operator's answer lost (both present reads as disabled).
    if (on) {
        fileops::create_directory(directory);
        fileops::remove(pathOf("feedback-disabled"));
        write("feedback-enabled", std::string());
    } else {
        write("feedback-disabled", std::string());
        fileops::remove(pathOf("feedback-enabled"));
    }
}

void Feedback::setProduct(const std::string& productId) { write("feedback-product", productId); }

void Feedback::setGroupId(const std::string& groupId) { write("feedback-group-id", groupId); }

std::string Feedback::getProduct()
{
    // A missing or unreadable file leaves the stream empty, so the result falls back to the
    // default.
    std::ifstream in(pathOf("feedback-product"), std::ios::binary);
    std::ostringstream content;
    if (in) content << in.rdbuf();
    const std::string product = trim(content.str());
    return product.empty() ? std::string("zarni") : product;
}

void Feedback::setAllowedByConfig(bool allowed) { allowedByConfig = allowed; }

bool Feedback::isAllowedByConfig() { return allowedByConfig; }

// Nothing here sets it back to false except resetSwitches.
void Feedback::allowAsking() { undecidedCountsAsConsent = true; }

void Feedback::resetSwitches()
{
    allowedByConfig = kAllowedByConfig;
    undecidedCountsAsConsent = kUndecidedCountsAsConsent;
}

bool Feedback::mayReport()
{
    // A build file that forbids feedback wins even over an operator who enabled it.
    if (!allowedByConfig) return false;
    switch (state()) {
    case enabled:
        return true;
    case undecided:
        // False at start, so an undecided operator blocks reports until allowAsking has run in
        // this process.
        return undecidedCountsAsConsent;
    case disabled:
        break;
    }
    // Reached for disabled, and for any value outside the three states.
    return false;
}

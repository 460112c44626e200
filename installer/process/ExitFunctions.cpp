/*
 * Ends a run: both exit paths send the notice mail, log the outcome, may wait for the operator and
 * then raise driver::SystemExit. A success notice is held back by a process-wide flag until
 * start-up sets it, while a failure notice is not. The address is checked before it reaches the
 * mail command.
 */
#include "installer/process/ExitFunctions.h"

#include "common/Log.h"
#include "common/Messages.h"
#include "common/SystemUtils.h"
#include "installer/options/Options.h"
#include "installer/options/OutputSettings.h"
#include "installer/process/SystemExit.h"

#include <atomic>
#include <iostream>
#include <limits>

namespace {

// Starts false and is only ever set, never cleared, so every run that has not yet reached a driver
// suppresses its success mail.
std::atomic<bool> successMailAllowed{false};

}  // namespace

void allowSuccessMail() { successMailAllowed = true; }

bool isUsableMailAddress(const std::string& address)
{
    if (address.empty() || address[0] == '-') return false;
    for (const char c : address) {
        const unsigned char byte = static_cast<unsigned char>(c);
        // Bytes up to 0x20 cover every control character and the blank, and 0x7f is DEL. Bytes
        // from 0x80 up pass, so an address with UTF-8 letters is accepted: "a b@x" is refused,
        // "é@x" passes.
        if (byte <= ' ' || byte == 0x7f) return false;
    }
    return true;
}

void sendNotificationMail(bool success)
{
    // Failure mails skip this gate.
    if (success && !successMailAllowed) return;
    const std::string address = Options::getInstance().notifyEmail;
    if (address.empty()) return;
    if (!isUsableMailAddress(address)) {
        Log(1, true) << "Warning: the notification address '" << address << "' is not usable; no mail was sent.";
        return;
    }
    const std::string subject =
        std::string(success ? "The Panel was successfully updated at " : "Failed to update the Panel at ") + getHostName();
    const std::string body = Log::errors.str() + "\n\n---\n" + Messages::get("Kitwright") + ".";
    if (sendMail(address, subject, body)) Log(1, true) << "A message was sent to " << address;
}

void waitForEnterKey()
{
    const Options& options = Options::getInstance();
    if (!options.removeEverything || !options.interactiveUninstall) return;
    std::cout << Messages::get("press_enter_to_exit") << std::endl;
    std::cin.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
}

void exitWithSuccess()
{
    sendNotificationMail(true);
    Log(3, true) << "Exit with success";
    waitForEnterKey();
    driver::raiseSystemExit(0);
}

void exitWithError()
{
    sendNotificationMail(false);
    // With XML output the run ends here with 0, before "Exit with error" is logged and before any
    // wait for Enter.
    if (xmlOutput) driver::raiseSystemExit(0);
    Log(3, true) << "Exit with error";
    waitForEnterKey();
    driver::raiseSystemExit(1);
}

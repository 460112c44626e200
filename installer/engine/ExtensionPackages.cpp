/*
 * Installs and removes extension catalogue packages by running the extension command once per
 * package. removePackages takes the remover records from a list, finds the installed extension
 * each one removes and uninstalls it, recording its display name. installPackages takes the
 * extension records that are not system packages and installs each from its download URL. Both go
 * through runExtensionCommand, which a Run record fills with its step and failure texts. A value
 * that fails its check, or a non-zero exit code, throws an error, and no later package in the list
 * is processed.
 */
#include "installer/engine/ExtensionPackages.h"

#include "installer/engine/Installer.h"
#include "installer/downloads/ExtensionCommand.h"

#include "common/Command.h"
#include "common/Log.h"
#include "common/Messages.h"
#include "common/Progress.h"
#include "common/Secrets.h"
#include "common/StringUtils.h"
#include "common/error.h"
#include "common/packages/Dependency.h"
#include "common/packages/ExtCatalogPackage.h"
#include "common/packages/Repository.h"

#include <sstream>

namespace {

// What differs between the two runs of the extension command.
struct Run {
    const char* debugVerb;  // "uninstalling" or "installing"
    const char* stepId;     // also the key of the step's text
    const char* failure;    // " uninstallation failed" or " installation failed"
    // The message key whose three slots take the display name, the package code and the reason.
    const char* errorKey;
    bool withVersion;       // the failure line names the version too
};

const Run uninstallRun{"uninstalling", "install_remove", " uninstallation failed", "err_ext_package_remove", true};
const Run installRun{"installing", "install_install_package", " installation failed", "err_ext_package_install",
                     false};

// Refusals and failed runs both end in this error, so the operator sees one message shape for
// either.
error runFailure(const Run& run, const ExtCatalogPackage& package, const std::string& why)
{
    return error(4, 0, 2, 2) << (Messages::format(run.errorKey) % MessageText::name(package.getDisplayName()) %
                                 package.getCode() % why);
}

void runExtensionCommand(const Run& run, const ExtCatalogPackage& package, const std::string& option,
                         const std::string& value, bool valid)
{
    const std::string name = package.getName();
    Log(3, true) << "DEBUG " << run.debugVerb << " extension package " << name;
    Progress::stepAndLog(run.stepId, Messages::get(run.stepId) + package.getDisplayName());
    // The values come from the network feed; one that slipped past the feed's
    // check never reaches a shell.
    if (!valid) {
        Log(1, true) << "Extension package " << name << " has an unusable " << option << " value; not run";
        // The step has already been announced, so the refusal shows as that step's failure; the
        // rejected value appears quoted.
        throw runFailure(run, package, "refused to run the extension command with " + option + " " + quoteString(value));
    }
    std::ostringstream output;
    std::ostringstream errorOutput;
    // Option and value form the command line together; stdout and stderr are captured apart, so
    // both can be logged and stderr alone can become the reason.
    const int code = executeCommand(ExtensionCommand::commandLine({option, value}), false, false, &output,
                                    &errorOutput);
    if (code == 0) return;
    const std::string out = output.str();
    const std::string err = errorOutput.str();
    {
        // The block ends this Log object's lifetime before the error is thrown.
        Log line(1, true);
        line << "Extension package " << name;
        if (run.withVersion) line << " " << package.getVersion();
        line << run.failure << " with code " << code << ", stdout: " << CarriedText(out)
             << "\nstderr: " << CarriedText(err);
    }
    // Only stderr, as CarriedText shows it, becomes the reason in the error; stdout goes to the
    // log alone.
    throw runFailure(run, package, CarriedText(err).shown());
}

}  // namespace

// Keeps the repository pointer, which only removePackages uses, to look up installed records.
ExtensionPackages::ExtensionPackages(Repository* repository) : repository_(repository) {}

void ExtensionPackages::removePackages(const std::vector<const Package*>& packages, std::vector<std::string>& removed)
{
    std::vector<const Package*> removers;
    for (const Package* package : packages)
        if (Installer::isRemoverPackage(package)) removers.push_back(package);
    const std::string listed = packageListText(removers);
    Log(3, true) << "DEBUG remove extension packages: " << listed;
    for (const Package* remover : removers) {
        // A remover names what it takes as its first obsoletes entry, and that name is looked up
        // among the installed records.
        const std::string name = remover->getObsoletes().front()->toString();
        const auto* extension = dynamic_cast<const ExtCatalogPackage*>(repository_->findInstalled(name));
        // A name with no installed record, or whose installed record is not an extension, is
        // skipped and not added to removed.
        if (!extension) continue;
        uninstallPackage(extension);
        // A display name is appended only after its uninstall returned, so when a later one
        // throws, the names already removed stay in the list.
        removed.push_back(extension->getDisplayName());
    }
}

void ExtensionPackages::installPackages(const std::vector<const Package*>& packages)
{
    // Extensions are recognised by their dynamic type, and those typed as system packages are left
    // out.
    std::vector<const Package*> extensions;
    for (const Package* package : packages)
        if (dynamic_cast<const ExtCatalogPackage*>(package) && package->getType() != Package::typeSystem)
            extensions.push_back(package);
    const std::string listed = packageListText(extensions);
    Log(3, true) << "DEBUG install extension packages: " << listed;
    // The static_cast relies on the dynamic_cast filter above having kept only extension records.
    for (const Package* package : extensions) installPackage(static_cast<const ExtCatalogPackage*>(package));
}

void ExtensionPackages::uninstallPackage(const ExtCatalogPackage* package)
{
    if (!package) return;
    const std::string code = package->getCode();
    // The package code goes to --uninstall, and isValidCode decides whether the command may run at
    // all.
    runExtensionCommand(uninstallRun, *package, "--uninstall", code, ExtensionCommand::isValidCode(code));
}

void ExtensionPackages::installPackage(const ExtCatalogPackage* package)
{
    if (!package) return;
    const std::string url = package->getDownloadUrl();
    // The download URL goes to --upgrade-url; when isValidDownloadUrl rejects it, the error is
    // thrown before any command runs.
    runExtensionCommand(installRun, *package, "--upgrade-url", url, ExtensionCommand::isValidDownloadUrl(url));
}

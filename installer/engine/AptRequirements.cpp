/*
 * Reads apt-get check's report of unmet dependencies and turns it into UnmetRequirement records,
 * either for a chosen set of packages or for all the others. installedUnmet runs the check, splits
 * its standard output into lines and passes them to unmetIn. unmetIn is a pure parser driven by
 * three pieces of state: whether it is inside the block under the heading, the package named by
 * the last " NAME : " line, and whether the previous dependency ended in " or". A non-zero exit is
 * an error only when the heading never appeared in the output.
 */
#include "installer/engine/AptRequirements.h"

#include "installer/sources/SystemPackageTools.h"

#include "common/Command.h"
#include "common/Log.h"
#include "common/Messages.h"
#include "common/Progress.h"
#include "common/Secrets.h"
#include "common/StringUtils.h"
#include "common/error.h"

#include <algorithm>
#include <sstream>

namespace {

// apt's first line of a package's unmet dependencies: " NAME : KIND: WHAT";
// the package's further ones carry only "KIND: WHAT", indented below it.
constexpr char packageSeparator[] = " : ";
// The end of a dependency whose next alternative follows on the next line.
constexpr char alternativeMark[] = " or";

}  // namespace

std::vector<UnmetRequirement> AptRequirements::unmetIn(const std::vector<std::string>& aptOutput,
                                                       const std::vector<std::string>& names, Whose whose)
{
    std::vector<UnmetRequirement> unmet;
    // listing starts at the heading line and ends at the first line that is empty or not indented,
    // so only the block under the heading is parsed.
    bool listing = false;
    bool alternative = false;
    // package carries over to the indented lines without " : ", which belong to the last named
    // package.
    std::string package;
    for (const std::string& line : aptOutput) {
        if (line.find(SystemPackageTools::aptUnmetHeading) != std::string::npos) {
            listing = true;
            continue;
        }
        if (!listing) continue;
        if (line.empty() || line[0] != ' ') {
            listing = false;
            continue;
        }
        std::string what = trim(line);
        const std::string::size_type separator = line.find(packageSeparator);
        if (separator != std::string::npos) {
            package = trim(line.substr(0, separator));
            package = package.substr(0, package.find(':'));
            what = trim(line.substr(separator + std::string(packageSeparator).size()));
        }
        const bool named = std::find(names.begin(), names.end(), package) != names.end();
        // listed is true for a named package under Whose::named, or for an unnamed one under
        // Whose::others. A line before any package line has an empty package and is never listed.
        const bool listed = !package.empty() && named == (whose == Whose::named);
        // The next alternative of the dependency before is a part of it.
        if (alternative && separator == std::string::npos) {
            // Example: "Depends: a but it is not installed or" followed by "b" gives one
            // requirement, "Depends: a but it is not installed or b". Nothing is appended when the
            // package is not listed.
            if (listed && !unmet.empty()) unmet.back().requirement += " " + what;
            // The chain goes on only while each alternative also ends with " or".
            alternative = endsWith(what, alternativeMark);
            continue;
        }
        alternative = endsWith(what, alternativeMark);
        if (!listed || what.empty()) continue;
        UnmetRequirement missing;
        missing.package = missing.name = package;
        missing.requirement = what;
        const std::string::size_type kindEnd = what.find(": ");
        const std::string kind = kindEnd == std::string::npos ? std::string() : what.substr(0, kindEnd);
        // Only Depends and PreDepends name something to install; "Depends: libx (>= 2) but 1 is
        // installed" gives "libx". Any other kind leaves required and installable empty.
        if (kind == "Depends" || kind == "PreDepends") {
            std::string required = what.substr(kindEnd + 2);
            required = required.substr(0, required.find(' '));
            missing.required = missing.installable = required.substr(0, required.find(':'));
        }
        unmet.push_back(missing);
    }
    return unmet;
}

std::vector<UnmetRequirement> AptRequirements::installedUnmet(const std::vector<std::string>& names, Whose whose)
{
    const ProgramCall command(SystemPackageTools::aptGet, {"check"});
    std::ostringstream output, errors;
    const int status = executeProgram(command, false, false, &output, &errors);
    Progress::checkTermination();
    std::vector<std::string> lines;
    std::istringstream text(output.str());
    // Whether the heading appeared anywhere decides if a non-zero status is an explained result or
    // a check that failed.
    bool reported = false;
    for (std::string line; std::getline(text, line);) {
        reported = reported || line.find(SystemPackageTools::aptUnmetHeading) != std::string::npos;
        lines.push_back(line);
    }
    std::vector<UnmetRequirement> unmet = unmetIn(lines, names, whose);
    // Standard error is only logged, never parsed; dependencies are read from standard output
    // alone.
    Log(3, true) << "DEBUG: '" << command << "' ended with " << status << ", " << unmet.size() << " unmet dependencies of "
                 << (whose == Whose::named ? "the products' packages" : "packages that are not the products'") << ": "
                 << CarriedText(errors.str());
    if (status != 0 && !reported) {
        error failure(4, 2, 2, 2);
        failure << (Messages::format("err_exec_non_zero") % SystemPackageTools::aptGet % status)
                << (Messages::format("err_exec_cmd") % command.shown());
        throw failure;
    }
    return unmet;
}

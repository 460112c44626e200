#include "installer/engine/AptRequirements.h"

#include "installer/sources/SystemPackageTools.h"

#include "common/Command.h"
#include "common/Log.h"
#include "common/Messages.h"
#include "common/Progress.h"
#include "common/StringUtils.h"
#include "common/error.h"

#include <algorithm>
#include <sstream>

namespace {

// apt's first line of a package's unmet dependencies: " NAME : KIND: WHAT";
// the package's further ones carry only "KIND: WHAT", indented below it.
constexpr char packageSeparator[] = " : ";

}  // namespace

std::vector<std::string> AptRequirements::unmetIn(const std::vector<std::string>& aptOutput,
                                                  const std::vector<std::string>& names)
{
    std::vector<std::string> unmet;
    bool listing = false;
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
        if (!package.empty() && !what.empty() && std::find(names.begin(), names.end(), package) != names.end())
            unmet.push_back(package + " (" + what + ")");
    }
    return unmet;
}

std::vector<std::string> AptRequirements::installedUnmet(const std::vector<std::string>& names)
{
    const std::string command = std::string(SystemPackageTools::aptGet) + " check";
    std::ostringstream output, errors;
    const int status = executeCommand(command, false, false, &output, &errors);
    Progress::checkTermination();
    std::vector<std::string> lines;
    std::istringstream text(output.str());
    bool reported = false;
    for (std::string line; std::getline(text, line);) {
        reported = reported || line.find(SystemPackageTools::aptUnmetHeading) != std::string::npos;
        lines.push_back(line);
    }
    std::vector<std::string> unmet = unmetIn(lines, names);
    Log(3, true) << "DEBUG: '" << command << "' ended with " << status << ", " << unmet.size()
                 << " unmet dependencies of the products' packages: " << errors.str();
    if (status != 0 && !reported) {
        error failure(4, 2, 2, 2);
        failure << (Messages::format("err_exec_non_zero") % SystemPackageTools::aptGet % status)
                << (Messages::format("err_exec_cmd") % command);
        throw failure;
    }
    return unmet;
}

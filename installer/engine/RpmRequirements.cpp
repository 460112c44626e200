#include "installer/engine/RpmRequirements.h"

#include "installer/sources/SystemPackageTools.h"

#include "common/Command.h"
#include "common/Log.h"
#include "common/Messages.h"
#include "common/Progress.h"
#include "common/StringUtils.h"
#include "common/error.h"

#include <cstring>
#include <sstream>

const char* const RpmRequirements::verifyCommand = "rpm -V --nofiles --nodigest --nosignature --noscripts";

namespace {

// rpm's line for a name it does not hold.
constexpr char notInstalled[] = " is not installed";

}  // namespace

std::vector<std::string> RpmRequirements::unmetIn(const std::vector<std::string>& rpmOutput)
{
    std::vector<std::string> unmet;
    for (const std::string& line : rpmOutput) {
        const std::string::size_type at = line.find(SystemPackageTools::rpmNeededBy);
        if (at == std::string::npos) continue;
        const std::string requirement = trim(line.substr(0, at));
        const std::string nevra = trim(line.substr(at + std::strlen(SystemPackageTools::rpmNeededBy)));
        if (!requirement.empty() && !nevra.empty()) unmet.push_back(nevra + " (" + requirement + ")");
    }
    return unmet;
}

std::vector<std::string> RpmRequirements::installedUnmet(const std::vector<std::string>& names)
{
    if (names.empty()) return {};
    std::string command = verifyCommand;
    for (const std::string& name : names) command += " " + shellQuote(name);
    std::ostringstream output, errors;
    // rpm itself is never signalled: a termination request waits for it.
    const int status = executeCommandToEnd(command, false, &output, &errors, std::string());
    Progress::checkTermination();
    std::vector<std::string> lines;
    std::istringstream text(output.str());
    std::size_t absent = 0;
    for (std::string line; std::getline(text, line);) {
        if (line.size() > std::strlen(notInstalled) &&
            line.compare(line.size() - std::strlen(notInstalled), std::string::npos, notInstalled) == 0)
            ++absent;
        lines.push_back(line);
    }
    std::vector<std::string> unmet = unmetIn(lines);
    Log(3, true) << "DEBUG: '" << command << "' ended with " << status << ", " << unmet.size()
                 << " unmet requirement(s), " << absent << " name(s) not installed: " << errors.str();
    if (status != 0 && unmet.empty() && absent == 0) {
        error failure(4, 2, 2, 2);
        failure << (Messages::format("err_exec_non_zero") % SystemPackageTools::rpm % status)
                << (Messages::format("err_exec_cmd") % command);
        throw failure;
    }
    return unmet;
}

/*
 * Collects requirements of installed packages that rpm finds unmet, by running rpm's verification
 * with file, digest, signature and script checks turned off, which leaves its dependency check,
 * over a list of names. installedUnmet runs rpm and decides whether a nonzero exit is a report or
 * a failure; unmetIn turns the needed-by lines it collects into UnmetRequirement records.
 */
#include "installer/engine/RpmRequirements.h"

#include "installer/sources/SystemPackageTools.h"

#include "common/Command.h"
#include "common/Log.h"
#include "common/Messages.h"
#include "common/Progress.h"
#include "common/Secrets.h"
#include "common/StringUtils.h"
#include "common/error.h"

#include <cstring>
#include <sstream>

namespace {

// rpm's line for a name it does not hold.
constexpr char notInstalled[] = " is not installed";

// The name of a NEVRA ("name-[epoch:]version-release.arch"): the name itself
// may hold dashes and dots, the three parts after it do not hold a dash.
std::string nameOfNevra(const std::string& nevra)
{
    // Example: bash-5.1.8-6.el9.x86_64 loses .x86_64, then -6.el9 and -5.1.8, giving bash.
    std::string name = nevra.substr(0, nevra.rfind('.'));
    for (int part = 0; part < 2; ++part) {
        const std::string::size_type dash = name.rfind('-');
        // With fewer than two dashes, or one at the start, the string is not of that form and is
        // returned whole.
        if (dash == std::string::npos || dash == 0) return nevra;
        name.erase(dash);
    }
    return name;
}

}  // namespace

std::vector<UnmetRequirement> RpmRequirements::unmetIn(const std::vector<std::string>& rpmOutput)
{
    std::vector<UnmetRequirement> unmet;
    for (const std::string& line : rpmOutput) {
        const std::string::size_type at = line.find(SystemPackageTools::rpmNeededBy);
        // Only lines with rpm's needed-by marker carry a requirement.
        if (at == std::string::npos) continue;
        UnmetRequirement missing;
        missing.requirement = trim(line.substr(0, at));
        missing.package = trim(line.substr(at + std::strlen(SystemPackageTools::rpmNeededBy)));
        // A marker with nothing before or after it yields no record.
        if (missing.requirement.empty() || missing.package.empty()) continue;
        missing.name = nameOfNevra(missing.package);
        // A requirement starting with ( is a rich dependency, whose required and installable stay
        // as constructed; for a plain one, required is its first word, libfoo.so.1 from
        // "libfoo.so.1 >= 2", and installable the whole requirement.
        if (missing.requirement[0] != '(') {
            missing.required = missing.requirement.substr(0, missing.requirement.find(' '));
            missing.installable = missing.requirement;
        }
        unmet.push_back(missing);
    }
    return unmet;
}

std::vector<UnmetRequirement> RpmRequirements::installedUnmet(const std::vector<std::string>& names)
{
    // No names: rpm is not run.
    if (names.empty()) return {};
    ProgramCall verify(SystemPackageTools::rpm, {"-V", "--nofiles", "--nodigest", "--nosignature", "--noscripts"});
    verify.setList(names, "packages", false);
    // rpm itself is never signalled: a termination request waits for it.
    const std::vector<ProgramRun> runs = executeProgramOver(verify, true);
    // Checked only after rpm has finished.
    Progress::checkTermination();
    std::vector<UnmetRequirement> unmet;
    for (const ProgramRun& run : runs) {
        std::vector<std::string> lines;
        std::istringstream text(run.output);
        std::size_t absent = 0;
        for (std::string line; std::getline(text, line);) {
            // The length check keeps a line that is only the phrase from counting as a name.
            if (line.size() > std::strlen(notInstalled) &&
                line.compare(line.size() - std::strlen(notInstalled), std::string::npos, notInstalled) == 0)
                ++absent;
            lines.push_back(line);
        }
        const std::vector<UnmetRequirement> found = unmetIn(lines);
        Log(3, true) << "DEBUG: '" << run.call << "' ended with " << run.status << ", " << found.size()
                     << " unmet requirement(s), " << absent << " name(s) not installed: " << CarriedText(run.errors);
        // A nonzero status counts as rpm's report when the run listed unmet requirements or names
        // not installed; otherwise it is raised as an error showing the command.
        if (run.status != 0 && found.empty() && absent == 0) {
            error failure(4, 2, 2, 2);
            failure << (Messages::format("err_exec_non_zero") % SystemPackageTools::rpm % run.status)
                    << (Messages::format("err_exec_cmd") % run.call.shown());
            throw failure;
        }
        // Results of all runs are kept in run order.
        unmet.insert(unmet.end(), found.begin(), found.end());
    }
    return unmet;
}

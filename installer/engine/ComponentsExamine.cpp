/*
 * Collects the examination scripts of the components and builds a run touches, sorts them into a
 * pre-install and a post-install list, and runs each list once as child processes. The constructor
 * does all the collecting through a ComponentManager visitor. doPreExamine, doPostExamine and
 * doFailurePostExamine each run one list, and a later call for the same phase returns the stored
 * verdict. Scripts fetched from a local source are copied into a private temporary directory,
 * which the destructor removes. A phase passes only when no result was recorded, so any non-zero
 * exit, signal or timeout fails it; exit code 2 is also marked unpassed.
 */
#include "installer/engine/ComponentsExamine.h"

#include "installer/catalogue/Build.h"
#include "installer/catalogue/Release.h"
#include "installer/components/ComponentManager.h"
#include "installer/components/KwComponent.h"
#include "installer/downloads/FileFetcher.h"

#include "common/Command.h"
#include "common/Log.h"
#include "common/Messages.h"
#include "common/POpen.h"
#include "common/Progress.h"
#include "common/Secrets.h"
#include "common/StringUtils.h"
#include "common/error.h"
#include "common/fileops.h"

#include <boost/filesystem.hpp>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace {

// The phase and mode an examination's scope asks for.
bool scopeFits(const std::string& scope, int mode, const char* phase)
{
    // Example: "pre_upgrade" fits phase pre in MODE_UPGRADE, "pre_any" fits every mode except
    // MODE_ERROR, and "post_install" never fits phase pre.
    const std::string prefix = std::string(phase) + "_";
    if (scope.compare(0, prefix.size(), prefix) != 0) return false;
    const std::string which = scope.substr(prefix.size());
    return (which == "install" && mode == KwComponent::MODE_INSTALL) ||
           (which == "upgrade" && mode == KwComponent::MODE_UPGRADE) ||
           (which == "update" && mode == KwComponent::MODE_UP2DATE) ||
           (which == "any" && mode != KwComponent::MODE_ERROR);
}

// The component mode that stands for what the run does to the release.
int releaseMode(const Release& release)
{
    // A release that is not actual counts as not calculated and maps to MODE_ERROR, which no scope
    // accepts, not even "any".
    switch (release.isActual() ? release.getUpdateMode() : Release::updateNotCalculated) {
    case Release::updateInstall: return KwComponent::MODE_INSTALL;
    case Release::updateMinor:
    case Release::updateMajor: return KwComponent::MODE_UPGRADE;
    case Release::updateInstalled: return KwComponent::MODE_UP2DATE;
    default: return KwComponent::MODE_ERROR;
    }
}

// "SIGINT (2)", or the number alone for a signal without a name.
std::string signalText(int signalNumber)
{
    // Example: 9 gives "SIGKILL (9)". A number with no name comes back as the plain number.
    const char* name = sigabbrev_np(signalNumber);
    return name ? "SIG" + std::string(name) + " (" + std::to_string(signalNumber) + ")"
                : std::to_string(signalNumber);
}

// The error text of a script with a line of the installer's own after it.
std::string withLine(const std::string& text, const std::string& line)
{
    // A newline is added only when the text has content that does not already end in one: ("",
    // "x") gives "x\n", and ("a", "x") gives "a\nx\n".
    return text + (text.empty() || text.back() == '\n' ? "" : "\n") + line + "\n";
}

}  // namespace

class ComponentsExamine::GetComponentForExamine : public ComponentManager::Visitor {
public:
    explicit GetComponentForExamine(ComponentsExamine& owner) : owner_(owner) {}

    void visit(KwComponentPtr component) override
    {
        const bool installs = component->isScheduledForInstall();
        // Builds of components being installed or removed bring their build examinations. The
        // component's own examinations are taken only for installs, in the component's install
        // mode.
        if (installs || component->willBeRemoved()) owner_.registerBuild(*component->getBuild(), handled_);
        if (!installs) return;
        for (const ExamineStep& step : component->examinations)
            owner_.registerExamination(step, component->getInstallMode(), component->name, *component->getBuild());
    }

private:
    ComponentsExamine& owner_;
    // The set is shared across the whole walk, so a build reached from several components, or as
    // an addon release's own build, is registered once.
    std::set<const Build*> handled_;
};

ComponentsExamine::ComponentsExamine(ComponentManager* components, FileFetcher* fetcher, const std::string& workMode,
                                     const std::string& commandLine, const Opsys& system)
    : fetcher_(fetcher), workMode_(workMode), commandLine_(commandLine), system_(system)
{
    setInstallationType(components);
    GetComponentForExamine visitor(*this);
    components->visit(visitor);
}

ComponentsExamine::~ComponentsExamine()
{
    // No directory exists when nothing was copied. Removal errors are ignored so that destruction
    // does not throw.
    if (copiesDirectory_.empty()) return;
    boost::system::error_code ignored;
    boost::filesystem::remove_all(copiesDirectory_, ignored);
}

void ComponentsExamine::setInstallationType(const ComponentManager* components)
{
    if (!components) throw std::invalid_argument("setInstallationType: Invalid argument 'componentManager'.");
    installationTypes_ = components->getInstallationTypes();
}

void ComponentsExamine::registerBuild(const Build& build, std::set<const Build*>& handled)
{
    // insert reports a build already seen, which also stops the recursion below from coming back
    // to it.
    if (!handled.insert(&build).second) return;
    const ReleasePtr release = build.getParent();
    if (!release) throw KW_INTERNAL_ERROR();
    const int mode = releaseMode(*release);
    for (const ExamineStep& step : build.examines()) registerExamination(step, mode, release->name(), build);
    if (build.isOwnBuildOfParent()) return;
    // An addon's build stands in the release: the release's own build brings
    // the examinations of the product.
    if (const BuildPtr own = release->getBestBuild(system_)) registerBuild(*own, handled);
}

void ComponentsExamine::registerExamination(const ExamineStep& step, int mode, const std::string& owner,
                                            const Build& build)
{
    std::vector<Examination>* list = nullptr;
    // A scope that fits neither phase in this mode, such as "post_install" during an upgrade, is
    // dropped without a log line.
    if (scopeFits(step.scope, mode, "pre"))
        list = &preExaminations_;
    else if (scopeFits(step.scope, mode, "post"))
        list = &postExaminations_;
    if (!list) return;

    const ExamineScript script(step);
    // Scripts are compared for equality, so the first component or build to register one keeps its
    // owner and versions.
    for (const Examination& known : *list)
        if (known.script == script) return;

    Examination examination(script);
    examination.owner = owner;
    const ReleasePtr release = build.getParent();
    if (!release) throw KW_INTERNAL_ERROR();
    examination.fromVersion = release->installedVersion();
    examination.toVersion = release->getVersion().toString();
    examination.osName = build.osName();
    examination.osVersion = build.osVersion();
    examination.osArch = build.osArch();
    list->push_back(examination);
    Log(2, true) << "Examination added: " << script.name() << ", context=\"" << owner
                 << "\", script=" << script.scriptPath() << ", launcher=" << script.launcherPath() << ", options=\""
                 << script.options() << "\", always=" << (script.always() ? "true" : "false");
}

bool ComponentsExamine::doPreExamine(bool skip)
{
    // Both normal phases pass return code 0. With skip set, only scripts marked always run.
    return runPhase("doPreExamine", "examine_presetup", preExaminations_, skip, 0, preResults_, preDone_);
}

bool ComponentsExamine::doPostExamine(bool skip)
{
    return runPhase("doPostExamine", "examine_postsetup", postExaminations_, skip, 0, postResults_, postDone_);
}

bool ComponentsExamine::doFailurePostExamine()
{
    // After a failure, only the always scripts run, with return code 1. This shares postDone_ with
    // doPostExamine, so whichever runs first decides and the other returns the stored verdict.
    return runPhase("doFailurePostExamine", "examine_postsetup", postExaminations_, true, 1, postResults_,
                    postDone_);
}

bool ComponentsExamine::hasUnpassed(const std::vector<ExamineResult>& results)
{
    for (const ExamineResult& result : results)
        if (result.unpassed) return true;
    return false;
}

bool ComponentsExamine::runPhase(const char* operation, const char* stepId,
                                 const std::vector<Examination>& examinations, bool skip, int returnCode,
                                 std::vector<ExamineResult>& results, bool& done)
{
    if (done) {
        Log(1, true) << "ComponentsExamine::" << operation << ": already has results";
        // A repeated call does not run the scripts again; it answers from the stored results.
        return results.empty();
    }
    if (examinations.empty()) {
        Log(1, true) << "ComponentsExamine::" << operation << ": no components for examination";
        // An empty list passes without setting done.
        return true;
    }
    Progress::stepAndLog(stepId, Messages::get("examine_perform"));
    results.clear();
    const Examination::RunValues values = runValues(returnCode);
    for (const Examination& examination : examinations) {
        if (skip && !examination.script.always()) continue;
        run(examination, values, results);
    }
    done = true;
    return results.empty();
}

Examination::RunValues ComponentsExamine::runValues(int returnCode) const
{
    Examination::RunValues values;
    values.returnCode = returnCode;
    values.home = get_home_dir();
    for (const auto& type : installationTypes_)
        values.preset += (values.preset.empty() ? "" : " ") + type.first + ":" + type.second;
    values.workMode = workMode_;
    values.arguments = commandLine_;
    // Only one trailing space is removed.
    if (!values.arguments.empty() && values.arguments.back() == ' ') values.arguments.pop_back();
    return values;
}

std::string ComponentsExamine::fetch(const Examination& examination, const std::string& path)
{
    try {
        const std::string file = fetcher_->getFile(path);
        // Files from a local source are used through a private copy; for other sources the fetched
        // path is used as it is.
        return fetcher_->getSource().isLocal() ? privateCopy(file) : file;
    } catch (error& failure) {
        // Adds a level naming the script to the fetch error and rethrows it, so the caller sees
        // which examination could not be launched.
        failure.addLevel(1, 1, 1, 2) << (Messages::format("err_examine_launch_failed") % examination.script.name());
        throw;
    }
}

std::string ComponentsExamine::privateCopy(const std::string& file)
{
    if (copiesDirectory_.empty()) {
        std::string pattern = fetcher_->getTargetDirectory();
        fileops::create_directory(pattern);
        fileops::ensure_trailing(pattern, '/');
        pattern += "examine.XXXXXX";
        // mkdtemp rewrites the XXXXXX suffix in place, so the pattern goes into a writable,
        // null-terminated buffer.
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (!::mkdtemp(name.data())) {
            const std::string reason = std::strerror(errno);
            throw error(4, 1, 1, 2) << (Messages::format("err_mkdir") % pattern % reason);
        }
        copiesDirectory_ = name.data();
    }
    // One directory per copy keeps the file's own name, which a launcher may show.
    const std::string directory = copiesDirectory_ + "/" + std::to_string(++copies_);
    // Mode 0700 leaves the copy readable only by the installer's own user.
    if (::mkdir(directory.c_str(), 0700) != 0) {
        const std::string reason = std::strerror(errno);
        throw error(4, 1, 1, 2) << (Messages::format("err_mkdir") % directory % reason);
    }
    const std::string copy = directory + "/" + fileops::basename(file);
    fileops::copy_file(file, copy);
    return copy;
}

void ComponentsExamine::run(const Examination& examination, const Examination::RunValues& values,
                            std::vector<ExamineResult>& results)
{
    const ExamineScript& script = examination.script;
    // Checked before anything is fetched: options the shell cannot read stop here.
    const std::string options = examination.expandOptions(values);
    const std::string scriptFile = fetch(examination, script.scriptPath());
    std::string program = scriptFile;
    std::string arguments = options;
    if (!script.launcherPath().empty()) {
        program = fetch(examination, script.launcherPath());
        // With a launcher, the launcher becomes the program, and the quoted script path goes
        // before the options as its first argument.
        arguments = shellQuote(scriptFile) + " " + options;
    }

    // A chmod failure is only a warning; the run goes on, and the shell reports if the program
    // cannot be executed.
    if (::chmod(program.c_str(), 0700) != 0) {
        const std::string reason = std::strerror(errno);
        Log(1, true) << "Warning: cannot make " << program << " executable: " << reason;
    }
    // Labels the program for SELinux; without SELinux chcon fails, which is fine.
    executeCommand("chcon system_u:object_r:bin_t:s0 " + shellQuote(program), false, false);

    // Only the program path is quoted here; the arguments go in as already expanded.
    const std::string command = shellQuote(program) + " " + arguments;
    std::istringstream noInput;
    std::ostringstream output, errorOutput;
    int status = 0;
    bool timedOut = false;
    {
        // exec: the script itself leads the group and its end is the status.
        std::unique_ptr<POpen> process = startProcessGroup("exec " + command, &noInput, &output, &errorOutput);
        process->setCancelable(true);
        process->setTimeLimit(limits_.timeLimit);
        process->setStopGrace(limits_.stopGrace);
        // wait returns the raw wait status, which the W macros below decode; the POpen itself ends
        // with this block.
        status = process->wait(false);
        timedOut = process->timedOut();
    }

    ExamineResult result;
    result.name = script.name();
    result.output = output.str();
    result.error = errorOutput.str();
    std::string code;
    // A script stopped at the time limit may also show as signalled, so timedOut is checked first.
    if (timedOut) {
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(limits_.timeLimit).count();
        code = "none, stopped at the time limit";
        result.error = withLine(result.error, (Messages::format("examine_time_limit") % seconds).str());
    } else if (WIFSIGNALED(status)) {
        code = "none, ended by signal " + signalText(WTERMSIG(status));
        const std::string line = (Messages::format("examine_signal") % signalText(WTERMSIG(status))).str();
        result.error = withLine(result.error, line);
    } else {
        code = std::to_string(WEXITSTATUS(status));
        // Exit code 2 marks the result unpassed. Any other non-zero exit is still recorded, so the
        // phase fails, but hasUnpassed does not see it.
        result.unpassed = WEXITSTATUS(status) == 2;
    }
    Log(2, true) << "Examination executed [" << command << "] with code " << code;
    Log(2, true) << " Output:";
    Log(2, true) << CarriedText(result.output);
    Log(2, true) << " Error:";
    // The log shows the script's own error text, without the line added for a timeout or signal.
    Log(2, true) << CarriedText(errorOutput.str());
    // Only an exit code of 0 leaves no result. A timeout or a signal is recorded whatever status
    // bits remain.
    if (timedOut || WIFSIGNALED(status) || WEXITSTATUS(status) != 0) results.push_back(result);
}

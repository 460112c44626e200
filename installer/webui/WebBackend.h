#pragma once

#include "installer/webui/BackendProtocol.h"
#include "installer/webui/PageHistory.h"
#include "installer/webui/RecoveryRecord.h"

#include "installer/session/InstallationSession.h"
#include "installer/webui/WebBackendSettings.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class ComponentsChangeset;
class InstallationThread;
class WebServerLauncher;
class WebUiTransport;
class bg_self_upgrade_task;
class error;

// The web wizard's back end (run mode 2): holds the wizard's installation
// session, starts the front end, and serves the front end's commands one at a
// time over the local socket, one request and one reply per connection.
//
// Commands mostly record what was asked and set a flag; the work stages, run
// at the top of every pass of the loop, carry the request out and complete the
// reply, which is sent just before the loop waits for the next command. The
// wizard's position is the page history. The installation and the download of
// a newer installer run on background threads (InstallationThread,
// bg_self_upgrade_task); while a job exists, the commands that would change
// or read the objects it works with are refused.
//
// Used on the main thread only.
class WebBackend {
public:
    // The transport's socket path and wait limit: the defaults unless a test
    // names others. The front end starts as the options say. `startNotes`
    // (start-up's words for the operator) go as warnings with the first reply
    // that carries them: the first page's.
    explicit WebBackend(const std::vector<MessageText>& startNotes = {});
    ~WebBackend();
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    // The command loop. Returns after an exit command; otherwise left by
    // WebUiTransport::timeout (idle, no job running, none kept a stop),
    // Progress::Interrupted (a termination signal no running job takes over,
    // or one the job kept), driver::SystemExit (kept by the job). What the job
    // kept is raised at the top of the pass after its end, also with no
    // command; its end wakes the loop's wait for that.
    void run();
    // Once run() is left without a running job: unless an installation
    // committed its changes (or a failure settled them), the signing keys go
    // back as they were found; where one stays changed, error (4,1,0,0)
    // "error_wizard_keys_changed" names each with the command that mends it.
    void leaveKeysAsFound();

private:
    class BadPage {};

    // --- The loop ---
    // False when a stage ended the pass early.
    bool runStages();
    // Whether a termination signal goes to the job, which acts on it at its
    // next check: only while the job runs.
    bool jobTakesTermination() const;
    // Once the job has ended: raises the stop or interruption it kept, if any.
    void raiseWhatTheJobKept() const;
    void handleCommand();
    void dispatch(BackendProtocol::Request& request);
    void refuseWhileJob() const;
    void requireComponents() const;
    // A command reading the component tree: a kept failure first, then the
    // tree must exist and no job may be working with it.
    void admitComponentsRead() const;

    // --- Commands ---
    void getReleasesList();
    void setPreferences(BackendProtocol::Request& request);
    BackendProtocol::Preferences currentPreferences() const;
    bool sourceLocked() const;
    void getComponentsForUpdate();
    void sendProgress(bool delta);
    void getProductIcon(const xmlbind::ElementHandle& root);
    void answerSelfUpgrade(const std::string& command, const xmlbind::ElementHandle& root);
    [[noreturn]] void restartSelfUpgraded();
    void startSelfUpgrade();

    // --- Stages ---
    void catalogueStage();
    void applyCommandLineReleases();
    bool releaseStage();
    void buildStage();
    void presetStage();
    void listStage();
    bool componentStage();
    void selectionCheck();
    void examinationStage();
    void parameterStage();
    void parameterValuesStage();
    void installationStart();
    // The failure the page is to tell: unless a job owns the session, the
    // run's signing keys are settled first (taken back, what stays added to
    // the failure's words, InstallationSession::settleAfterFailure); then
    // "Error: " with its words is logged and the failure recorded.
    void recordFailure(error& failure);
    // The component list with the changeset and its dependency report.
    void sendChangeset(const ComponentsChangeset& changeset);

    // --- Resets ---
    // The session's reset at the depth named, and the back end's own state
    // that goes with it: new preferences drop the catalogue (the repository
    // stays); a new start drops everything.
    void preferencesReset();
    void fullReset();

    // The options as read at start; the preferences change its source and
    // target directory.
    WebBackendSettings settings_;
    // The start page, for the first catalogue stage only.
    std::string startPage_;
    // The command line's release selectors, when the wizard starts on the
    // releases or installation types page: applied by the first catalogue
    // stage that can, then emptied.
    std::vector<Options::ProductSelection> commandLineReleases_;

    // Objects of the wizard, in the order they are released at the end
    // (reverse of this list): the job and the front end go before the
    // session whose objects they use.
    InstallationSession session_;
    std::unique_ptr<InstallationThread> job_;
    std::unique_ptr<bg_self_upgrade_task> selfUpgrade_;
    std::unique_ptr<BackendProtocol> reply_;
    std::unique_ptr<WebUiTransport> transport_;
    std::unique_ptr<WebServerLauncher> launcher_;

    // Pending requests.
    std::vector<BackendProtocol::ProductSelection> productSelections_;
    std::vector<BackendProtocol::ComponentSelection> componentSelections_;
    BackendProtocol::ParamValues paramValues_;
    std::vector<std::string> presetProducts_;

    PageHistory pages_;
    RecoveryRecord recovery_;
    std::string lastConfigurationCheck_;
    // Icons fetched, by product id and state, for the life of the back end.
    std::map<std::string, std::string> icons_;

    // The wizard's road: the work the stages owe next, or the operator's answer
    // the road waits for. One value: a later request replaces what an earlier
    // one left owing. The answers are admitted only while the road waits for
    // them: a client cannot skip the components page, the selection check,
    // the resolution's confirmation or the examination.
    enum class Stage {
        idle,                 // nothing owed on the road
        releasesChosen,       // product_selection: the release stage picks the next page
        presetDue,            // the installation types' presets are to be applied
        checkDue,             // the applied choice is to be checked
        examinationDue,       // the pre-installation examination is to run
        examinationShown,     // the examination did not pass: the operator reads and accepts it, or not
        parametersDue,        // the examination passed: the settings are to be asked
        parametersAsked,      // the settings page waits for the operator's values
        installationDue,      // the job is to start
    };
    // The one way the stage changes; logged at debug level with the reason.
    void advance(Stage next, const char* why);
    // A command that answers the road: only while it waits for that answer,
    // else "bad_page".
    void admitAt(Stage waiting) const;
    // The examination's result is void (new builds, preferences, a new start,
    // components chosen or shown anew): an examination or a settings question
    // still owed, or the operator's answer to either, is dropped.
    void dropExamination(const char* why);
    static const char* stageName(Stage stage);
    Stage stage_ = Stage::idle;

    // Beside the road, each a pending value of its own: the list the list
    // stage owes the last command's reply (asked for by a command, answered
    // in the same command's passes, whatever the road's stage), and how the
    // loop is to end (asked by the exit command, or by a wait that timed out;
    // either is dropped by the next command).
    enum class ListOwed { none, releases, components };
    ListOwed listOwed_ = ListOwed::none;
    enum class Ending { none, exit, idle };
    Ending ending_ = Ending::none;
    // And the run's signing keys in rpm's database: as the configuration of
    // the chosen builds made them, or taken back by a failure the page told
    // (recordFailure). The installation start imports them again before the
    // job: the installation needs them, and the page said they went back.
    enum class Keys { asConfigured, takenBack };
    Keys keys_ = Keys::asConfigured;
};

// The web back end's set-up, command loop and commands; the work stages are in
// WebBackendStages.cpp.

#include "installer/webui/WebBackend.h"

#include "common/Log.h"
#include "common/Messages.h"
#include "common/Progress.h"
#include "common/WebUiTransport.h"
#include "common/error.h"
#include "installer/catalogue/BuildManager.h"
#include "installer/catalogue/Product.h"
#include "installer/catalogue/Release.h"
#include "installer/drivers/DriverEntryPoints.h"
#include "installer/engine/ComponentsExamine.h"
#include "installer/options/Options.h"
#include "installer/downloads/Downloader.h"
#include "installer/downloads/SelfUpgrade.h"
#include "installer/process/Feedback.h"
#include "installer/process/ProxyEnvironment.h"
#include "installer/process/ReportError.h"
#include "common/UpdateServer.h"
#include "installer/webui/InstallationThread.h"
#include "installer/webui/WebServerLauncher.h"
#include "installer/webui/bg_self_upgrade_task.h"

#include <stdlib.h>

#include <chrono>
#include <thread>

WebBackend::WebBackend(const std::vector<MessageText>& startNotes)
    : settings_(WebBackendSettings::fromOptions(Options::getInstance())), session_(settings_.session)
{
    reply_ = std::make_unique<BackendProtocol>();
    // The first page the operator opens carries them.
    for (const MessageText& note : startNotes) reply_->pushWarning(note);
    transport_ = std::make_unique<WebUiTransport>(WebUiTransport::Mode::server);
    launcher_ = std::make_unique<WebServerLauncher>(settings_.launcher);
    startPage_ = settings_.startPage;
    if (startPage_ == PageHistory::installationTypes || startPage_ == PageHistory::releases)
        commandLineReleases_ = settings_.releaseSelectors;
    ReportError::setSourceUrl(settings_.sources.source);
}

WebBackend::~WebBackend()
{
    // The front end first, then the socket; the job before the session's
    // objects it borrows, which the session releases last.
    launcher_.reset();
    transport_.reset();
    reply_.reset();
    selfUpgrade_.reset();
    job_.reset();
}

void WebBackend::leaveKeysAsFound()
{
    // A job still running owns the session; one that ended committed its
    // installation or settled its failure.
    if (job_ && job_->outcome().running()) return;
    try {
        session_.settleKeysOfALook(Messages::get("error_wizard_keys_changed"));
    } catch (error& failure) {
        const std::string line = (Messages::format("error_line") % BackendProtocol::errorText(failure)).str();
        Log(0, true) << line;
        Progress::fail(failure.userText());
        throw;
    }
}

void WebBackend::run()
{
    for (;;) {
        // An operator who stopped the run sees it stop once the job has acted
        // on it, whether a front end is left to ask for the outcome or not.
        raiseWhatTheJobKept();
        if (!jobTakesTermination()) Progress::checkTermination();
        if (ending_ == Ending::idle && (!job_ || !job_->outcome().running())) throw WebUiTransport::timeout();
        if (ending_ == Ending::exit) {
            // Lets the front end finish a page it may be serving (the exit need
            // not come from it) before it is stopped. Nothing tells the back end
            // when a page is out, and the front end ends at once on SIGTERM, so
            // there is no event to wait for: a moment is all it gets.
            std::this_thread::sleep_for(std::chrono::seconds(1));
            return;
        }
        if (!runStages()) continue;
        if (reply_->hasDocument()) transport_->send_answer(reply_->document());
        reply_->reset();
        try {
            transport_->wait_command();
        } catch (const Progress::Interrupted& interruption) {
            // A job that has ended meanwhile refuses it: it ends the run here.
            if (!job_ || !job_->outcome().handOnTermination(interruption.signal())) throw;
            Log(3, true) << "DEBUG: web_ui: swallowing interruption exception in main thread and reinjecting it to be "
                            "thrown in background installation thread instead (signal="
                         << interruption.signal() << ")";
            // The job acts on it, by its end at the latest, and wakes the loop
            // with the stop it keeps; the loop must not wake for it now.
            Progress::drainTerminationWakeup();
            ending_ = Ending::none;
            continue;
        } catch (const WebUiTransport::timeout&) {
            // Ends the run at the next pass unless a job is still working.
            Log(3, true) << "DEBUG: web_ui: no command within the wait limit";
            ending_ = Ending::idle;
            listOwed_ = ListOwed::none;
            continue;
        } catch (const WebUiTransport::woken&) {
            // Nothing for this thread to act on woke the wait: the job's end
            // with a stop it kept, which the next pass raises.
            continue;
        }
        handleCommand();
    }
}

void WebBackend::raiseWhatTheJobKept() const
{
    if (!job_ || !job_->outcome().keepsStop()) return;
    Log(3, true) << "DEBUG: web_ui: re-throwing exception that occurred in background thread";
    job_->outcome().raiseKeptStop();
}

bool WebBackend::jobTakesTermination() const
{
    // Also before its final status was read: a job that has ended checks no
    // more, and a stop handed to it would wait for the front end's next
    // command, which may never come. (A read final status implies the end.)
    return job_ && job_->outcome().running();
}

void WebBackend::handleCommand()
{
    const std::string text = transport_->get_command();
    // Requests carry the browser's session id, proxy passwords and settings:
    // the log gets the masked copy of the one guarded read of the request.
    const auto arrived = [](const std::string& shown) {
        Log(3, true) << "DEBUG: web_ui: command arrives:\n" << shown;
        Log(3, true) << "  =======";
    };
    bool updateRequested = false;
    bool exitCommand = false;
    try {
        BackendProtocol::Request request(text, arrived);
        updateRequested = request.commandName() == "get_components_for_update";
        exitCommand = request.commandName() == "exit";
        dispatch(request);
    } catch (const BadPage&) {
        reply_->sendBadPage(pages_.current());
    } catch (const xmlbind::err& failure) {
        reply_->sendError(failure);
    } catch (const error& failure) {
        reply_->sendError(failure);
    }
    if (!(ending_ == Ending::exit && exitCommand)) ending_ = Ending::none;
    if (listOwed_ == ListOwed::components && !updateRequested) listOwed_ = ListOwed::none;
}

void WebBackend::refuseWhileJob() const
{
    if (!job_) return;
    error failure(3, 1, 1, 3);
    failure << "background installation task in progress";
    throw failure;
}

void WebBackend::requireComponents() const
{
    if (session_.components()) return;
    error failure(3, 1, 1, 3);
    failure << "releases not selected yet";
    throw failure;
}

void WebBackend::admitComponentsRead() const
{
    recovery_.raiseKeptFailure();
    requireComponents();
    // Read while the job works with the same tree: refused.
    if (job_) throw BadPage();
}

void WebBackend::admitAt(Stage waiting) const
{
    if (stage_ != waiting) throw BadPage();
}

void WebBackend::dispatch(BackendProtocol::Request& request)
{
    const std::string& name = request.commandName();
    xmlbind::ElementHandle root = request.root();
    if (name == "get_releases_list") {
        // Before anything else, also during a self-upgrade: a restarted
        // installer hands the browser's session on to its front end.
        const std::string session = xmlbind::getOptionalAttribute(xmlbind::getChild(root, "command"), "session_id");
        ::setenv("KW_WEB_UI_SESSION_ID", session.c_str(), 1);
    }
    if (selfUpgrade_) {
        answerSelfUpgrade(name, root);
        return;
    }

    using Command = BackendProtocol::Command;
    switch (BackendProtocol::commandByName(name)) {
    case Command::ping:
        break;
    case Command::get_current_page:
        reply_->sendPage(pages_.current());
        break;
    case Command::set_locale: {
        refuseWhileJob();
        const std::string locale = BackendProtocol::parseLocale(root);
        Log(3, true) << "DEBUG: web_ui: set locale command. Try to set new locale: " << locale;
        Messages::setLocale(locale);
        break;
    }
    case Command::get_releases_list:
        getReleasesList();
        break;
    case Command::get_preferences:
        reply_->sendPreferences(currentPreferences(), sourceLocked());
        break;
    case Command::set_preferences:
        refuseWhileJob();
        setPreferences(request);
        break;
    case Command::product_selection:
    case Command::installation_type_selection: {
        refuseWhileJob();
        recovery_.raiseKeptFailure();
        BackendProtocol::ProductChoice choice = BackendProtocol::parseProductSelection(root);
        // The operator's answer is stored as it comes, also when the
        // selection goes no further.
        if (choice.feedbackEnabled) Feedback::setEnabled(*choice.feedbackEnabled);
        productSelections_ = std::move(choice.selections);
        if (name == "product_selection")
            advance(Stage::releasesChosen, "product_selection");
        else
            advance(Stage::presetDue, "installation_type_selection");
        pages_.reset();
        break;
    }
    case Command::get_components_list:
        admitComponentsRead();
        pages_.reset();
        pages_.setCurrent(PageHistory::components);
        dropExamination("get_components_list: back on the components page");
        reply_->sendComponents(session_.components(), presetProducts_, nullptr);
        break;
    case Command::get_components_for_update:
        recovery_.raiseKeptFailure();
        if (job_) throw BadPage();
        getComponentsForUpdate();
        break;
    case Command::component_selection:
        refuseWhileJob();
        if (!pages_.contains(PageHistory::components) && !pages_.contains(PageHistory::params)) throw BadPage();
        Log(3, true) << "DEBUG: web_ui: component_select = wur.parseComponentSelection(root)  - before";
        componentSelections_ = BackendProtocol::parseComponentSelection(root);
        Log(3, true) << "DEBUG: web_ui: component_select = wur.parseComponentSelection(root)  - after";
        // Chosen anew from a later page, the operator is back on the
        // components page until the new choice has gone through: a choice the
        // resolution asks about leaves nothing to examine or ask.
        if (pages_.contains(PageHistory::examine) || pages_.contains(PageHistory::params)) {
            pages_.reset();
            pages_.setCurrent(PageHistory::components);
        }
        dropExamination("component_selection: the components chosen anew");
        break;
    case Command::get_pre_examine:
        admitComponentsRead();
        admitAt(Stage::examinationShown);
        if (!session_.examination()) throw KW_INTERNAL_ERROR();
        reply_->sendPreExamine(session_.examination()->preResults());
        break;
    case Command::set_pre_examine:
        admitComponentsRead();
        admitAt(Stage::examinationShown);
        if (!session_.examination()) throw KW_INTERNAL_ERROR();
        // Not accepted, the examination stays shown for another answer.
        if (reply_->parsePreExamine(root, session_.examination()->preResults()))
            advance(Stage::parametersDue, "set_pre_examine: the examination's warnings accepted");
        break;
    case Command::get_components_settings:
        // The settings page is the current page while its values are asked.
        admitComponentsRead();
        admitAt(Stage::parametersAsked);
        reply_->sendComponentParams(session_.params());
        break;
    case Command::set_component_params:
        refuseWhileJob();
        admitAt(Stage::parametersAsked);
        paramValues_ = BackendProtocol::parseComponentParams(root);
        break;
    case Command::get_progress:
    case Command::get_progress_delta:
        if (!job_) throw BadPage();
        sendProgress(name == "get_progress_delta");
        break;
    case Command::get_log:
        if (!job_) throw BadPage();
        reply_->sendLog(job_->log(BackendProtocol::parseLogSize(root)));
        break;
    case Command::get_product_icon:
        getProductIcon(root);
        break;
    case Command::clear:
        if (job_) throw BadPage();
        fullReset();
        break;
    case Command::exit:
        if (job_ && job_->outcome().running()) {
            // Ending now would stop the front end and leave the operator
            // without the job's outcome: the exit is refused instead.
            error failure(2, 1, 1, 1);
            failure << "Unable to exit now. Background job is active";
            throw failure;
        }
        ending_ = Ending::exit;
        break;
    case Command::another_command: {
        error failure(3, 1, 1, 3);
        failure << "not implemented yet";
        throw failure;
    }
    }
}

void WebBackend::getReleasesList()
{
    Log(3, true) << "DEBUG: web_ui: get_releases_list command arrives.";
    if (!session_.fetcher() || !session_.builds()) recovery_.raiseKeptFailure();
    if (!job_) {
        listOwed_ = ListOwed::releases;
        return;
    }
    // Back to the installation page, where the front end reads the outcome:
    // only the reply that tells it lets the job go, however many lists are
    // asked before (two tabs, OK pressed twice).
    if (!job_->outcome().told()) throw BadPage();
    Log(3, true) << "DEBUG: web_ui: clean-up bg_installation_job and all objects.";
    pages_.reset();
    presetProducts_.clear();
    job_.reset();
    fullReset();
    listOwed_ = ListOwed::releases;
}

BackendProtocol::Preferences WebBackend::currentPreferences() const
{
    const Downloader::Proxy proxy = downloadProxy();
    BackendProtocol::Preferences preferences;
    preferences.sourceUrl = settings_.sources.source.str();
    preferences.targetDirectory = settings_.target;
    preferences.proxyHost = proxy.host;
    preferences.proxyPort = proxy.port;
    preferences.proxyUser = proxy.user;
    preferences.proxyPassword = proxy.password;
    return preferences;
}

bool WebBackend::sourceLocked() const
{
    const SourceUrl& source = settings_.sources.source;
    return source == settings_.optionsSource && source.str() != UpdateServer::defaultRootUrl;
}

void WebBackend::setPreferences(BackendProtocol::Request& request)
{
    xmlbind::ElementHandle preferencesElement = request.root();
    preferencesElement.child("preferences");
    if (!preferencesElement) throw xmlbind::notfound(0, preferencesElement.text());
    BackendProtocol::Preferences preferences = currentPreferences();
    if (!reply_->parsePreferences(preferences, preferencesElement)) return;

    const Downloader::Proxy proxy = downloadProxy();
    bool changed = false;
    if (!preferences.sourceUrl.empty() && preferences.sourceUrl != settings_.sources.source.str() && !sourceLocked()) {
        settings_.sources.source = SourceUrl(preferences.sourceUrl);
        ReportError::setSourceUrl(settings_.sources.source);
        changed = true;
    }
    if (!preferences.targetDirectory.empty() && preferences.targetDirectory != settings_.target) {
        settings_.target = preferences.targetDirectory;
        changed = true;
    }
    if (preferences.proxyHost != proxy.host || preferences.proxyPort != proxy.port ||
        preferences.proxyUser != proxy.user || preferences.proxyPassword != proxy.password)
        changed = true;
    if (changed) preferencesReset();
    setupProxyEnvironment(preferences.proxyHost, static_cast<int>(preferences.proxyPort), preferences.proxyUser,
                          preferences.proxyPassword);
    // "ok" tells the operator that the proxy asked for is the one in force
    // (and the one a restart carries on); anything else is a failure.
    const Downloader::Proxy applied = downloadProxy();
    const bool inForce =
        preferences.proxyHost.empty()
            ? applied.host.empty() && applied.user.empty()
            : applied.host == preferences.proxyHost && applied.port == static_cast<int>(preferences.proxyPort) &&
                  applied.user == preferences.proxyUser &&
                  (applied.user.empty() || applied.password == preferences.proxyPassword);
    if (!inForce) throw error(4, 2, 1, 2) << "The proxy settings were not applied; the proxy in force: " << applied;
    pages_.reset();
    dropExamination("set_preferences: back on the summary");
}

void WebBackend::getComponentsForUpdate()
{
    BuildManager* builds = session_.builds();
    if (!builds) throw KW_INTERNAL_ERROR();
    const std::vector<std::string> before = builds->getSelectedReleaseIds();
    builds->unselectAll();
    for (const ReleasePtr& release : builds->getReleases(0))
        if (release->isInstalled()) builds->selectRelease(release->product()->id, release->id());
    if (builds->getSelectedReleaseIds() != before) {
        session_.reset(InstallationSession::Reset::chosenBuilds);
        dropExamination("the installed releases selected anew");
    }
    listOwed_ = ListOwed::components;
}

void WebBackend::sendProgress(bool delta)
{
    Log(3, true) << "DEBUG: web_ui: begin of 'get_progress' command processing.";
    // Read before the text: a job that ends in between sends its last lines next time.
    const bool finished = !job_->outcome().running();
    // The raw capture: the front end encodes it for its page.
    const std::string text = delta ? job_->newConsoleLines() : job_->consoleText();
    // The outcome goes with the last output, never before it: only a reply that
    // carries it has given the final status, after which the job may go.
    const bool done = finished && text.size() <= 2;
    reply_->sendProgress(text, done, finished && job_->outcome().succeeded(), session_.builds());
    Log(3, true) << "DEBUG: web_ui: bg_installation_job: finished = " << (finished ? "true" : "false");
    if (done) {
        job_->outcome().markTold();
        Log(3, true) << "DEBUG: web_ui: bg_installation_job->final_status_asked = true in get_progress.";
        raiseWhatTheJobKept();
        return;
    }
    Log(3, true) << "DEBUG: web_ui: end of 'get_progress' command processing.";
}

void WebBackend::getProductIcon(const xmlbind::ElementHandle& root)
{
    if (!session_.builds()) throw KW_INTERNAL_ERROR();
    const BackendProtocol::ProductIconRequest icon = BackendProtocol::parseProductIconRequest(root);
    const std::string key = icon.productId + (icon.enabled ? " enabled" : " disabled");
    const auto cached = icons_.find(key);
    if (cached != icons_.end()) {
        reply_->sendData(cached->second);
        return;
    }
    const ProductPtr product = session_.builds()->getProduct(icon.productId);
    if (!product) {
        error failure(2, 1, 1, 1);
        failure << "Unknown product '" << icon.productId << "'";
        throw failure;
    }
    const std::string url = icon.enabled ? product->activeIcon : product->disabledIcon;
    if (url.empty()) {
        error failure(3, 1, 1, 1);
        failure << "A URL for a product icon is not defined.";
        throw failure;
    }
    const std::vector<char> bytes = downloadUrl(url);
    const std::string& kept = icons_[key] = std::string(bytes.begin(), bytes.end());
    reply_->sendData(kept);
}

void WebBackend::answerSelfUpgrade(const std::string& command, const xmlbind::ElementHandle& root)
{
    if (command == "set_locale") {
        const std::string locale = BackendProtocol::parseLocale(root);
        Log(3, true) << "DEBUG: web_ui: set locale command (during bg_prepareselfupgrade_job). Try to set new locale: "
                     << locale;
        Messages::setLocale(locale);
        return;
    }
    switch (selfUpgrade_->state()) {
    case bg_self_upgrade_task::State::preparing:
        reply_->sendPrepareSelfUpgrade();
        break;
    case bg_self_upgrade_task::State::failed:
        reply_->sendError(Messages::get("err_self_upgrade_failed") + selfUpgrade_->errorText(),
                          selfUpgrade_->errorClass());
        break;
    case bg_self_upgrade_task::State::ready:
        restartSelfUpgraded();
    }
}

void WebBackend::restartSelfUpgraded()
{
    reply_->sendStartSelfUpgrade();
    transport_->send_answer(reply_->document());
    // The front end sends the restart page to the browser after this reply.
    // It tells nobody when the page is out and ends at once on SIGTERM, so
    // there is no event to wait for: it gets a moment before it is stopped.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    if (!launcher_) throw KW_INTERNAL_ERROR();
    for (int attempt = 0; attempt < 5; ++attempt) {
        Log(3, true) << "DEBUG: web_ui: attempting to shut down WebInterface";
        if (launcher_->stop(500)) break;
        Log(3, true) << "DEBUG: web_ui: WebInterface has not shut down yet";
        reply_->reset();
        reply_->sendStartSelfUpgrade();
        transport_->send_answer(reply_->document());
    }
    launcher_.reset();
    SelfUpgrade::restart(
        session_.selfUpgradeArguments("webUI", settings_.sources.source, settings_.target, downloadProxy()));
    throw KW_INTERNAL_ERROR();
}

void WebBackend::startSelfUpgrade()
{
    // One task at a time: a second detection while one runs changes nothing.
    if (selfUpgrade_) return;
    const SourceUrl source = settings_.sources.source;
    const int retries = settings_.downloadRetries;
    selfUpgrade_ =
        std::make_unique<bg_self_upgrade_task>([source, retries] { SelfUpgrade::getNewVersion(source, retries); });
    selfUpgrade_->start();
}

void WebBackend::preferencesReset()
{
    session_.reset(InstallationSession::Reset::catalogue);
    dropExamination("new preferences");
}

void WebBackend::fullReset()
{
    session_.reset(InstallationSession::Reset::everything);
    pages_.reset();
    dropExamination("a new start");
    presetProducts_.clear();
}

const char* WebBackend::stageName(Stage stage)
{
    switch (stage) {
    case Stage::idle: return "idle";
    case Stage::releasesChosen: return "releases chosen";
    case Stage::presetDue: return "preset due";
    case Stage::checkDue: return "check due";
    case Stage::examinationDue: return "examination due";
    case Stage::examinationShown: return "examination shown";
    case Stage::parametersDue: return "parameters due";
    case Stage::parametersAsked: return "parameters asked";
    case Stage::installationDue: return "installation due";
    }
    return "unknown";
}

void WebBackend::advance(Stage next, const char* why)
{
    Log(3, true) << "DEBUG: web_ui: stage " << stageName(stage_) << " -> " << stageName(next) << " (" << why << ")";
    stage_ = next;
}

void WebBackend::dropExamination(const char* why)
{
    if (stage_ == Stage::examinationDue || stage_ == Stage::examinationShown || stage_ == Stage::parametersDue ||
        stage_ == Stage::parametersAsked)
        advance(Stage::idle, why);
}

namespace driver {

void web_ui(const std::vector<MessageText>& startNotes)
{
    WebBackend backend(startNotes);
    try {
        backend.run();
    } catch (const WebUiTransport::timeout&) {
        backend.leaveKeysAsFound();
        throw;
    }
    backend.leaveKeysAsFound();
}

}  // namespace driver

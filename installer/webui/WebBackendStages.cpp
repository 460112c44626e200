// The work stages of the web back end: at the top of every pass of the command
// loop, each stage whose condition holds carries out what the commands asked
// for and completes the reply. A failing stage records the failure with the
// page history; the later stages then stay idle until the operator goes back.

#include "installer/webui/WebBackend.h"

#include "common/Log.h"
#include "common/Messages.h"
#include "common/Progress.h"
#include "common/error.h"
#include "common/packages/Repository.h"
#include "installer/session/BuildLoader.h"
#include "installer/catalogue/BuildManager.h"
#include "installer/catalogue/InstTypes.h"
#include "installer/catalogue/Product.h"
#include "installer/catalogue/Release.h"
#include "installer/catalogue/ReleasesCompatibilityChecker.h"
#include "installer/components/ComponentManager.h"
#include "installer/components/ComponentsChangeset.h"
#include "installer/components/KwComponent.h"
#include "installer/drivers/CautionCollector.h"
#include "installer/drivers/ReleaseSelection.h"
#include "installer/engine/ComponentsExamine.h"
#include "installer/engine/Installer.h"
#include "installer/engine/SystemSpecificConfigurator.h"
#include "installer/options/Options.h"
#include "installer/params/ParamManager.h"
#include "installer/downloads/SelfUpgrade.h"
#include "installer/sources/SourceSettings.h"
#include "common/UpdateServer.h"
#include "installer/process/ReportError.h"
#include "installer/webui/InstallationThread.h"

#include <boost/algorithm/string/join.hpp>

#include <map>

// Takes the failure by non-const reference because settling after it may add words about keys that
// stay changed. Those words must be in place before the text is read for the log and the page.
void WebBackend::recordFailure(error& failure)
{
    // A job's own failure is settled on its thread, which owns the session
    // while it runs; the page tells this one with the keys as they are left.
    if (!job_) {
        session_.settleAfterFailure(failure);
        // With a dummy configurator `keys_` keeps its value, so the installation start imports
        // nothing again.
        if (!session_.configurator().isDummy()) keys_ = Keys::takenBack;
    }
    // Read only after the settling above, so the words it added reach both the log line and the
    // recovery record.
    const MessageText told = BackendProtocol::errorText(failure);
    const std::string line = (Messages::format("error_line") % told).str();
    Log(0, true) << line;
    // From here `recovery_.pending()` holds, and each later stage that checks it stays idle until
    // the operator goes back.
    recovery_.set(pages_, told);
}

bool WebBackend::runStages()
{
    // Runs only while the repository, the fetcher or the builds is missing, so a session that has
    // all three skips the catalogue read and keeps its selections.
    if (!session_.repository() || !session_.fetcher() || !session_.builds()) catalogueStage();
    // The stages run in this order because each feeds the next in the same pass: builds, then the
    // component tree, then the presets, then the check, the examination, the settings and the job.
    if (!releaseStage()) return false;
    buildStage();
    presetStage();
    listStage();
    // A false return means the stage has already put a reply that needs the operator's answer
    // (suggestions, cautions, a changeset to confirm), so the later stages must not add to it.
    if (!componentStage()) return false;
    selectionCheck();
    examinationStage();
    parameterStage();
    parameterValuesStage();
    installationStart();
    return true;
}

void WebBackend::catalogueStage()
{
    // Every pending request, the kept failure and the page history are dropped first, so a failed
    // read is recorded against the start page or an empty history, not a stale one.
    recovery_.clear();
    componentSelections_.clear();
    paramValues_.clear();
    productSelections_.clear();
    presetProducts_.clear();
    pages_.reset();
    Progress::stage(0, 0);
    // The start page is used once: it is cleared after its first use, so later catalogue reads
    // start from an empty history.
    if (!startPage_.empty()) {
        pages_.setCurrent(startPage_);
        startPage_.clear();
    }
    session_.reset(InstallationSession::Reset::chosenBuilds);
    try {
        Log(3, true) << "DEBUG: web_ui: create Repository and FileFetcher, source=" << settings_.sources.source;
        session_.readCatalogue(settings_.sources.source, settings_.target, settings_.downloadRetries,
                               settings_.catalogue, settings_.releaseTiers, settings_.releaseIds);
        Log(3, true) << "DEBUG: web_ui: select current releases";
        // The selection starts from what the machine has: each release already installed is
        // selected for its product before the command line's selectors are turned into pending
        // product selections.
        for (const ReleasePtr& release : session_.builds()->getReleases(1))
            if (release->isInstalled()) session_.builds()->selectRelease(release->product()->id, release->id());
        applyCommandLineReleases();
    } catch (const SelfUpgrade::NeedSelfUpgrade&) {
        startSelfUpgrade();
    } catch (error& failure) {
        recordFailure(failure);
    }
}

// Turns the command line's release selectors into pending product selections, which the release
// stage applies in the same pass.
void WebBackend::applyCommandLineReleases()
{
    if (commandLineReleases_.empty()) return;
    Log(3, true) << "DEBUG: web_ui: select releases based on command line options";
    // Keyed by product id, so the last selector naming a product wins. For example, selectors
    // {prodId "A", release r1} then {prodId "", release r2 of A} leave one selection, for r2.
    std::map<std::string, BackendProtocol::ProductSelection> byProduct;
    for (const Options::ProductSelection& selector : commandLineReleases_) {
        BackendProtocol::ProductSelection selection;
        selection.releaseId = resolveReleaseSelector(selector, *session_.builds());
        selection.productId = selector.prodId;
        if (selection.productId.empty()) {
            const ReleasePtr release = session_.builds()->getRelease(selection.releaseId);
            // A selector whose release the catalogue does not know is logged and skipped; the
            // other selectors still apply.
            if (!release) {
                Log(1, true) << "Error: Unable to get information about release " << selection.releaseId;
                continue;
            }
            selection.productId = release->product()->id;
        }
        byProduct[selection.productId] = selection;
    }
    // The map yields the selections in product id order, not in the order given on the command
    // line.
    for (const auto& entry : byProduct) productSelections_.push_back(entry.second);
    commandLineReleases_.clear();
}

// Applies the pending product selections. The selections are left pending on success, because the
// preset stage reads them later in the same pass.
bool WebBackend::releaseStage()
{
    if (recovery_.pending() || !session_.builds() || productSelections_.empty()) return true;
    try {
        BuildManager& builds = *session_.builds();
        Log(3, true) << "DEBUG: web_ui: select requested releases";
        const std::vector<std::string> before = builds.getSelectedReleaseIds();
        // Everything is unselected first, so only the requested releases stay selected.
        builds.unselectAll();
        bool newProduct = false;
        for (const BackendProtocol::ProductSelection& selection : productSelections_) {
            builds.selectRelease(selection.productId, selection.releaseId);
            // A product with no installed version is new. A new product needs an installation type
            // to be chosen, so it decides the next page below.
            if (builds.getInstalledVersion(selection.productId).empty()) newProduct = true;
        }
        if (stage_ == Stage::releasesChosen) {
            if (newProduct) {
                pages_.setCurrent(PageHistory::installationTypes);
            } else {
                pages_.setCurrent(PageHistory::releases);
                advance(Stage::presetDue, "installed products chosen: their components go by the preset");
            }
        } else if (!newProduct) {
            advance(Stage::presetDue, "installed products chosen again: their components go by the preset");
        }
        const std::vector<std::string> selected = builds.getSelectedReleaseIds();
        // The selection before and after is compared, so re-sending the same choice keeps the
        // session's objects and any examination already done.
        if (selected == before) {
            Log(3, true) << "DEBUG: web_ui:  builds selection not changed";
        } else {
            Log(3, true) << "DEBUG: web_ui: builds selection changed: new selection is "
                         << boost::algorithm::join(selected, " ") << ", re-create objects";
            const bool releasesFiltered = settings_.releasesFiltered;
            session_.reset(InstallationSession::Reset::chosenBuilds);
            dropExamination("the chosen builds changed");
            session_.repository()->removeNonSystemPackages();
            ReleasesCompatibilityChecker compatibility(builds, session_.repository());
            builds.accept(compatibility);
            // Suggestions, a compatibility error and cautions each answer with the releases list
            // and end the pass. Each drops the pending selections so the operator chooses again.
            // Only the error also unselects the releases; with suggestions or cautions the
            // selection stays as chosen.
            if (!compatibility.getSuggestions().empty()) {
                reply_->sendReleasesList(builds, nullptr, releasesFiltered);
                reply_->sendBestWithInfo(compatibility.getSuggestions());
                productSelections_.clear();
                return false;
            }
            if (compatibility.isError()) {
                productSelections_.clear();
                builds.unselectAll();
                reply_->sendReleasesList(builds, nullptr, releasesFiltered);
                reply_->addWarning(compatibility.getErrorText());
                return false;
            }
            driver::web::CautionCollector cautions;
            builds.accept(cautions);
            if (!cautions.cautions().empty()) {
                reply_->sendReleasesList(builds, nullptr, releasesFiltered);
                for (const std::string& caution : cautions.cautions()) reply_->addWarning(caution);
                productSelections_.clear();
                return false;
            }
        }
        // The road leaves releasesChosen only once the selection is accepted. A new product then
        // waits, idle, on the installation types page. An installed one has already gone to
        // presetDue above.
        if (stage_ == Stage::releasesChosen) advance(Stage::idle, "the releases are selected");
    } catch (const error& failure) {
        // The failure is answered but not recorded, so the later stages still run with whatever
        // stayed selected before the throw.
        reply_->sendError(failure);
        productSelections_.clear();
    }
    return true;
}

void WebBackend::buildStage()
{
    // Runs only while releases are selected and no component tree exists, so the tree is built
    // once for each session reset.
    if (recovery_.pending() || !session_.builds() || session_.components() ||
        session_.builds()->getSelectedReleaseIds().empty())
        return;
    try {
        Log(3, true) << "DEBUG: web_ui: load builds from selected releases: "
                     << boost::algorithm::join(session_.builds()->getSelectedReleaseIds(), " ");
        session_.reportChosenVersions();
        InstallationSession::ChosenBuildsRoad road;
        // The same check text twice in a row is warned about once, because
        // `lastConfigurationCheck_` keeps the last text sent.
        road.configurationChecked = [this](const std::string& check) {
            if (check == lastConfigurationCheck_) return;
            reply_->pushWarning(check);
            lastConfigurationCheck_ = check;
        };
        road.base = InstallationSession::BaseComponent::selected;
        session_.prepareChosenBuilds(settings_.sources, settings_.catalogue, settings_.sources.source.str(),
                                     settings_.engine, road);
        // The configuration has just set the run's keys up again, so any earlier taking back no
        // longer holds.
        keys_ = Keys::asConfigured;
        ComponentManager& components = *session_.components();
        ComponentManager::MarkComponentsForUpgrade upgrades{std::vector<std::string>()};
        components.visit(upgrades);
        upgrades.apply(components);
        ComponentManager::MarkNeedForRequired required(&components);
        components.visit(required);
        ReportError::setInstallInfo(session_.builds(), &components);
    } catch (BuildLoader::ErrLoadRelease& failure) {
        // A release that fails to load is dropped, rather than failing the wizard, only when it is
        // the installed one and the source is not the update server's default root. The session is
        // reset and nothing is recorded, so a later pass builds without it.
        if (settings_.sources.source.str() != UpdateServer::defaultRootUrl && failure.release &&
            failure.release->isInstalled()) {
            Log(2, true) << "Info: Recover on error during working without current release in repository.\n(Error was: "
                         << failure.text() << ")";
            session_.builds()->removeRelease(failure.release);
            session_.reset(InstallationSession::Reset::chosenBuilds);
            return;
        }
        recordFailure(failure);
        reply_->sendError(failure);
    } catch (const SelfUpgrade::NeedSelfUpgrade&) {
        productSelections_.clear();
        // The current page is exported before the download starts, for use as the start page of
        // the upgraded installer.
        Options::exportDefaultPageOverride(pages_.current());
        startSelfUpgrade();
    } catch (error& failure) {
        recordFailure(failure);
        // Only failures other than a release load failure or a self-upgrade are also reported
        // through ReportError.
        ReportError::sendInstallerFailure(failure);
        reply_->sendError(failure);
    }
}

void WebBackend::presetStage()
{
    // Runs only when the road owes the presets and product selections are pending. The release
    // stage leaves those pending for exactly this pass.
    if (recovery_.pending() || !session_.components() || productSelections_.empty() || stage_ != Stage::presetDue)
        return;
    try {
        ComponentManager& components = *session_.components();
        Log(3, true) << "DEBUG: web_ui: select components by product install types preset";
        presetProducts_.clear();
        const ComponentManager::NodeList& roots = components.getRootNodes();
        // A selection that names no type takes the one stored for its product.
        std::map<std::string, std::string> types = components.getInstallationTypes();
        for (const BackendProtocol::ProductSelection& selection : productSelections_)
            if (!selection.installationType.empty()) types[selection.productId] = selection.installationType;
        const InstTypes& known = components.getInstTypes();
        for (const BackendProtocol::ProductSelection& selection : productSelections_) {
            // A product with no type, either given or stored, is skipped and keeps its components
            // as they are.
            if (types.count(selection.productId) == 0) continue;
            // An installed product's release brings no types to choose from.
            if (known.findProduct(selection.productId) == known.end()) throw InstTypes::onlyForNewProducts();
            // The product's components are cleared first, so its type's selection replaces the
            // previous choice instead of adding to it.
            components.setSelectionRecursive(roots.begin(), roots.end(), KwComponent::SEL_NONE, selection.productId,
                                               false);
            components.selectByInstallationType(types[selection.productId], selection.productId, settings_.strict);
        }
        bool customizing = false;
        for (const BackendProtocol::ProductSelection& selection : productSelections_) {
            // For example, A with type "Typical" and B with customize set give customizing true
            // and `presetProducts_` = [A]. The road stays idle on the components page for the
            // operator.
            if (selection.customize || types[selection.productId] == "Custom")
                customizing = true;
            else
                presetProducts_.push_back(selection.productId);
        }
        pages_.setCurrent(PageHistory::components);
        if (!customizing) {
            session_.switchAddonRepositories();
            advance(Stage::checkDue, "the presets applied");
        }
        ReportError::setInstallInfo(session_.builds(), &components);
    } catch (error& failure) {
        recordFailure(failure);
        reply_->sendError(failure);
    }
    // The selections are used up whether or not the presets applied, so a failed preset is not
    // retried in the next pass.
    productSelections_.clear();
    if (stage_ == Stage::presetDue) advance(Stage::idle, "the operator customizes, or the presets failed");
}

void WebBackend::listStage()
{
    // This list is owed to the last command whatever the road's stage, so these branches do not
    // look at `stage_`.
    if (recovery_.pending() && listOwed_ == ListOwed::releases) {
        // The list was asked for and the catalogue or a stage behind it failed
        // (a reload after an installation, say): an "ok" without products would
        // tell the operator there are none. The request is answered with the
        // kept failure, as a get_releases_list that finds no catalogue is, and
        // is done with.
        try {
            recovery_.raiseKeptFailure();
        } catch (const error& failure) {
            reply_->sendError(failure);
        }
        // Cleared here, so the branch below, which also needs no kept failure, does not answer the
        // same request again.
        listOwed_ = ListOwed::none;
    }
    if (!recovery_.pending() && listOwed_ == ListOwed::releases) {
        Log(3, true) << "DEBUG: web_ui: cmd_get_releases, send release list.";
        try {
            if (!session_.builds()) throw KW_INTERNAL_ERROR();
            const ComponentManager* components = session_.components();
            reply_->sendReleasesList(*session_.builds(), components ? &components->getInstTypes() : nullptr,
                                     settings_.releasesFiltered);
            for (const MessageText& caution : session_.builds()->cautions()) reply_->addWarning(caution);
        } catch (const SelfUpgrade::NeedSelfUpgrade&) {
            startSelfUpgrade();
            // The reply announces the self-upgrade in place of the list.
            reply_->sendPrepareSelfUpgrade();
        } catch (error& failure) {
            recordFailure(failure);
            reply_->sendError(failure);
        }
        listOwed_ = ListOwed::none;
    }
    if (listOwed_ == ListOwed::components) {
        try {
            // A kept failure is answered in place of the tree, as is a tree that does not exist
            // yet.
            recovery_.raiseKeptFailure();
            if (!session_.components()) {
                error failure(3, 1, 1, 3);
                failure << "releases not selected yet";
                throw failure;
            }
            reply_->sendComponents(session_.components(), presetProducts_, nullptr);
            // The tree is sent even while a job runs. Only with no job does showing it reset the
            // history to the components page and void the examination.
            if (!job_) {
                pages_.reset();
                pages_.setCurrent(PageHistory::components);
                dropExamination("the installed releases' components shown");
            }
        } catch (error& failure) {
            recordFailure(failure);
            reply_->sendError(failure);
        }
        listOwed_ = ListOwed::none;
    }
}

void WebBackend::sendChangeset(const ComponentsChangeset& changeset)
{
    reply_->sendComponents(session_.components(), presetProducts_, &changeset);
    reply_->sendComponentsDependenciesInfo(session_.components(), changeset);
}

// Applies the operator's component choice in up to three rounds. Each round is resolved, and if
// the resolution did more than the choice, it is sent for confirmation and the pass ends. The
// rounds are the named installs and removals, then the removal of what the trial installer finds
// obsolete, then the tree's whole current changes.
bool WebBackend::componentStage()
{
    if (!session_.components() || componentSelections_.empty()) return true;
    // A kept failure blocks this stage only if its history never reached the components page.
    // Otherwise it is cleared, so a new choice of components recovers from it.
    if (recovery_.pending() && !recovery_.pages().contains(PageHistory::components)) return true;
    try {
        if (recovery_.pending()) recovery_.clear();
        ComponentManager& components = *session_.components();
        Log(3, true) << "DEBUG: web_ui: select specified components";
        ComponentsChangeset changeset;
        const ComponentManager::NodeList& roots = components.getRootNodes();
        for (const BackendProtocol::ComponentSelection& selection : componentSelections_) {
            // Each named product's selection is cleared before marking, so the new lists replace
            // its earlier choice. Products not named keep theirs.
            components.setSelectionRecursive(roots.begin(), roots.end(), KwComponent::SEL_NONE, selection.productId,
                                               true);
            ComponentsChangeset::MarkComponentsByName install(&changeset, selection.productId, selection.toInstall,
                                                              ComponentsChangeset::REQ_INSTALL, true, settings_.strict);
            components.visit(install);
            ComponentsChangeset::MarkComponentsByName remove(&changeset, selection.productId, selection.toRemove,
                                                             ComponentsChangeset::REQ_REMOVE, true, settings_.strict);
            components.visit(remove);
        }
        // Cleared before any confirmation, so a confirmation arrives as a new component selection
        // that runs these rounds again.
        componentSelections_.clear();
        // The operator confirms what the resolution changed beyond the choice
        // (components it adds, removes or leaves, conflicts). The choice itself
        // needs no confirmation: it comes back with every Continue, and asking
        // for it would keep the wizard on the components page for ever.
        const auto needsConfirmation = [](ComponentsChangeset& candidate, bool resolved) {
            return !resolved || !candidate.getConflicts().empty() || !candidate.getImplicitInstallNames().empty() ||
                   !candidate.getImplicitRemoveNames().empty() || !candidate.getImplicitLeaveNames().empty();
        };
        // An unresolved changeset also goes back to the operator; it is never applied as it
        // stands.
        bool resolved = components.resolveComponents(&changeset);
        if (needsConfirmation(changeset, resolved)) {
            sendChangeset(changeset);
            return false;
        }
        components.applyChangeset(changeset);
        session_.switchAddonRepositories();
        {
            // The trial installer is used only to find the components its resolution leaves
            // obsolete. It is released at the end of this block.
            const std::unique_ptr<Installer> trial = session_.createTrialInstaller();
            const std::vector<comp_cptr_t> obsoleted =
                components.needAlsoRemove(trial->resolve(), *session_.repository());
            for (const comp_cptr_t& component : obsoleted) changeset.setRequest(component) = ComponentsChangeset::REQ_REMOVE;
            // The changeset is resolved again only when removals were added, because the removals
            // may pull in further changes.
            if (!obsoleted.empty()) resolved = components.resolveComponents(&changeset);
        }
        if (needsConfirmation(changeset, resolved)) {
            sendChangeset(changeset);
            return false;
        }
        components.applyChangeset(changeset);
        ComponentsChangeset current;
        // The third round resolves the tree's whole current changes, not just this command's
        // changes. This catches what earlier rounds and applied presets left for the operator to
        // confirm.
        components.getCurrentChanges(&current);
        const bool currentResolved = components.resolveComponents(&current);
        if (needsConfirmation(current, currentResolved)) {
            sendChangeset(current);
            return false;
        }
        components.applyChangeset(current);
        // Reached only when no round needed confirmation, so the check runs in this same pass.
        advance(Stage::checkDue, "the operator's components applied");
    } catch (error& failure) {
        recordFailure(failure);
        reply_->sendError(failure);
    }
    return true;
}

void WebBackend::selectionCheck()
{
    if (recovery_.pending() || !session_.components() || stage_ != Stage::checkDue) return;
    try {
        // Nothing to change still installs after an installation that did not
        // end: the install step completes it. Otherwise "nothing to change" is
        // read from the installed state, which counts packages the package
        // manager left unfinished, packages missing what they require and
        // components older than their release: the refusal naming these comes
        // first, as on the command line.
        if (!session_.components()->isAnySelected() && !Installer::previousInstallationUnfinished()) {
            session_.refuseIncompleteInstalledState();
            throw nothingToChange();
        }
        advance(Stage::examinationDue, "something to change");
    } catch (error& failure) {
        recordFailure(failure);
        reply_->sendError(failure);
        // A refused choice leaves the road idle, so the examination never runs on it.
        advance(Stage::idle, "the check failed");
    }
}

void WebBackend::examinationStage()
{
    if (recovery_.pending() || !session_.components() || stage_ != Stage::examinationDue) return;
    try {
        session_.startExamination(settings_.engine);
        pages_.setCurrent(PageHistory::examine);
        // A failed examination does not end the road: it waits on the examine page for the
        // operator to accept it or not.
        if (session_.preExamine()) {
            advance(Stage::parametersDue, "the examination passed");
        } else {
            session_.reportUnpassedPreExamination(InstallationSession::PrecheckAnswer::notAsked);
            advance(Stage::examinationShown, "the examination did not pass: the operator reads it");
        }
    } catch (error& failure) {
        recordFailure(failure);
        reply_->sendError(failure);
    }
    // The road is still at examinationDue only when a throw skipped both advances above, so a
    // failed examination returns the road to idle.
    if (stage_ == Stage::examinationDue) advance(Stage::idle, "the examination failed");
}

void WebBackend::parameterStage()
{
    if (recovery_.pending() || !session_.components() || stage_ != Stage::parametersDue) return;
    try {
        Log(3, true) << "DEBUG: web_ui: pre examine passed, go to params page.";
        session_.params()->prepareLoad(*session_.components());
        // The values the options give are loaded before counting, so only settings still
        // unanswered keep the operator on the settings page.
        session_.params()->loadFromOptions(settings_.componentSettings);
        if (session_.params()->countComponentsWithParams() <= 0) {
            Log(3, true) << "DEBUG: web_ui: all comp params have answer, jump to installation.";
            advance(Stage::installationDue, "no settings to ask");
        } else {
            pages_.setCurrent(PageHistory::params);
            advance(Stage::parametersAsked, "settings to ask");
        }
    } catch (error& failure) {
        recordFailure(failure);
        reply_->sendError(failure);
    }
    // Same pattern: still at parametersDue only after a throw, which leaves the road idle.
    if (stage_ == Stage::parametersDue) advance(Stage::idle, "the settings could not be asked");
}

void WebBackend::parameterValuesStage()
{
    if (recovery_.pending() || !session_.components() || stage_ != Stage::parametersAsked || paramValues_.empty())
        return;
    try {
        Log(3, true) << "DEBUG: web_ui: apply 'component_params' values from user.";
        ParamManager::ParamLoader loader(paramValues_);
        session_.params()->accept(loader, ParamPtr(), true);
        // The values are used up even when they draw complaints. The settings page is sent again,
        // and the road stays at parametersAsked for a new set.
        paramValues_.clear();
        if (loader.complaints().empty()) {
            advance(Stage::installationDue, "the settings answered");
        } else {
            Log(3, true) << "DEBUG: web_ui: error while processing component_params, stay on params page.";
            reply_->sendComponentParams(session_.params());
        }
    } catch (error& failure) {
        recordFailure(failure);
        paramValues_.clear();
        reply_->sendError(failure);
        // Unlike complaints about values, a thrown failure leaves the road idle, so the settings
        // are not asked again until the road reaches them anew.
        advance(Stage::idle, "the settings failed");
    }
}

void WebBackend::installationStart()
{
    // Never starts a second job while one exists, and a kept failure blocks the start.
    if (recovery_.pending() || job_) return;
    if (stage_ == Stage::installationDue) {
        try {
            Log(3, true) << "DEBUG: web_ui: start background installation job here.";
            if (keys_ == Keys::takenBack) {
                Log(2, true) << "Info: the signing keys a failure took back are imported again for the installation";
                session_.configurator()->reconfigureSources();
                keys_ = Keys::asConfigured;
            }
            ReportError::setInstallInfo(session_.builds(), session_.components());
            Progress::stage(2, 3);
            // Created before the job, which then runs the installation work built on this session.
            session_.createInstaller();
            // The build files are checked for a newer build when the job's work
            // ends, so that the operator reads it on the progress page; the list
            // stays unchanged while the job exists.
            job_ = std::make_unique<InstallationThread>(installationWork(session_),
                                                        [this] { session_.checkBuildFiles(); });
            // From here the job owns the session: recordFailure no longer settles keys, and the
            // commands that would touch the job's objects are refused.
            job_->start();
            Log(0, true) << "Installation started in background";
            pages_.setCurrent(PageHistory::installation);
        } catch (error& failure) {
            // A start failure is recorded for the page but sent as no reply here.
            recordFailure(failure);
        }
        // The road goes idle whether or not the start succeeded, so a failed start is not retried
        // on every pass.
        advance(Stage::idle, "the installation is started, or failed to start");
    }
}

/*
 * Runs the text-mode wizard as eight numbered steps: welcome, releases, builds and configuration,
 * installation types, components and checks, component settings, packages, and installation. run()
 * loops over runStep(), which dispatches on step_. A step returns StepEnd::forward to advance, or
 * StepEnd::result to let lastResult_, the last page's answer, move forward, back, quit or repeat
 * the step. furthest_ records how far the session has been built, so a revisited step reuses its
 * page and state; the remembered selections show when the operator changed something, and
 * furthest_ is then lowered so that later steps rebuild. Failures thrown by a step reach run(),
 * where recoverFromFailure() either ends the run or restarts at the releases step.
 */
#include "installer/drivers/InteractiveDriver.h"

#include "installer/catalogue/BuildManager.h"
#include "installer/catalogue/InstTypes.h"
#include "installer/components/ComponentManager.h"
#include "installer/components/KwComponent.h"
#include "installer/drivers/CautionCollector.h"
#include "installer/drivers/DriverEntryPoints.h"
#include "installer/drivers/ReleaseSelection.h"
#include "installer/drivers/SettingsFromOptions.h"
#include "installer/engine/ComponentsExamine.h"
#include "installer/engine/ExamineResultFormatter.h"
#include "installer/engine/Installer.h"
#include "installer/options/Options.h"
#include "installer/params/ParamManager.h"
#include "installer/downloads/Downloader.h"
#include "installer/downloads/SelfUpgrade.h"
#include "installer/process/ReportError.h"
#include "installer/wizard/DlgMaker.h"

#include "common/Log.h"
#include "common/Messages.h"
#include "common/Progress.h"
#include "common/error.h"
#include "common/packages/Repository.h"

#include <boost/algorithm/string/join.hpp>

#include <algorithm>
#include <iostream>

namespace driver {

namespace {

// The error of an operator who declined to go on: nothing to report.
[[noreturn]] void stoppedByOperator(int errorClass, const std::string& advice)
{
    // Thrown from inside a step, this failure reaches run()'s handler like any other, carrying the
    // stop text followed by the advice, which callers may pass empty.
    error failure(errorClass, 1, 1, 2);
    failure << Messages::get("err_stopped_by_user") << advice;
    failure.mark(error::markNoReport);
    throw failure;
}

}  // namespace

// The start notes are taken by value and moved in, and the session is made from the options before
// any page exists.
InteractiveDriver::InteractiveDriver(DlgMaker& dialogs, const Options& options, std::vector<MessageText> startNotes)
    : dialogs_(dialogs),
      options_(options),
      startNotes_(std::move(startNotes)),
      session_(SettingsFromOptions::session(options))
{
}

// The pages go first, then the session, which releases its objects in
// reverse order of their making.
InteractiveDriver::~InteractiveDriver() = default;

void InteractiveDriver::run()
{
    Progress::stage(1, 10);
    Progress::step("check_system_packages", Messages::get("check_system_packages"));
    ReportError::setSourceUrl(options_.source);
    // Kept apart from the options because it is also passed on to the catalogue and to the
    // self-upgrade arguments.
    targetDirectory_ = options_.target;
    // Printed before the first page cleared the screen: each is read here,
    // the operator's key taking it away.
    for (const MessageText& note : startNotes_) showMessage(note.str());

    // With no products chosen, the run resumes at the releases page with furthest_ 1, so
    // releases() reads the catalogue through prepareReleases() as on a first start.
    if (!options_.userInteractionMode.empty() && options_.productSelections.empty()) {
        // Restarted by a self-upgrade before releases were chosen.
        step_ = 2;
        furthest_ = 1;
        lastResult_ = DLG_FORWARD;
    } else if (!options_.userInteractionMode.empty()) {
        // Restarted by a self-upgrade with the releases chosen before it.
        makeCatalogue();
        makeReleasesPages();
        selectRequestedReleases(session_.builds());
        step_ = 3;
        furthest_ = 2;
        lastResult_ = DLG_FORWARD;
    }

    for (;;) {
        StepEnd end;
        try {
            end = runStep();
        } catch (error& failure) {
            // When recovery is accepted, step_ is already set to 2; a last answer of quit ends the
            // run quietly instead of looping again.
            if (!recoverFromFailure(failure)) throw;
            if (lastResult_ == DLG_QUIT) return;
            continue;
        }
        // Only the installation step ends the loop on success; any other step advancing continues.
        if (step_ == 8 && end == StepEnd::forward) {
            // The installation ran: a build published meanwhile is told now.
            session_.checkBuildFiles();
            return;
        }
        // A forward end advances whatever the page answered and resets lastResult_, so a
        // pass-through step that follows moves on as well.
        if (end == StepEnd::forward) {
            ++step_;
            lastResult_ = DLG_FORWARD;
            continue;
        }
        // A result end lets the page's answer decide; for example, DLG_BACK at step 7 runs step 6
        // next.
        switch (lastResult_) {
        case DLG_FORWARD:
            ++step_;
            break;
        case DLG_BACK:
            // The welcome page has no back key; nothing goes before it.
            if (step_ > 1) --step_;
            break;
        case DLG_QUIT:
            Log(2, true) << "The operator quit the wizard at step " << step_;
            session_.checkBuildFiles();
            leaveKeysAsFound();
            return;
        // Any other answer, such as the DLG_NO set by confirmComponentChanges(), leaves step_
        // unchanged, so the same step runs again.
        default:
            break;
        }
    }
}

InteractiveDriver::StepEnd InteractiveDriver::runStep()
{
    Log(3, true) << "DEBUG: wizard step " << step_ << ", furthest step " << furthest_ << ", last result "
                 << lastResult_;
    switch (step_) {
    case 1:
        return welcome();
    case 2:
        return releases();
    case 3:
        return buildsAndConfiguration();
    case 4:
        return installationTypes();
    case 5:
        return componentsAndChecks();
    case 6:
        return componentSettings();
    case 7:
        return packages();
    case 8:
        return installation();
    default:
        // Reached only if step_ leaves the range 1 to 8.
        throw KW_INTERNAL_ERROR();
    }
}

InteractiveDriver::StepEnd InteractiveDriver::welcome()
{
    // The welcome page is made once and kept across visits.
    if (!hello_) hello_ = dialogs_.createHello();
    lastResult_ = hello_->run();
    if (lastResult_ != DLG_FORWARD) return StepEnd::result;
    furthest_ = std::max(furthest_, 1);
    return StepEnd::forward;
}

void InteractiveDriver::makeCatalogue()
{
    // The advanced settings page is made from the options before the catalogue is read, so
    // prepareReleases() can offer it when reading fails.
    settings_ = dialogs_.createAdvSettings(DlgAdvSettings::Settings::fromOptions(options_));
    session_.readCatalogue(options_.source, targetDirectory_, SettingsFromOptions::downloadRetries(options_),
                           SettingsFromOptions::catalogue(options_), options_.releaseTiers, options_.releaseIds);
}

void InteractiveDriver::makeReleasesPages()
{
    // The page works on the session's current builds and repository, so it is made again after
    // each catalogue read.
    releasesPage_ = dialogs_.createReleases(*session_.builds(), *session_.repository(), options_.showAllReleases,
                                            SettingsFromOptions::releasesFiltered(options_));
    releasesPage_->setAdvSettings(settings_.get());
}

void InteractiveDriver::prepareReleases()
{
    try {
        makeCatalogue();
    } catch (const SelfUpgrade::NeedSelfUpgrade&) {
        // The restart is expected never to return, and the error after it marks that case as
        // internal.
        restartWithNewerInstaller();
        // The restart replaces the process.
        throw KW_INTERNAL_ERROR();
    } catch (error& failure) {
        // The operator may read where the installer takes its files from before
        // the run ends with the failure itself.
        Log(1, true) << "Error: " << failure.text();
        // Marked as logged because it was just written out; the same failure is rethrown unchanged
        // once the optional settings page closes.
        failure.mark(error::markLogged);
        if (ask(dialogs_.createYesNo(failure.text() + "\n" + Messages::get("question_show_settings"))) == DLG_YES) {
            settings_->setBackAllowed(false);
            settings_->run();
        }
        throw;
    }
    // The default release is chosen only on a first catalogue read; the self-upgrade restart path
    // selects the requested releases instead.
    session_.builds()->selectDefaultRelease();
    makeReleasesPages();
}

InteractiveDriver::StepEnd InteractiveDriver::releases()
{
    // The catalogue is read only while furthest_ is at most 1, so coming back to this page keeps
    // the earlier reading and selection.
    if (furthest_ <= 1) prepareReleases();
    for (const MessageText& caution : session_.builds()->cautions()) showMessage(caution.str());

    lastResult_ = releasesPage_->run();
    if (lastResult_ != DLG_FORWARD) return StepEnd::result;

    const std::vector<std::string> selected = session_.builds()->getSelectedReleaseIds();
    // An unchanged selection after an earlier pass keeps furthest_, so later steps reuse their
    // pages; a changed one drops furthest_ to 2 and step 3 rebuilds.
    if (selected == rememberedReleases_ && furthest_ > 1) return StepEnd::forward;
    rememberedReleases_ = selected;
    Log(2, true) << "Product page: selected releases: " << boost::algorithm::join(selected, " ");
    session_.reportChosenVersions();
    furthest_ = 2;
    return StepEnd::forward;
}

InteractiveDriver::StepEnd InteractiveDriver::buildsAndConfiguration()
{
    // Once built, this step has no page: returning result with lastResult_ as found passes through
    // in the current direction, so going back from step 4 lands on step 2.
    if (furthest_ > 2) return StepEnd::result;
    // What an earlier pass made borrows the managers about to be replaced: it
    // goes first. The old configurator's persistent files are rolled back just
    // before a new configurator takes its place; its temporary sources go.
    packagesPage_.reset();
    optionsPage_.reset();
    componentsPage_.reset();
    typesPage_.reset();
    session_.reset(InstallationSession::Reset::chosenBuildsRolledBack);
    session_.repository()->removeNonSystemPackages();

    InstallationSession::ChosenBuildsRoad road;
    // Called by the session once the builds are loaded; cautions found in them are shown as
    // dialogs.
    road.loaded = [this] {
        interactive::CautionCollector<DlgMaker> cautions(dialogs_);
        session_.builds()->accept(cautions);
    };
    // A "no" to a failed configuration check stops the run through stoppedByOperator() with no
    // advice; a "yes" lets preparation go on.
    road.configurationChecked = [this](const std::string& check) {
        if (ask(dialogs_.createYesNo(check + "\n" + Messages::get("question_continue"))) == DLG_NO)
            stoppedByOperator(1, std::string());
    };
    road.base = InstallationSession::BaseComponent::selectedWhenUpgraded;
    try {
        session_.prepareChosenBuilds(SettingsFromOptions::sources(options_), SettingsFromOptions::catalogue(options_),
                                     options_.source.str(), SettingsFromOptions::engine(options_), road);
    } catch (const SelfUpgrade::NeedSelfUpgrade&) {
        restartWithNewerInstaller();
    }
    // Lets the next visit to step 4 skip reading the installed state once; any later rebuild of
    // the types page reads it again.
    installedStateFresh_ = true;
    furthest_ = 3;
    return StepEnd::forward;
}

InteractiveDriver::StepEnd InteractiveDriver::installationTypes()
{
    if (furthest_ <= 3) {
        // Coming back to the page over kept builds, the installed state is read
        // again for the page made anew.
        if (!installedStateFresh_) {
            session_.readInstalledState();
            session_.selectBaseAndFirstTypes(InstallationSession::BaseComponent::selectedWhenUpgraded);
        }
        installedStateFresh_ = false;
        typesPage_ = dialogs_.createInstTypes(*session_.builds(), *session_.components());
    }

    // The releases at index 0 are checked for products that were not updated; these are offered on
    // the components page.
    const std::set<std::string> notUpdated = collectNotUpdatedProducts(session_.builds()->getReleases(0));
    // With no type to choose, the page is skipped in the current direction, and only the products
    // that were not updated are offered.
    if (typesPage_->selection().empty()) {
        productsToOffer_ = notUpdated;
        return StepEnd::result;
    }

    lastResult_ = typesPage_->run();
    if (lastResult_ != DLG_FORWARD) return StepEnd::result;

    const DlgInstTypes::Selection chosen = typesPage_->selection();
    const bool chooseComponents = typesPage_->chooseComponents();
    // An unchanged choice, with component choosing off now and before, keeps later pages once past
    // this step; any change sets furthest_ to 3 so later steps rebuild.
    if (chosen == rememberedTypes_ && !chooseComponents && !rememberedChooseComponents_) {
        if (furthest_ > 3) return StepEnd::forward;
    } else {
        furthest_ = 3;
    }
    rememberedTypes_ = chosen;
    productsToOffer_ = notUpdated;
    rememberedChooseComponents_ = false;

    const ComponentManager::NodeList& roots = session_.components()->getRootNodes();
    for (const auto& pair : chosen) {
        const std::string& productId = pair.first;
        const std::string& type = pair.second;
        Log(2, true) << "Installation types page: product: " << productId << ", installation type: " << type;
        // The product's selection is cleared first, so components picked for an earlier type do
        // not survive the new type.
        session_.components()->setSelectionRecursive(roots.begin(), roots.end(), KwComponent::SEL_NONE, productId,
                                                      false);
        session_.components()->selectByInstallationType(type, productId, options_.strict);
        // A custom type puts its product on the components page, and other types take it off,
        // unless the operator asked to choose components, which adds it back.
        if (session_.components()->getInstTypes().getProduct(productId).getInstType(type).kind == InstTypes::kindCustom)
            productsToOffer_.insert(productId);
        else
            productsToOffer_.erase(productId);
        if (chooseComponents) {
            productsToOffer_.insert(productId);
            rememberedChooseComponents_ = true;
        }
    }
    ReportError::setInstallInfo(session_.builds(), session_.components());
    furthest_ = 4;
    return StepEnd::forward;
}

InteractiveDriver::StepEnd InteractiveDriver::componentsAndChecks()
{
    // The components page and its check are rebuilt only when furthest_ is at most 4.
    if (furthest_ <= 4) {
        componentsPage_ = dialogs_.createComponents(*session_.components(), *session_.builds());
        componentsPage_->setCompletingInstallation(Installer::previousInstallationUnfinished());
        // The page says "already installed" only when every component is up
        // to date (none older than its release): what it checks before is the
        // package manager's state and the products' requirements.
        componentsPage_->setUnfinishedChangesCheck([this] {
            session_.configurator()->checkUnfinishedChanges();
            session_.refuseUnmetRequirements();
        });
    }
    if (!productsToOffer_.empty()) {
        componentsPage_->setProducts(productsToOffer_);
        lastResult_ = componentsPage_->run();
        if (lastResult_ != DLG_FORWARD) return StepEnd::result;
        const std::vector<std::string> selection = session_.components()->getSelection();
        // An unchanged selection after an earlier pass goes forward without redoing the checks and
        // resolution below.
        if (selection == rememberedSelection_ && furthest_ > 4) return StepEnd::forward;
        if (selection != rememberedSelection_) furthest_ = 4;
    } else if (furthest_ > 4) {
        return StepEnd::result;
    }
    rememberedSelection_ = session_.components()->getSelection();
    Log(2, true) << "The following components were selected: " << boost::algorithm::join(rememberedSelection_, " ");

    // From here each pass repeats the examination, loads the component settings from the
    // command-line options and resolves the package list that later steps show.
    session_.switchAddonRepositories();
    examineBeforeInstallation();

    session_.params()->prepareLoad(*session_.components());
    session_.params()->loadFromOptions(options_.componentSettings);
    ReportError::setInstallInfo(session_.builds(), session_.components());

    // The installer is made anew on each pass; confirmComponentChanges() and the packages page
    // read its resolved list through the session.
    Installer& installer = session_.createInstaller();
    const Installer::PackageList& packages = installer.resolve();
    ReportError::setPackagesInfo(packages, session_.repository());
    installer.checkPackageSet();

    const std::vector<std::string> alsoInstalled = session_.components()->needAlsoInstall(packages);
    if (!alsoInstalled.empty())
        showMessage(Messages::get("need_also_message") + boost::algorithm::join(alsoInstalled, ", "));
    // A declined confirmation has already set lastResult_ to back or no, which run() uses.
    if (!confirmComponentChanges()) return StepEnd::result;
    furthest_ = 5;
    return StepEnd::forward;
}

void InteractiveDriver::examineBeforeInstallation()
{
    // A passed examination asks nothing; otherwise the operator sees the results in a question
    // whose default answer is no.
    if (session_.examine(SettingsFromOptions::engine(options_))) return;

    const std::string results = formatExamineResults(ExamineResultFormatter(), session_.examination()->preResults());
    const std::string unpassed = Messages::get("examine_unpassed");
    const int answer = ask(dialogs_.createYesNoDefaultNo(unpassed + "\n" + results + "\n" +
                                                         Messages::get("examine_skip_yesno") + "\n" +
                                                         Messages::get("question_continue")));
    lastResult_ = answer;
    session_.reportUnpassedPreExamination(answer == DLG_NO ? InstallationSession::PrecheckAnswer::stopped
                                                           : InstallationSession::PrecheckAnswer::wentOn);
    // Any answer but no lets the step go on after the answer is reported.
    if (answer == DLG_NO) stoppedByOperator(4, Messages::get("err_examine_stopped"));
}

bool InteractiveDriver::confirmComponentChanges()
{
    bool denied = false;
    const std::vector<comp_cptr_t> removed =
        session_.components()->needAlsoRemove(session_.installer()->resolvedList(), *session_.repository(), &denied);
    if (removed.empty()) return true;
    std::vector<std::string> named;
    for (const comp_cptr_t& component : removed)
        named.push_back(component->getDescription() + " (" + component->name + ")");
    const std::string text = Messages::get(denied ? "components_deny_implicit_remove" : "need_also_remove_message") +
                             "\n" + boost::algorithm::join(named, ", ");
    // Declining shows the components page again; without that page the step
    // would ask the same question forever, so the wizard goes back instead.
    const int again = productsToOffer_.empty() ? DLG_BACK : DLG_NO;
    if (denied) {
        showMessage(text);
        lastResult_ = again;
        return false;
    }
    const int answer = ask(dialogs_.createYesNo(text + "\n" + Messages::get("question_continue")));
    if (answer == DLG_YES) return true;
    // Answers other than yes and no, such as quit, are handed to run() as given.
    lastResult_ = answer == DLG_NO ? again : answer;
    return false;
}

InteractiveDriver::StepEnd InteractiveDriver::componentSettings()
{
    // Without components that need settings, the page is skipped in the current direction.
    if (session_.params()->countComponentsWithParams() == 0) {
        Log(3, true) << "DEBUG: Skipping the component options page because no components need to be set up";
        return StepEnd::result;
    }
    // Steps raise furthest_ no higher than 5, so each visit makes this page anew from the current
    // parameters.
    if (furthest_ <= 5) {
        Log(2, true) << "Custom configuration page: create";
        optionsPage_ = dialogs_.createOptions(*session_.params(), *session_.repository());
    }
    lastResult_ = optionsPage_->run();
    Log(2, true) << "Custom configuration page: close";
    return StepEnd::result;
}

InteractiveDriver::StepEnd InteractiveDriver::packages()
{
    // Steps raise furthest_ no higher than 5, so the page is always made from the installer
    // resolved on the latest pass.
    if (furthest_ <= 6)
        packagesPage_ = dialogs_.createPackages(session_.installer()->resolvedList(), *session_.repository());
    lastResult_ = packagesPage_->run();
    return StepEnd::result;
}

InteractiveDriver::StepEnd InteractiveDriver::installation()
{
    // A failure during installation goes to run()'s handler; success ends the run there.
    session_.install();
    return StepEnd::forward;
}

void InteractiveDriver::restartWithNewerInstaller()
{
    // The arguments name the text UI and pass the source, target and proxy, so the restarted run
    // resumes through the self-upgrade branch at the top of run().
    session_.restartWithNewerInstaller(
        [this] { return session_.selfUpgradeArguments("textUI", options_.source, targetDirectory_, downloadProxy()); });
}

bool InteractiveDriver::recoverFromFailure(error& failure)
{
    // The keys go back before the failure is told, so that its words (the
    // report, the last screen) tell what the run leaves; a new start
    // configures the package manager again.
    session_.settleAfterFailure(failure);
    ReportError::sendInstallerFailure(failure);
    session_.checkBuildFiles();
    // Without a newer build there is nothing to retry: the progress fails and run() rethrows.
    if (!ProductInf3FileGuard::isNewBuildAvailable()) {
        Progress::fail(failure.userText());
        return false;
    }
    // Printed to the console so the operator can read the failure before the question.
    std::cout << failure.userText() << std::endl;
    if (ask(dialogs_.createYesNo(Messages::get("install_again"))) != DLG_YES) {
        // The run still ends failed for the outside readers of the status.
        Progress::fail(failure.userText());
        return false;
    }
    Log(2, true) << "The product configuration was changed. This could happen because there is a new version "
                    "available.";
    // furthest_ is left as it was, and the run starts again at the releases page.
    step_ = 2;
    return true;
}

void InteractiveDriver::leaveKeysAsFound()
{
    try {
        // Called only when the operator quits; a failure to settle is reported to the progress and
        // then leaves run(), because the call is outside its try block.
        session_.settleKeysOfALook(Messages::get("error_wizard_keys_changed"));
    } catch (error& failure) {
        Progress::fail(failure.userText());
        throw;
    }
}

// The dialog is destroyed once its answer is returned.
int InteractiveDriver::ask(std::unique_ptr<DlgYesNo> question) { return question->run(); }

void InteractiveDriver::showMessage(const std::string& text) { dialogs_.createMessage(text)->run(); }

void work_interactive(const std::vector<MessageText>& startNotes)
{
    const Options& options = Options::getInstance();
    const std::unique_ptr<DlgMaker> dialogs = DlgMaker::create(options.noClear);
    // The temporary driver, with every page it holds, is destroyed at the end of this statement,
    // before the dialog maker it borrows.
    InteractiveDriver(*dialogs, options, startNotes).run();
}

}  // namespace driver

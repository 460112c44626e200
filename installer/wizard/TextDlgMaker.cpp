/*
 * Builds the text-mode dialogs. DlgMaker::create takes the standard console, sets its no-clear
 * flag and wraps it in a TextDlgMaker. Each create method of that factory then constructs the
 * matching Text page on that same console, passing its own arguments straight through, and hands
 * the new page to the caller as a unique_ptr. The flag is set before any page exists, so every
 * page the factory makes is built on a console that already carries the caller's choice.
 */
#include "installer/wizard/TextDlgMaker.h"

#include "installer/wizard/DlgComponents.h"
#include "installer/wizard/DlgInstTypes.h"
#include "installer/wizard/DlgOptions.h"
#include "installer/wizard/DlgPackages.h"
#include "installer/wizard/DlgReleases.h"
#include "installer/wizard/TextConsole.h"
#include "installer/wizard/TextDlgAdvSettings.h"
#include "installer/wizard/TextDlgComponents.h"
#include "installer/wizard/TextDlgHello.h"
#include "installer/wizard/TextDlgInstTypes.h"
#include "installer/wizard/TextDlgMessage.h"
#include "installer/wizard/TextDlgOptions.h"
#include "installer/wizard/TextDlgPackages.h"
#include "installer/wizard/TextDlgPrompt.h"
#include "installer/wizard/TextDlgReleases.h"
#include "installer/wizard/TextDlgYesNo.h"

#include "common/Opsys.h"
#include "common/error.h"

std::unique_ptr<DlgMaker> DlgMaker::create(bool noClear)
{
    // The flag is set on the console itself rather than on the factory, since the factory only
    // keeps a reference to it.
    TextConsole& console = TextConsole::standard();
    console.noClear = noClear;
    return std::make_unique<TextDlgMaker>(console);
}

std::unique_ptr<DlgHello> TextDlgMaker::createHello() { return std::make_unique<TextDlgHello>(console_); }

std::unique_ptr<DlgAdvSettings> TextDlgMaker::createAdvSettings(const DlgAdvSettings::Settings& settings)
{
    // The rc file travels twice, once inside the settings and once as its own argument of the page
    // constructor.
    return std::make_unique<TextDlgAdvSettings>(console_, settings, settings.rcFile);
}

std::unique_ptr<DlgReleases> TextDlgMaker::createReleases(BuildManager& buildManager, Repository& repository,
                                                          bool showAllReleases, bool releasesFiltered)
{
    // A default-constructed Opsys is the system whose builds the releases page lists and filters
    // by; the page keeps its own copy of it.
    return std::make_unique<TextDlgReleases>(console_, buildManager, repository, showAllReleases, releasesFiltered,
                                             Opsys());
}

std::unique_ptr<DlgInstTypes> TextDlgMaker::createInstTypes(BuildManager& buildManager,
                                                            ComponentManager& componentManager)
{
    // Arguments are reordered only where the page constructor wants the console first; nothing
    // else is adapted.
    return std::make_unique<TextDlgInstTypes>(console_, buildManager, componentManager);
}

std::unique_ptr<DlgComponents> TextDlgMaker::createComponents(ComponentManager& componentManager,
                                                              BuildManager& buildManager)
{
    // The factory takes the component manager before the build manager, and the page takes them in
    // the same order after the console.
    return std::make_unique<TextDlgComponents>(console_, componentManager, buildManager);
}

std::unique_ptr<DlgOptions> TextDlgMaker::createOptions(ParamManager& params, Repository&)
{
    return std::make_unique<TextDlgOptions>(console_, params);
}

std::unique_ptr<DlgPackages> TextDlgMaker::createPackages(const std::vector<const Package*>& packages,
                                                          Repository& repository)
{
    return std::make_unique<TextDlgPackages>(console_, packages, repository);
}

std::unique_ptr<DlgYesNo> TextDlgMaker::createYesNo(const std::string& question)
{
    // The last argument is true here and false in createYesNoDefaultNo; the two factories differ
    // only in it.
    return std::make_unique<TextDlgYesNo>(console_, question, true);
}

std::unique_ptr<DlgYesNo> TextDlgMaker::createYesNoDefaultNo(const std::string& question)
{
    return std::make_unique<TextDlgYesNo>(console_, question, false);
}

std::unique_ptr<DlgMessage> TextDlgMaker::createMessage(const std::string& text)
{
    return std::make_unique<TextDlgMessage>(console_, text);
}

std::unique_ptr<DlgPrompt> TextDlgMaker::createPrompt(const std::string& question, const std::string& defaultAnswer)
{
    // The default answer is handed to the page unchanged; an empty string is passed on as it is.
    return std::make_unique<TextDlgPrompt>(console_, question, defaultAnswer);
}

/*
 * Declares the text-mode dialog factory. Each create method overrides one of DlgMaker's and
 * returns a newly made page that the caller owns. The factory holds its console only by reference,
 * so that console has to outlive the factory.
 */
#pragma once

#include "installer/wizard/DlgMaker.h"

class TextConsole;

// The text-mode dialog factory: its dialogs are the terminal pages, all on one
// console.
class TextDlgMaker : public DlgMaker {
public:
    // Keeps a reference, not a copy. Several factories built on the same console therefore make
    // pages that all share it.
    explicit TextDlgMaker(TextConsole& console) : console_(console) {}

    std::unique_ptr<DlgHello> createHello() override;
    std::unique_ptr<DlgAdvSettings> createAdvSettings(const DlgAdvSettings::Settings& settings) override;
    std::unique_ptr<DlgReleases> createReleases(BuildManager& buildManager, Repository& repository,
                                                bool showAllReleases, bool releasesFiltered) override;
    std::unique_ptr<DlgInstTypes> createInstTypes(BuildManager& buildManager,
                                                  ComponentManager& componentManager) override;
    std::unique_ptr<DlgComponents> createComponents(ComponentManager& componentManager,
                                                    BuildManager& buildManager) override;
    std::unique_ptr<DlgOptions> createOptions(ParamManager& params, Repository& repository) override;
    std::unique_ptr<DlgPackages> createPackages(const std::vector<const Package*>& packages,
                                                Repository& repository) override;
    std::unique_ptr<DlgYesNo> createYesNo(const std::string& question) override;
    std::unique_ptr<DlgYesNo> createYesNoDefaultNo(const std::string& question) override;
    std::unique_ptr<DlgMessage> createMessage(const std::string& text) override;
    std::unique_ptr<DlgPrompt> createPrompt(const std::string& question, const std::string& defaultAnswer) override;

private:
    // A reference member makes the factory non-assignable. That suits a single factory living for
    // the whole wizard.
    TextConsole& console_;
};

/*
 * Fills the component tree's installed state with three visitors run in order over the same tree.
 */
#include "installer/session/readInstalledState.h"

#include "common/packages/Repository.h"
#include "installer/components/ComponentManager.h"
#include "installer/engine/SystemSpecificConfigurator.h"

namespace driver {

void readInstalledState(Repository& repository, SystemSpecificConfigurator& configurator,
                        ComponentManager& components)
{
    repository.getBriefPackagesInfo();
    ComponentManager::PreparePackagesList keyPackages;
    components.visit(keyPackages);
    // The key package names are gathered first, so the configurator prepares its available list
    // before the installed check consults it.
    configurator.prepareAvailablePackagesList(keyPackages.names);
    ComponentManager::CheckInstalled installedState(repository, &configurator);
    components.visit(installedState);
    // Runs last, on the tree as the installed check left it.
    ComponentManager::ShriveledRadioGroupsRemover shrivelled(components);
    components.visit(shrivelled);
}

}  // namespace driver

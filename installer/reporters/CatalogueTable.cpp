/*
 * Pads table fields with blanks and refuses an upgrade command that names no target, for the
 * products and releases answers.
 */
#include "installer/reporters/CatalogueTable.h"

#include "common/Messages.h"
#include "common/error.h"

namespace CatalogueTable {

std::string field(const std::string& text, std::size_t width)
{
    // A shorter text is padded and a longer one is returned unchanged: field("ab", 5) gives "ab"
    // and three blanks, and field("abcdef", 5) gives "abcdef".
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

void requireUpgradeTarget(const char* adviceKey, bool upgradeCommand)
{
    if (!upgradeCommand) return;
    throw error(2, 1, 1, 2) << Messages::get("err_cmd_upgrade_no_smth") << Messages::get(adviceKey);
}

}  // namespace CatalogueTable

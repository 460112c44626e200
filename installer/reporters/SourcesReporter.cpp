#include "installer/reporters/SourcesReporter.h"

#include "installer/options/OutputSettings.h"
#include "installer/sources/SourceManager.h"
#include "installer/sources/SourceZarni.h"

#include "common/Redact.h"
#include "common/xmlbind.h"

#include <tinyxml.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// A configuration as it may be shown: the password of the source's login is
// masked where it stands (dnf's "password=" line, a URL's login); the rest,
// the repository's id, name and address the program made, stays exact
// whatever the password is.
std::string shownConfiguration(const std::string& configuration)
{
    std::istringstream lines(configuration);
    std::string shown;
    std::string line;
    for (bool first = true; std::getline(lines, line); first = false) {
        if (line.compare(0, 9, "password=") == 0) line = "password=" + redact::secret(line.substr(9));
        shown += (first ? "" : "\n") + line;
    }
    return redact::text(shown, {});
}

}  // namespace

SourcesReporter::SourcesReporter(std::int32_t status, SourceManager* sources) : Reporter(status), sources_(sources) {}

std::ostream& SourcesReporter::put(std::ostream& out) const
{
    // Every configuration is made before anything is written: one that fails
    // (its build has gone) leaves no half answer.
    std::vector<std::pair<bool, std::string>> configurations;  // persistent, configuration
    for (const SourceManager::SourcePtr& source : sources_->sources())
        if (const auto* product = dynamic_cast<const SourceZarni*>(source.get()))
            configurations.emplace_back(product->isPersistent(), shownConfiguration(product->getSourceLine()));

    if (!xmlOutput) {
        for (const auto& configuration : configurations) out << configuration.second << std::endl;
        return out;
    }
    TiXmlElement list("sources");
    for (const auto& configuration : configurations) {
        TiXmlElement source("source");
        xmlbind::setAttribute(&source, "persistent", configuration.first ? "1" : "0");
        xmlbind::setAttribute(&source, "configuration", configuration.second);
        list.InsertEndChild(source);
    }
    return printXml(out, &list);
}

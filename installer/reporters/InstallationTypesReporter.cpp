/*
 * Prints each product's installation types, either as XML or as indented text, and refuses when
 * the types list holds no product at all.
 */
#include "installer/reporters/InstallationTypesReporter.h"

#include "installer/catalogue/InstTypes.h"
#include "installer/options/OutputSettings.h"

#include "common/error.h"
#include "common/xmlbind.h"

#include <tinyxml.h>

#include <string>

namespace {

// A type is known by its first name; the others are accepted on input only.
const std::string& typeName(const InstTypes::InstType& type)
{
    // A type without names shows as an empty string. The static object keeps the returned
    // reference valid after the call.
    static const std::string none;
    return type.names.empty() ? none : type.names.front();
}

}  // namespace

InstallationTypesReporter::InstallationTypesReporter(std::int32_t status, const InstTypes* types)
    : Reporter(status), types_(types)
{
}

std::ostream& InstallationTypesReporter::put(std::ostream& out) const
{
    // With no products the answer is refused before anything is written, by throwing the value
    // InstTypes::onlyForNewProducts returns.
    if (types_->products().empty()) throw InstTypes::onlyForNewProducts();

    if (xmlOutput) {
        TiXmlElement list("products");
        // Products and their types appear in the order the InstTypes iteration yields them.
        for (const InstTypes::ProductEntry& product : *types_) {
            TiXmlElement element("product");
            xmlbind::setAttribute(&element, "id", product.product_id);
            xmlbind::setAttribute(&element, "name", product.product_name);
            TiXmlElement types("installation_types");
            for (const InstTypes::InstType& type : product.types) {
                TiXmlElement typeElement("type");
                xmlbind::setAttribute(&typeElement, "name", typeName(type));
                xmlbind::setAttribute(&typeElement, "description", type.description);
                types.InsertEndChild(typeElement);
            }
            element.InsertEndChild(types);
            list.InsertEndChild(element);
        }
        return printXml(out, &list);
    }

    for (const InstTypes::ProductEntry& product : *types_) {
        // A product "P" with type "full" gives "Installation types for P:" followed by "    full -
        // " and the description.
        out << "Installation types for " << product.product_name << ":\n";
        for (const InstTypes::InstType& type : product.types)
            out << "    " << typeName(type) << " - " << type.description << "\n";
    }
    // Only the text path flushes here; the XML path returns whatever printXml returns.
    out.flush();
    return out;
}

/*
 * Validation helpers that catalogue readers call on texts taken from parsed XML before using them.
 * Each check either returns or throws an error built by dataError, so every refusal carries the
 * location text made by where; only required raises err_missing_attr instead. checkDocument covers
 * a whole element tree in one pass, while the path, package name and version checks are applied
 * one attribute at a time. Character classes are fixed ASCII ranges and do not depend on the
 * locale.
 */
#include "installer/catalogue/CatalogueText.h"

#include "common/Messages.h"
#include "common/Opsys.h"
#include "common/StringUtils.h"
#include "common/fileops.h"

#include <sstream>

// Each enumerator returns from its case; the trailing "unknown" is reached only by a value outside
// the three.
std::ostream& operator<<(std::ostream& out, PackageFamily family)
{
    switch (family) {
    case PackageFamily::debian: return out << "Debian";
    case PackageFamily::rpm: return out << "RPM";
    case PackageFamily::either: return out << "Debian or RPM";
    }
    return out << "unknown";
}

namespace CatalogueText {

namespace {

// Only C0 controls and DEL count, so bytes 0x80 and above pass and UTF-8 text is accepted;
// multiline additionally lets tab, LF and CR through.
bool isControl(unsigned char c, bool multiline)
{
    if (multiline && (c == '\t' || c == '\n' || c == '\r')) return false;
    return c < 0x20 || c == 0x7f;
}

}  // namespace

// Row and column are TinyXML's parse positions of the element.
std::string where(const TiXmlElement& element, const std::string& file)
{
    return "the element '" + element.ValueStr() + "' (row " + std::to_string(element.Row()) + ", col " +
           std::to_string(element.Column()) + ") of the file " + file;
}

// Returns the error instead of throwing it, so callers write "throw dataError(...)".
error dataError(const TiXmlElement& element, const std::string& file, const std::string& problem)
{
    error failure(1, 1, 1, 3);
    failure << "Invalid catalogue data in " << where(element, file) << ": " << problem;
    return failure;
}

// Stops at the first control byte; the message quotes the whole text, not just that byte.
void checkText(const std::string& text, const TiXmlElement& element, const std::string& what,
               const std::string& file, bool multiline)
{
    for (const char c : text)
        if (isControl(static_cast<unsigned char>(c), multiline))
            throw dataError(element, file, what + " holds a control character: " + quoteString(text));
}

// An absent attribute and an empty one both give "", so callers cannot tell them apart.
std::string optional(const TiXmlElement& element, const char* name)
{
    const std::string* value = element.Attribute(std::string(name));
    return value ? *value : std::string();
}

// A present but empty attribute is returned as "", not refused.
std::string required(const TiXmlElement& element, const char* name, const std::string& file)
{
    const std::string* value = element.Attribute(std::string(name));
    if (!value)
        throw error(1, 1, 1, 3) << (Messages::format("err_missing_attr") %
                                    ("'" + std::string(name) + "' of " + where(element, file)));
    return *value;
}

// Attributes are checked as single-line and text nodes as multi-line; a bad text is reported
// against its parent element. Comments and other node kinds are not checked, and recursion depth
// equals the element nesting.
void checkDocument(const TiXmlElement& root, const std::string& file)
{
    for (const TiXmlAttribute* attribute = root.FirstAttribute(); attribute; attribute = attribute->Next())
        checkText(attribute->ValueStr(), root, "the attribute '" + attribute->NameTStr() + "'", file);
    for (const TiXmlNode* child = root.FirstChild(); child; child = child->NextSibling()) {
        if (const TiXmlElement* element = child->ToElement())
            checkDocument(*element, file);
        else if (const TiXmlText* text = child->ToText())
            checkText(text->ValueStr(), root, "the text", file, true);
    }
}

void checkRelativePath(const std::string& path, const TiXmlElement& element, const char* attribute,
                       const std::string& file)
{
    // The fetcher's rule: "." and empty components are dropped, so "." names the
    // source itself and an empty path names nothing (fetching it fails on its own).
    if (!fileops::confinedPath(path))
        throw dataError(element, file,
                        "the path " + quoteString(path) + " in the attribute '" + attribute +
                            "' leaves the installation source");
}

// Only the vendor argument is filled; Debian is tested before the RedHat family.
PackageFamily packageFamilyOf(const std::string& vendor)
{
    // The one home of the vendor families is Opsys.
    const Opsys system("", vendor, "", "", "");
    if (system.isDebian()) return PackageFamily::debian;
    if (system.isRedHat()) return PackageFamily::rpm;
    return PackageFamily::either;
}

namespace {

// ASCII only: the package tools' name grammars know no other letters, and
// the locale must not widen them.
bool digit(char c) { return c >= '0' && c <= '9'; }
bool lower(char c) { return c >= 'a' && c <= 'z'; }
bool alnum(char c) { return lower(c) || (c >= 'A' && c <= 'Z') || digit(c); }

}  // namespace

// Debian takes "libfoo-2.0" but refuses "Foo" for its upper-case letter; the RPM rule takes
// "Foo_bar~1"; both refuse "-x" on its first character.
bool isPackageName(const std::string& name, PackageFamily family)
{
    if (name.empty() || name.size() > 255) return false;
    if (family == PackageFamily::debian) {
        // Debian policy: lower-case letters, digits and "+-.", a letter or digit first.
        if (!lower(name[0]) && !digit(name[0])) return false;
        for (const char c : name)
            if (!lower(c) && !digit(c) && c != '+' && c != '-' && c != '.') return false;
        return true;
    }
    // The rpm rule is the wider one, so it also serves names of either family.
    if (!alnum(name[0])) return false;
    for (const char c : name)
        if (!alnum(c) && c != '+' && c != '-' && c != '.' && c != '_' && c != '~' && c != '^') return false;
    return true;
}

// Debian takes "amd64" but refuses "x86_64" for its "_"; the RPM rule takes "x86_64" and refuses
// "i-386".
bool isArchitectureName(const std::string& arch, PackageFamily family)
{
    if (arch.empty() || arch.size() > 255) return false;
    if (family == PackageFamily::debian) {
        if (!lower(arch[0]) && !digit(arch[0])) return false;
        for (const char c : arch)
            if (!lower(c) && !digit(c) && c != '-') return false;
        return true;
    }
    if (!alnum(arch[0])) return false;
    for (const char c : arch)
        if (!alnum(c) && c != '_') return false;
    return true;
}

void checkPackageName(const std::string& name, PackageFamily family, const TiXmlElement& element,
                      const std::string& file)
{
    if (!isPackageName(name, family)) {
        std::ostringstream problem;
        // The family is written through the operator<< above, giving "Debian", "RPM" or "Debian or
        // RPM".
        problem << quoteString(name) << " is not a valid " << family << " package name";
        throw dataError(element, file, problem.str());
    }
}

// Trace for "/opt/zarni/shared": the last slash is at 10, the directory "/opt/zarni" loses its
// leading "/" to become "opt/zarni" for the confinement test, and "shared" is checked as a package
// name. Stripping the leading slashes is what lets an absolute directory pass a rule that refuses
// absolute paths. A trailing slash leaves an empty last element, which isPackageName refuses.
void checkKeyPackageName(const std::string& name, PackageFamily family, const TiXmlElement& element,
                         const std::string& file)
{
    const std::string::size_type slash = name.rfind('/');
    if (slash == std::string::npos) return checkPackageName(name, family, element, file);
    // Only the last element reaches the package tools; the rest is a path that
    // may begin at the root but never climbs.
    const std::string directory = name.substr(0, slash);
    const std::string::size_type first = directory.find_first_not_of('/');
    if (!fileops::confinedPath(first == std::string::npos ? std::string() : directory.substr(first)))
        throw dataError(element, file, "the key package path " + quoteString(name) + " has a \"..\" part");
    checkPackageName(name.substr(slash + 1), family, element, file);
}

// The length test comes first, then an empty text passes before the first-character test could
// index it. A colon is allowed only when architecture is false, so "1:2.0-3" passes as a version
// but fails as an architecture.
bool isPackageVersionText(const std::string& text, bool architecture)
{
    if (text.size() > 255) return false;
    if (text.empty()) return true;
    const auto alnum = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    };
    if (!alnum(text[0])) return false;
    for (const char c : text) {
        if (alnum(c) || c == '+' || c == '-' || c == '.' || c == '_' || c == '~' || c == '^') continue;
        if (c == ':' && !architecture) continue;
        return false;
    }
    return true;
}

void checkPackageVersionText(const std::string& text, const TiXmlElement& element, const char* attribute,
                             const std::string& file)
{
    // Only an attribute named exactly "arch" is treated as an architecture; any other name allows
    // ':'.
    if (!isPackageVersionText(text, std::string(attribute) == "arch"))
        throw dataError(element, file, quoteString(text) + " in the attribute '" + attribute +
                                           "' is not a valid package version or architecture");
}

}  // namespace CatalogueText

/*
 * Picks the key manager for the platform and supplies the helpers both managers share. The
 * temporary key file is made with mkstemp in the run's directory and filled with restoreArmor's
 * output. Its destructor removes it.
 */
#include "installer/sources/GpgKeyManager.h"

#include "installer/sources/AptGpgKeyManager.h"
#include "installer/sources/YumGpgKeyManager.h"

#include "common/Opsys.h"
#include "common/RunDirectory.h"
#include "common/error.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

std::unique_ptr<GpgKeyManager> GpgKeyManager::create(const Opsys& system)
{
    // A system that is neither Debian nor RedHat raises.
    if (system.isDebian()) return std::make_unique<AptGpgKeyManager>();
    if (system.isRedHat()) return std::make_unique<YumGpgKeyManager>();
    throw error(1, 1, 1, 3) << "GpgKeyManager is not implemented for current OS";
}

GpgKeyManager::AutoremovedTempfile::AutoremovedTempfile(const std::string& keyText)
{
    // In the run's directory: a killed run's key file goes with the next run.
    const std::string name = RunDirectory::path() + "/gpg.public.key.XXXXXXXX";
    // mkstemp rewrites the pattern in place, so it needs a writable, NUL-ended copy.
    std::vector<char> pattern(name.begin(), name.end());
    pattern.push_back('\0');
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        throw error(4, 1, 1, 2) << "Can not create temporary file to store gpg public key: " << std::strerror(errno);
    // The path is stored before the write so the failure branch below can remove the file.
    path_ = pattern.data();
    ::close(fd);

    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    out << restoreArmor(keyText);
    out.flush();
    if (!out) {
        // errno is saved because std::remove may change it. The constructor throws, so the
        // destructor never runs and the file is removed here.
        const int saved = errno;
        std::remove(path_.c_str());
        throw error(4, 1, 1, 2) << "Can not create temporary file to store gpg public key: " << std::strerror(saved);
    }
}

// The result of remove is ignored.
GpgKeyManager::AutoremovedTempfile::~AutoremovedTempfile() { std::remove(path_.c_str()); }

std::string GpgKeyManager::restoreArmor(const std::string& keyText)
{
    static const std::string begin = "-----BEGIN PGP PUBLIC KEY BLOCK-----";
    static const std::string end = "-----END PGP PUBLIC KEY BLOCK-----";
    const std::string::size_type first = keyText.find(begin);
    const std::string::size_type last = keyText.rfind(end);
    // A text containing any line end counts as already armored and is returned as is. So is a text
    // lacking either marker line, or with the end marker before the begin marker.
    if (keyText.find('\n') != std::string::npos || first == std::string::npos || last == std::string::npos ||
        last < first)
        return keyText;
    // The words between the lines were the armor's lines: the base64 lines and
    // the checksum line (armor headers, "Key: value", do not survive this).
    std::istringstream body(keyText.substr(first + begin.size(), last - first - begin.size()));
    std::string armored = begin + "\n\n";
    // Each whitespace-separated word becomes a line. "BEGIN AAAA BBBB =CCCC END" becomes the begin
    // line, a blank line, AAAA, BBBB, =CCCC, and then the end line.
    for (std::string word; body >> word;) armored += word + "\n";
    return armored + end + "\n";
}

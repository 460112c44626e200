/*
 * Prints a failed HTTP download with its URL redacted, and marks a 404 from below the default
 * update server's root as needing support.
 */
#include "installer/downloads/http_error.h"

#include "common/Redact.h"
#include "common/UpdateServer.h"

#include <cstring>

std::ostream& operator<<(std::ostream& out, const http_error& failure)
{
    return out << "HTTP " << failure.status() << " for " << redact::url(failure.url());
}

void adviseSupportForMissingUpdateFile(error& failure)
{
    const http_error* download = dynamic_cast<const http_error*>(&failure);
    // The compare over the root's length is a prefix test: the URL must start with the default
    // root URL, and other servers' 404s are left unchanged.
    if (download && download->status() == 404 &&
        download->url().compare(0, std::strlen(UpdateServer::defaultRootUrl), UpdateServer::defaultRootUrl) == 0)
        failure.setSupport(3);
}

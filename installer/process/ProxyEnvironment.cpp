/*
 * Applies proxy settings to the downloader and, when allowed, to the environment inherited by
 * children. Three flags record what this object has applied and exported. An empty host undoes
 * only that, and it does nothing at all when nothing was ever applied.
 */
#include "installer/process/ProxyEnvironment.h"

#include "common/SystemUtils.h"
#include "installer/downloads/Downloader.h"

#include <cstdlib>

ProxyEnvironment& ProxyEnvironment::process()
{
    // Never destroyed: the web back end may apply settings while the process ends.
    static ProxyEnvironment* environment = new ProxyEnvironment;
    return *environment;
}

void ProxyEnvironment::apply(const std::string& host, int port, const std::string& user, const std::string& password)
{
    if (!host.empty()) {
        proxySet_ = true;
        setDownloadProxy(host, port);
        const std::string address = host + ":" + std::to_string(port);
        // Read once: if either variable was already set before this object exported, exported_
        // stays false and only the downloader gets the proxy.
        if (exported_ || (std::getenv("FTP_PROXY") == nullptr && std::getenv("HTTP_PROXY") == nullptr)) {
            setEnv("FTP_PROXY", address);
            setEnv("HTTP_PROXY", address);
            exported_ = true;
        }
        if (!user.empty()) {
            authSet_ = true;
            setDownloadProxyAuth(user, password);
            if (exported_) setEnv("HTTP_PROXY_AUTH", user + ":" + password);
        } else if (authSet_) {
            if (exported_) unsetEnv("HTTP_PROXY_AUTH");
            setDownloadProxyAuth(std::string(), std::string());
        }
        return;
    }
    // The flags are not cleared afterwards, so later empty-host calls repeat the clearing below.
    if (!proxySet_ && !authSet_) return;
    if (exported_) {
        unsetEnv("FTP_PROXY");
        unsetEnv("HTTP_PROXY");
        unsetEnv("HTTP_PROXY_AUTH");
        exported_ = false;
    }
    // The downloader is reset even when the environment was left alone.
    setDownloadProxyAuth(std::string(), std::string());
    setDownloadProxy(std::string(), 0);
}

void setupProxyEnvironment(const std::string& host, int port, const std::string& user, const std::string& password)
{
    ProxyEnvironment::process().apply(host, port, user, password);
}

#pragma once

#include "common/Opsys.h"

#include <string>

// "apt-cache policy" as the system answers for a release of the running
// system's major version: "main" and the section given (none when empty).
inline std::string systemPolicy(const std::string& sections)
{
    const std::string major = Opsys().version().substr(0, Opsys().version().find('.'));
    std::string text = "Package files:\n 100 /var/lib/dpkg/status\n     release a=now\n";
    for (const std::string& section : {std::string("main"), sections}) {
        if (section.empty()) continue;
        text += " 500 http://mirror.zarni.example/debian bookworm/" + section + " amd64 Packages\n" +
                "     release v=" + major + ".99,o=Debian,a=stable,n=bookworm,l=Debian,c=" + section +
                ",b=amd64\n     origin mirror.zarni.example\n";
    }
    return text + "Pinned packages:\n";
}

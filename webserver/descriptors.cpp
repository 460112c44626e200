// The descriptors the process may open, fitted to the connection cap.
//
// Every connection the cap lets in takes a descriptor, and accept fails once
// none is left: clients past the cap then wait in the listening queue with
// no place ever made for them, since the cap is not reached, while the idle
// connections that took the descriptors keep them. So the cap in force is
// never above what the descriptors allow: the server raises its soft limit
// as far as the cap needs (within the hard one, which only a privileged
// process may raise), and where that is not enough, serves fewer connections
// at once and says so. It never lowers a limit it was given.

#include "webserver/kwhttpd_internal.h"

#include <sys/resource.h>

#include <algorithm>
#include <fstream>
#include <limits>

namespace {

// The server's own, whatever its connections: the standard streams, the
// access and error logs, the admission's wake-up, the wake-up of the relay
// of programs' standard error; and room for what a request opens for a
// moment or besides its reply's source (a passwords file, the directories
// an upload walks, an include page's deeper levels). What that room cannot
// hold fails the request that opens it, never the admission of clients.
constexpr long kOwnDescriptors = 3 + 2 + 1 + 1 + 32;
// A worker: its control pair, and what it opens at once while it starts a
// program besides what the connection keeps: the program, the child's end
// of the loopback pair (or the pair's listener, before), the child's end of
// its input (the empty input of a program asked without a body, or of its
// body's pipe), the child's end of its standard error's pipe and the pipe
// that tells a failed start (or an include page's command: its pipe's child
// end, /dev/null, and the same).
constexpr long kDescriptorsPerWorker = 2 + 6;
// Asked for besides the cap's, where the hard limit allows: room for the
// standard errors that jobs programs left behind still hold (see
// ProgramErrors), also while every connection of the cap is taken.
constexpr long kLingeringDescriptors = 1024;

// The most a soft limit may be raised to: the hard limit, and the system's
// most for one process.
rlim_t most_descriptors(const rlimit& limit)
{
    rlim_t most = limit.rlim_max;
    long nr_open = 0;
    if (std::ifstream("/proc/sys/fs/nr_open") >> nr_open && nr_open > 0)
        most = std::min(most, static_cast<rlim_t>(nr_open));
    return most;
}

} // namespace

long descriptor_reserve(const kwhttpd_ctx* ctx)
{
    const long listeners = static_cast<long>(split_option_list(ctx->options[OPT_PORTS]).size());
    const long workers = std::max(1L, option_number(ctx, OPT_THREADS, 1));
    return kOwnDescriptors + listeners + workers * kDescriptorsPerWorker;
}

void fit_descriptor_limit(kwhttpd_ctx* ctx)
{
    kwhttpd_settings& settings = ctx->settings;
    const long cap = settings.max_connections;
    const long reserve = descriptor_reserve(ctx);
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        settings.descriptors_allow = std::numeric_limits<long>::max();
        settings.descriptors_for_work = std::numeric_limits<long>::max();
        return;
    }
    // What the cap needs, and the lingering room, as far as they may be had.
    const rlim_t own = static_cast<rlim_t>(reserve);
    const rlim_t most = most_descriptors(limit);
    rlim_t needed = most;
    if (most > own && static_cast<rlim_t>(cap) <= (most - own) / kDescriptorsPerConnection)
        needed = std::min(most, own + static_cast<rlim_t>(cap) * kDescriptorsPerConnection + kLingeringDescriptors);
    if (limit.rlim_cur < needed) {
        const rlimit raised{needed, limit.rlim_max};
        if (setrlimit(RLIMIT_NOFILE, &raised) == 0) limit.rlim_cur = needed;
    }
    settings.descriptors_for_work = limit.rlim_cur <= own
                                        ? 0
                                        : static_cast<long>(std::min<rlim_t>(limit.rlim_cur - own,
                                                                             std::numeric_limits<long>::max()));
    // At least one, however low the limit: a server that takes nobody in
    // would serve nobody.
    const long allow = limit.rlim_cur <= own + kDescriptorsPerConnection
                           ? 1
                           : static_cast<long>(std::min<rlim_t>((limit.rlim_cur - own) / kDescriptorsPerConnection,
                                                                std::numeric_limits<long>::max()));
    settings.descriptors_allow = allow;
    if (cap <= allow) {
        ctx->descriptors_said_for_cap = ctx->descriptors_said_allow = 0;
        return;
    }
    if (ctx->descriptors_said_for_cap == cap && ctx->descriptors_said_allow == allow) return;
    ctx->descriptors_said_for_cap = cap;
    ctx->descriptors_said_allow = allow;
    cry(nullptr,
        "the open files limit of %llu (hard limit %llu) allows %ld connections, fewer than the %ld of the cap: "
        "serving no more at once (%ld descriptors a connection, %ld kept for the server itself)",
        static_cast<unsigned long long>(limit.rlim_cur), static_cast<unsigned long long>(limit.rlim_max), allow, cap,
        kDescriptorsPerConnection, reserve);
}

long lingering_room(const kwhttpd_ctx* ctx, long arriving)
{
    const long work = ctx->settings.descriptors_for_work;
    if (work == std::numeric_limits<long>::max()) return work;
    return std::max(0L, work - kDescriptorsPerConnection * (ctx->admission.places_taken() + arriving));
}

#include "web_ui/WholeAnswer.h"

#include "webserver/kwhttpd.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

namespace {

// What of the answer has not gone into the block yet; for an answer whose
// loss is made good, also what makes it good and the block's free space when
// it was empty.
struct Rest {
    std::string bytes;
    std::size_t sent = 0;
    std::function<void()> lost;
    std::size_t emptyBlock = 0;
};

Rest* restOf(kwhttpd_arg* arg)
{
    return static_cast<Rest*>(arg->state);
}

void forgetRest(kwhttpd_arg* arg)
{
    delete restOf(arg);
    arg->state = nullptr;
}

std::size_t room(const kwhttpd_arg* arg)
{
    return arg->out.len > arg->out.num_bytes ? static_cast<std::size_t>(arg->out.len - arg->out.num_bytes) : 0;
}

void putIntoBlock(kwhttpd_arg* arg, const char* bytes, std::size_t length)
{
    std::memcpy(arg->out.buf + arg->out.num_bytes, bytes, length);
    arg->out.num_bytes += static_cast<int>(length);
}

}  // namespace

void writeAnswer(kwhttpd_arg* arg, std::string_view bytes)
{
    Rest* rest = restOf(arg);
    if (!rest) {
        const std::size_t fits = std::min(room(arg), bytes.size());
        putIntoBlock(arg, bytes.data(), fits);
        bytes.remove_prefix(fits);
        if (bytes.empty()) return;
        rest = new Rest;
        arg->state = rest;
    }
    rest->bytes.append(bytes);
}

void dropAnswer(kwhttpd_arg* arg)
{
    forgetRest(arg);
    arg->out.num_bytes = 0;
}

void whenAnswerLost(kwhttpd_arg* arg, std::function<void()> lost)
{
    Rest* rest = restOf(arg);
    if (!rest) {
        rest = new Rest;
        arg->state = rest;
    }
    rest->lost = std::move(lost);
    // A request's first call gets the block empty.
    rest->emptyBlock = static_cast<std::size_t>(arg->out.len);
}

namespace whole_answer {

bool sendRest(kwhttpd_arg* arg)
{
    Rest* rest = restOf(arg);
    if (!rest) return false;
    if (arg->flags & KWHTTPD_CONNECTION_LOST) {
        if (rest->lost) rest->lost();
        forgetRest(arg);
        return true;
    }
    const std::size_t fits = std::min(room(arg), rest->bytes.size() - rest->sent);
    putIntoBlock(arg, rest->bytes.data() + rest->sent, fits);
    rest->sent += fits;
    // Bytes still in the block may yet be lost with the client: an answer
    // whose loss is made good ends once the block is empty again.
    const bool given = !rest->lost || room(arg) >= rest->emptyBlock;
    if (rest->sent == rest->bytes.size() && given) {
        arg->flags |= KWHTTPD_OUTPUT_DONE;
        forgetRest(arg);
    }
    return true;
}

void holdEnd(kwhttpd_arg* arg)
{
    // A handler makes its whole answer in one call: with a rest kept, the
    // answer is made, and it ends with the rest's last byte.
    if (restOf(arg)) arg->flags &= ~static_cast<unsigned>(KWHTTPD_OUTPUT_DONE);
}

}  // namespace whole_answer

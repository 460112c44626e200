#pragma once

#include <functional>
#include <string_view>

struct kwhttpd_arg;

// The server hands a callback the free part of its reply block (1 MiB at
// most) and sends what the callback put there. An answer is never cut to
// that block: what does not fit is kept for the request (in the callback's
// state) and goes out in the calls the server makes as the block frees; the
// answer ends once all of it is out. Every writer of the front end's answers
// goes through writeAnswer, so that the bytes leave in the order written.
//
// A handler makes its whole answer in one call. The callback runs it through
// serveWhole, which sends the rest instead on the later calls of the request
// and drops the rest of a request the client gave up.

// Appends the bytes to the answer.
void writeAnswer(kwhttpd_arg* arg, std::string_view bytes);
// Forgets what the answer holds so far (the failure page takes its place).
void dropAnswer(kwhttpd_arg* arg);
// For an answer whose loss must be made good; called once it is written.
// The answer then ends only when the server has handed all of it to the
// client's connection, and `lost` runs when the client goes away before (the
// request's last call): the answer did not arrive whole.
void whenAnswerLost(kwhttpd_arg* arg, std::function<void()> lost);
// One call of a callback: on the first call of a request `make` writes the
// answer; on the later ones more of the rest goes out.
template <class Make>
void serveWhole(kwhttpd_arg* arg, Make make);

namespace whole_answer {
// True when the call is for the rest of an answer already made: more of it
// went out (the answer ends with its last byte), or the request was lost and
// the rest let go.
bool sendRest(kwhttpd_arg* arg);
// After the answer is made: with a rest kept, the answer ends with the rest.
void holdEnd(kwhttpd_arg* arg);
}  // namespace whole_answer

template <class Make>
void serveWhole(kwhttpd_arg* arg, Make make)
{
    if (whole_answer::sendRest(arg)) return;
    make();
    whole_answer::holdEnd(arg);
}

// What the embedded server's serving thread spends on its logs: escaping a
// piece of a log line of 16 KB, of bytes that are no UTF-8 (each becomes a
// \xHH escape) and of plain text; and serving a refused request whose 8 KB
// request line is such bytes, logged to the access log, beside the same
// request of plain text, as a flood of them costs the thread a request.
#include "tests/webserver/ServerContext.h"
#include "webserver/kwhttpd_internal.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr std::size_t kFieldBytes = 16 * 1024;

void escapeField(benchmark::State& state, char byte)
{
    const std::string text(kFieldBytes, byte);
    for (auto _ : state) benchmark::DoNotOptimize(log_field(text, LogField::quoted));
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

void BM_LogFieldOfEscapes(benchmark::State& state) { escapeField(state, '\xff'); }
void BM_LogFieldPlain(benchmark::State& state) { escapeField(state, 'a'); }

// A request line of 8 KB of `byte` after "GET /": refused as too long (400)
// once its limit is passed, and logged with the start of it, marked.
void serveRefused(benchmark::State& state, char byte)
{
    // No listeners; the access log is /dev/null, so the line is built and
    // written as a served one is.
    const webserver_test::ServerContext server({"-access_log", "/dev/null"});
    if (server.get() == nullptr) {
        state.SkipWithError("the server context could not be made");
        return;
    }
    const std::string request = "GET /" + std::string(8 * 1024, byte) + " HTTP/1.1\r\n\r\n";
    for (auto _ : state) benchmark::DoNotOptimize(server.serve(request));
    state.SetItemsProcessed(state.iterations());
}

void BM_RefusedRequestOfEscapesLogged(benchmark::State& state) { serveRefused(state, '\xff'); }
void BM_RefusedRequestPlainLogged(benchmark::State& state) { serveRefused(state, 'a'); }

} // namespace

BENCHMARK(BM_LogFieldOfEscapes);
BENCHMARK(BM_LogFieldPlain);
BENCHMARK(BM_RefusedRequestOfEscapesLogged);
BENCHMARK(BM_RefusedRequestPlainLogged);
BENCHMARK_MAIN();

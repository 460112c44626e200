// What linkify spends on the long texts an outside tool may print into a page
// (an examination script's output): one address of 100 KB, 1 MB and 10 MB, and
// a tool's text of those sizes, escaped, with an address among its lines. The
// time per byte stays the same from the smallest to the largest: the matcher
// goes through the text once.
#include "web_ui/MessageBoxes.h"
#include "web_ui/TextEscapes.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

std::string address(std::size_t bytes)
{
    std::string text = "https://zarni.example/";
    while (text.size() < bytes) text += "kb/a?b=1&amp;c=%41.x&d=_~$@:#+-/";
    return text;
}

std::string toolText(std::size_t bytes)
{
    std::string text = "Fetching http://zarni.example/pool/main/z/zarni-base_1.0.deb?a=1&b=2, then\n";
    while (text.size() < bytes) text += "<unpacked> \"a\" & 'b' xhttps://zarni.example/ok https://zarni.example/kb.\n";
    return escapeHtmlText(text);
}

void linkifyText(benchmark::State& state, const std::string& text)
{
    for (auto _ : state) benchmark::DoNotOptimize(linkify(text));
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
    state.SetComplexityN(static_cast<std::int64_t>(text.size()));
}

void BM_LinkifyOneAddress(benchmark::State& state)
{
    linkifyText(state, address(static_cast<std::size_t>(state.range(0))));
}

void BM_LinkifyToolText(benchmark::State& state)
{
    linkifyText(state, toolText(static_cast<std::size_t>(state.range(0))));
}

}  // namespace

BENCHMARK(BM_LinkifyOneAddress)->Arg(100 << 10)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_LinkifyToolText)->Arg(100 << 10)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK_MAIN();

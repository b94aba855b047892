// The language server on a 1 MiB script, timed through its real pipes:
// from didChange to the publishDiagnostics of that version, and a
// completion request in the middle of the script. Each figure is the median
// of several trials and is set against its goal (100 ms and 10 ms) and
// against a baseline measured in the same run: the round trip of a request
// that does no work (an unknown method), i.e. the pipes and the JSON. And
// textDocument/formatting of the 1 MiB script against the full check that
// a change sets off (goal: at most twice its time).
// On a 4 MiB script: completion sent right after a change while a
// semanticTokens/full is pending (goal 50 ms), and semanticTokens/full/delta
// after a one-character edit against semanticTokens/full after the same
// edit (goal 10%).

#include "tests/lsp/LspProcess.h"

#include "lsp/Settings.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using nlohmann::json;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kTrials = 7;
const std::string kUri = "file:///bench/large.rms";

// The language samples repeated up to `size`: real sections, blocks,
// branches and definitions, the kind of text the server sees.
std::string MakeScript(std::size_t size)
{
    std::string sample;
    for (const char *name : {"land.rms", "water.rms", "random.rms"}) {
        std::ifstream file(std::string(MAPSMITH_SOURCE_DIR) + "/tests/language/samples/" + name, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        sample += text.str() + "\r\n";
    }
    std::string script;
    while (script.size() + sample.size() <= size) {
        script += sample;
    }
    return script;
}

double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

json TextAt(int line, int character)
{
    return {{"textDocument", {{"uri", kUri}}}, {"position", {{"line", line}, {"character", character}}}};
}

struct Figures {
    double roundTripMs = 0;
    double diagnosticsMs = 0;
    double completionMs = 0;
    double completionAfterChangeMs = 0;
    double formattingMs = 0;
};

Figures Measure(int pauseMs, const std::string &script)
{
    LspProcess lsp;
    lsp.Initialize({{"diagnosticsDelay", pauseMs}});
    lsp.Notify("textDocument/didOpen",
               {{"textDocument", {{"uri", kUri}, {"languageId", "rms"}, {"version", 1}, {"text", script}}}});
    if (!lsp.Diagnostics(kUri)) {
        std::fprintf(stderr, "no diagnostics for the opened script\n");
        std::exit(1);
    }
    const int middle = static_cast<int>(std::count(script.begin(), script.begin() + script.size() / 2, '\n'));
    std::vector<double> roundTrips, diagnostics, completions, afterChange, formatting;
    int version = 1;
    for (int trial = 0; trial < kTrials; ++trial) {
        auto start = Clock::now();
        lsp.Response(lsp.Request("bench/nothing", json::object()));
        roundTrips.push_back(Ms(Clock::now() - start));

        // Type a line of a new land in the middle, and wait for its diagnostics.
        ++version;
        const json edit = {{"range", {{"start", {{"line", middle}, {"character", 0}}}, {"end", {{"line", middle}, {"character", 0}}}}},
                           {"text", "base_terrain GRASS\r\n"}};
        start = Clock::now();
        lsp.Notify("textDocument/didChange", {{"textDocument", {{"uri", kUri}, {"version", version}}},
                                              {"contentChanges", json::array({edit})}});
        const auto published = lsp.WaitFor([version](const json &m) {
            return m.value("method", "") == "textDocument/publishDiagnostics" && m["params"].value("version", 0) == version;
        });
        if (!published) {
            std::fprintf(stderr, "no diagnostics after a change\n");
            std::exit(1);
        }
        diagnostics.push_back(Ms(Clock::now() - start));

        start = Clock::now();
        const json items = lsp.Call("textDocument/completion", TextAt(middle, 0));
        completions.push_back(Ms(Clock::now() - start));
        if (items["items"].empty()) {
            std::fprintf(stderr, "no completion items\n");
            std::exit(1);
        }

        start = Clock::now();
        const json edits = lsp.Call("textDocument/formatting", {{"textDocument", {{"uri", kUri}}},
                                                                {"options", {{"tabSize", 2}, {"insertSpaces", true}}}});
        formatting.push_back(Ms(Clock::now() - start));
        if (!edits.is_array()) {
            std::fprintf(stderr, "no answer to formatting\n");
            std::exit(1);
        }

        // Completion right after a change, before the analysis has caught up.
        ++version;
        lsp.Notify("textDocument/didChange", {{"textDocument", {{"uri", kUri}, {"version", version}}},
                                              {"contentChanges", json::array({edit})}});
        start = Clock::now();
        lsp.Call("textDocument/completion", TextAt(middle, 0));
        afterChange.push_back(Ms(Clock::now() - start));
        lsp.WaitFor([version](const json &m) {
            return m.value("method", "") == "textDocument/publishDiagnostics" && m["params"].value("version", 0) == version;
        });
    }
    lsp.Call("shutdown", nullptr);
    lsp.Notify("exit", nullptr);
    lsp.WaitExit();
    return {Median(roundTrips), Median(diagnostics), Median(completions), Median(afterChange), Median(formatting)};
}

json Edit(int line, const std::string &text)
{
    return {{"range", {{"start", {{"line", line}, {"character", 0}}}, {"end", {{"line", line}, {"character", 0}}}}},
            {"text", text}};
}

struct LargeFigures {
    double completionWhileTokensPendingMs = 0;
    double fullAfterEditMs = 0;
    double deltaAfterEditMs = 0;
    int completionFirst = 0;  // trials in which completion came first
};

LargeFigures MeasureLarge(const std::string &script)
{
    LspProcess lsp;
    lsp.Initialize({{"diagnosticsDelay", static_cast<int>(lsp::Settings::kDefaultDiagnosticsDelay.count())}});
    lsp.Notify("textDocument/didOpen",
               {{"textDocument", {{"uri", kUri}, {"languageId", "rms"}, {"version", 1}, {"text", script}}}});
    lsp.Diagnostics(kUri);
    const int middle = static_cast<int>(std::count(script.begin(), script.begin() + script.size() / 2, '\n'));
    const json document = {{"textDocument", {{"uri", kUri}}}};
    std::vector<double> completions, fulls, deltas;
    int version = 1;
    int completionFirst = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        // A change, the tokens for it, and completion at once, as an editor sends them.
        ++version;
        lsp.Notify("textDocument/didChange", {{"textDocument", {{"uri", kUri}, {"version", version}}},
                                              {"contentChanges", json::array({Edit(middle, "base_terrain GRASS\r\n")})}});
        const int tokens = lsp.Request("textDocument/semanticTokens/full", document);
        auto start = Clock::now();
        const int completion = lsp.Request("textDocument/completion", TextAt(middle, 0));
        const auto first = lsp.WaitFor([&](const json &m) { return m.contains("id") && !m.contains("method"); });
        if (first && (*first)["id"] == completion) {
            completions.push_back(Ms(Clock::now() - start));
            ++completionFirst;
            lsp.Response(tokens);
        } else {
            lsp.Response(completion);
            completions.push_back(Ms(Clock::now() - start));
        }

        // One character typed, then the whole tokens, and then the delta for
        // another character against that result.
        ++version;
        lsp.Notify("textDocument/didChange", {{"textDocument", {{"uri", kUri}, {"version", version}}},
                                              {"contentChanges", json::array({Edit(middle, "x")})}});
        start = Clock::now();
        const json full = lsp.Call("textDocument/semanticTokens/full", document);
        fulls.push_back(Ms(Clock::now() - start));
        ++version;
        lsp.Notify("textDocument/didChange", {{"textDocument", {{"uri", kUri}, {"version", version}}},
                                              {"contentChanges", json::array({Edit(middle, "x")})}});
        json params = document;
        params["previousResultId"] = full["resultId"];
        start = Clock::now();
        const json delta = lsp.Call("textDocument/semanticTokens/full/delta", params);
        deltas.push_back(Ms(Clock::now() - start));
        if (!delta.contains("edits")) {
            std::fprintf(stderr, "no delta for a known result\n");
            std::exit(1);
        }
    }
    lsp.Call("shutdown", nullptr);
    lsp.Notify("exit", nullptr);
    lsp.WaitExit();
    return {Median(completions), Median(fulls), Median(deltas), completionFirst};
}

}  // namespace

int main()
{
    const std::string script = MakeScript(1u << 20);
    std::printf("script: %zu bytes, %d trials, medians\n", script.size(), kTrials);
    const Figures work = Measure(0, script);
    const Figures usual = Measure(static_cast<int>(lsp::Settings::kDefaultDiagnosticsDelay.count()), script);
    std::printf("baseline round trip (no work):          %8.2f ms\n", work.roundTripMs);
    std::printf("didChange -> publishDiagnostics, pause 0: %8.2f ms  (goal 100 ms: %.2fx of goal)\n",
                work.diagnosticsMs, work.diagnosticsMs / 100.0);
    std::printf("didChange -> publishDiagnostics, default pause of %d ms: %8.2f ms  (goal 100 ms: %.2fx of goal)\n",
                static_cast<int>(lsp::Settings::kDefaultDiagnosticsDelay.count()), usual.diagnosticsMs,
                usual.diagnosticsMs / 100.0);
    std::printf("completion, analysis current:            %8.2f ms  (goal 10 ms: %.2fx of goal; %.1fx baseline)\n",
                work.completionMs, work.completionMs / 10.0, work.completionMs / work.roundTripMs);
    std::printf("completion right after a change:         %8.2f ms  (%.2fx of goal)\n",
                work.completionAfterChangeMs, work.completionAfterChangeMs / 10.0);
    std::printf("formatting the whole script:             %8.2f ms  (%.2fx the full check after a change; goal 2x)\n",
                work.formattingMs, work.formattingMs / work.diagnosticsMs);

    const std::string large = MakeScript(4u << 20);
    const LargeFigures figures = MeasureLarge(large);
    std::printf("script: %zu bytes, %d trials, medians\n", large.size(), kTrials);
    std::printf("completion after a change, semanticTokens/full pending: %8.2f ms  (goal 50 ms: %.2fx of goal; "
                "%.1fx baseline; came first in %d of %d)\n",
                figures.completionWhileTokensPendingMs, figures.completionWhileTokensPendingMs / 50.0,
                figures.completionWhileTokensPendingMs / work.roundTripMs, figures.completionFirst, kTrials);
    std::printf("semanticTokens/full after a one-character edit:  %8.2f ms\n", figures.fullAfterEditMs);
    std::printf("semanticTokens/full/delta after the same:        %8.2f ms  (%.1f%% of full; goal 10%%)\n",
                figures.deltaAfterEditMs, 100.0 * figures.deltaAfterEditMs / figures.fullAfterEditMs);
    return 0;
}

// Content loading against the bare parser: a generated scene of 10,000 objects (a few MB, with
// comments), read by Document::Parse and by simdjson's DOM parser alone (which cannot read
// comments, so it gets the text with them blanked). The ratio of the two is what matters.
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/json/Json.h"

namespace {

std::string Scene(int objects) {
    std::string s = "// generated scene\n{\n  \"name\": \"Bench\",\n  \"objects\": [\n";
    for (int i = 0; i < objects; ++i) {
        std::string id = std::to_string(i);
        if (i > 0) s += ",\n";
        s += "    {\n";
        s += "      \"id\": \"obj" + id + "\", // unique in the file\n";
        s += "      \"name\": \"Object " + id + "\",\n";
        s += "      \"tag\": \"" + std::string(i % 3 == 0 ? "Door" : "Untagged") + "\",\n";
        s += "      \"layer\": " + std::to_string(i % 8) + ",\n";
        s += "      \"active\": " + std::string(i % 5 == 0 ? "false" : "true") + ",\n";
        s += "      \"position\": [" + std::to_string(i * 0.25) + ", 0, " +
             std::to_string(-i * 1.5) + "],\n";
        s += "      \"rotation\": [0, " + std::to_string(i % 360) + ", 0],\n";
        s += "      \"scale\": [1, 1, 1],\n";
        s += "      /* components in platform order */\n";
        s += "      \"components\": [\n";
        s += "        { \"component\": \"BoxCollider\", \"size\": [1, 2, 0.2], \"isTrigger\": "
             "false },\n";
        s += "        { \"component\": \"DoorInteractable\", \"openAngle\": 90.5, "
             "\"keyScriptable\": { \"asset\": "
             "\"key_red\" },\n";
        s += "          \"doorTransform\": { \"ref\": \"obj" + id +
             "\" }, \"prompt\": \"Press E to open\\n(door " + id + ")\" }\n";
        s += "      ],\n";
        s += "      \"children\": []\n";
        s += "    }";
    }
    s += "\n  ]\n}\n";
    return s;
}

// The machine is shared and noisy: with repetitions, the fastest run is the fairest figure.
double Fastest(const std::vector<double>& runs) {
    return *std::min_element(runs.begin(), runs.end());
}

const std::string& SceneText() {
    static const std::string text = Scene(10000);
    return text;
}

void BM_DocumentParse(benchmark::State& state) {
    const std::string& text = SceneText();
    for (auto _ : state) {
        state.PauseTiming();
        // Parse takes the text by value with room for the padding, as ParseFile hands it over.
        std::string copy;
        copy.reserve(text.size() + 64);
        copy = text;
        state.ResumeTiming();
        sg::json::Document doc;
        sg::json::ParseError error;
        if (!sg::json::Document::Parse(std::move(copy), "bench.json", doc, error))
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(doc.root().Size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_DocumentParse)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

void BM_SimdjsonDomParse(benchmark::State& state) {
    bool unclosed = false;
    simdjson::padded_string text(sg::json::BlankComments(SceneText(), unclosed));
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root;
        if (parser.parse(text).get(root) != simdjson::SUCCESS) state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SimdjsonDomParse)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

void BM_BlankComments(benchmark::State& state) {
    const std::string& text = SceneText();
    for (auto _ : state) {
        bool unclosed = false;
        benchmark::DoNotOptimize(sg::json::BlankComments(text, unclosed));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_BlankComments)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

}  // namespace

BENCHMARK_MAIN();

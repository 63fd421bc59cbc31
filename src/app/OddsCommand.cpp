// `storygame odds`: the gacha's published odds, from the tables the draw itself reads.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>

#include "app/Commands.h"
#include "app/PlayCommand.h"
#include "wardrobe/Gacha.h"
#include "wardrobe/GachaOdds.h"

namespace sg {

namespace {

// Filled by the command line parser and read by RunOdds once parsing is done.
struct OddsOptions {
    std::string content;
    // Lies outside the valid range of 0 to 1, so it can stand for a share that was not given.
    double watchedShare = -1;  // unset
    bool json = false;
};

// Every object of the content's scenes and templates that carries a Gacha: file, object name and
// how long its prizes show.
void FindMachines(const nlohmann::json& node, const std::string& file, nlohmann::json& out) {
    // Appends to `out` through the whole recursion, so the result is one flat list in the order in
    // which the objects are met.
    if (node.is_array()) {
        for (const auto& n : node) FindMachines(n, file, out);
        return;
    }
    if (!node.is_object()) return;
    // Adds one entry for each matching component. A scene that leaves out "waktu" or "name" gets
    // the default; the one for "waktu" is read from a fresh Gacha, so the number is not repeated
    // here.
    if (auto comps = node.find("components"); comps != node.end() && comps->is_array())
        for (const auto& c : *comps)
            if (c.is_object() && c.value("component", "") == "Gacha")
                out.push_back({{"file", file},
                               {"object", node.value("name", "GameObject")},
                               {"waktu", c.value("waktu", Gacha().waktu)}});
    // The descent follows every other key, so child objects are found under whatever key holds
    // them. Component records were handled above and are not entered.
    for (const auto& [key, value] : node.items())
        if (key != "components") FindMachines(value, file, out);
}

nlohmann::json Machines(const std::filesystem::path& content) {
    nlohmann::json out = nlohmann::json::array();
    for (const char* folder : {"scenes", "templates"}) {
        // With the error code given, a missing folder yields an empty listing instead of an
        // exception, so content without templates still works.
        std::error_code ec;
        std::vector<std::filesystem::path> files;
        for (const auto& e : std::filesystem::directory_iterator(content / folder, ec))
            if (e.path().extension() == ".jsonc" || e.path().extension() == ".json")
                files.push_back(e.path());
        // The order of a directory listing is unspecified; sorting keeps the output the same from
        // run to run and between machines.
        std::sort(files.begin(), files.end());
        for (const auto& f : files) {
            // Parsing allows comments and has exceptions turned off: a file that can't be parsed
            // comes back discarded and is left out of the list.
            std::ifstream in(f);
            nlohmann::json doc =
                nlohmann::json::parse(in, nullptr, false, /*ignore_comments=*/true);
            if (!doc.is_discarded())
                FindMachines(doc, (std::filesystem::path(folder) / f.filename()).string(), out);
        }
    }
    return out;
}

// Returns 2 for a share out of range, 1 when the content folder is missing and 0 once the odds are
// printed.
int RunOdds(const OddsOptions& o) {
    std::optional<double> share;
    if (o.watchedShare != -1) {
        // Written as a negated range so that NaN, which fails every comparison, is refused too.
        if (!(o.watchedShare >= 0 && o.watchedShare <= 1)) {
            std::fprintf(stderr, "storygame odds: --watched-share must be a share from 0 to 1\n");
            return 2;
        }
        share = o.watchedShare;
    }
    std::string content = o.content.empty() ? DefaultContentFolder() : o.content;
    if (!std::filesystem::is_directory(content)) {
        std::fprintf(stderr, "storygame odds: no content folder '%s'\n", content.c_str());
        return 1;
    }
    nlohmann::json machines = Machines(content);
    if (o.json) {
        // The optional is passed on even when empty, which tells the odds code that no share was
        // given.
        nlohmann::json out = GachaOddsJson(share);
        out["machines"] = machines;
        std::string text = out.dump(2) + "\n";
        std::fwrite(text.data(), 1, text.size(), stdout);
        return 0;
    }
    // The text is put together in full and written in one call, with fwrite, so that a percent
    // sign in it is not taken as a format.
    std::string text;
    for (const auto& m : machines)
        text += "Gacha '" + m["object"].get<std::string>() + "' in " +
                m["file"].get<std::string>() + ": a prize shows for " +
                std::to_string(m["waktu"].get<int>()) + " s\n";
    // The blank line only separates the machines from the odds, so it is left out when no machine
    // was found.
    if (!machines.empty()) text += "\n";
    text += GachaOddsText(share);
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}

}  // namespace

CLI::App* AddOddsCommand(CLI::App& root, int& exitCode) {
    // Static because the parser stores into it and the callback reads it after this function has
    // returned.
    static OddsOptions options;
    CLI::App* odds =
        root.add_subcommand("odds", "Print the gacha's odds, from the tables the draw uses");
    odds->add_option("--content", options.content,
                     "Content folder (default: the built-in content)");
    odds->add_option("--watched-share", options.watchedShare,
                     "Share of videos watched to the end (0..1): adds the odds per video");
    odds->add_flag("--json", options.json, "Print JSON instead of text");
    // `exitCode` is captured by reference, so the caller's variable must live until parsing is
    // over.
    odds->callback([&exitCode] { exitCode = RunOdds(options); });
    return odds;
}

}  // namespace sg

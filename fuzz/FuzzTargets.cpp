/*
 * Runs one fuzz input through the scene loader, the input-script parser and player, or the
 * preference store, and returns an empty string or a sentence naming the first broken expectation.
 * The scene and script targets reset the class-wide state first, then build a World with lowered
 * limits, open a scene and step it at a fixed rate. The store target works on text first, then
 * hands the same bytes and the parsed values to a second stage that loads, saves and reloads a
 * real file. That stage shares one temporary folder across inputs and empties it before each, so
 * files from one input cannot affect the next.
 */
#include "FuzzTargets.h"

#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>
#include <vector>

#include "app/Registration.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "platform/core/Reflection.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/prefs/PrefsFormat.h"
#include "platform/prefs/PrefsPath.h"
#include "platform/prefs/PrefsStore.h"

namespace sg::fuzz {

namespace {

namespace fs = std::filesystem;

// One step is 1/60 s, so the 600-frame cap on scripts comes to 10 s of game time.
constexpr float kDt = 1.0f / 60.0f;

// Every input starts from the same class-wide state, so an input's outcome does not depend on
// the ones run before it in the same process.
void FreshProcessState() {
    // The comma expression runs the registration and yields true; being a static initializer, it
    // runs on the first call only, however many inputs the process handles.
    static bool registered = (RegisterAllTypes(), true);
    (void)registered;
    // Unlike the registration, this runs on each call, because the previous input's world may have
    // changed class-wide state.
    Registry::Instance().ResetClassState();
}

// Limits well below the engine's, so that a run takes milliseconds: a scene may still spawn
// without end, but meets the limit sooner.
void Bound(World& world) {
    // Both callers set these before opening a scene, so the limits already hold while the objects
    // of the input are created and started.
    world.maxObjects = 5'000;
    world.startBudget = 500;
}

// What a script meets: the names a player script uses (buttons under a canvas, texts, a camera
// tagged MainCamera, the player with its controller, a hidden panel, a sound).
constexpr const char* kScriptScene = R"({
  "objects": [
    { "name": "Main Camera", "tag": "MainCamera", "position": [0, 3, -6], "rotation": [15, 0, 0],
      "components": [ { "component": "Camera" } ] },
    { "name": "Floor", "position": [0, -0.5, 0],
      "components": [ { "component": "BoxCollider", "size": [40, 1, 40] } ] },
    { "name": "Player", "tag": "Player", "position": [0, 1.05, 0], "components": [
        { "component": "CharacterController", "radius": 0.4, "height": 2 },
        { "component": "ThirdPersonController" },
        { "component": "ThirdPersonInput" } ] },
    { "name": "Crate", "position": [0, 0.5, 3], "components": [
        { "component": "BoxCollider", "size": [1, 1, 1] },
        { "component": "AudioSource", "playOnAwake": false } ] },
    { "name": "Gate", "position": [0, 1, 8], "components": [
        { "component": "BoxCollider", "isTrigger": true, "size": [4, 2, 1] } ] },
    { "name": "Canvas", "components": [ { "component": "Canvas" } ], "children": [
        { "name": "Title", "components": [ { "component": "Text", "text": "Menu" } ] },
        { "name": "Volume", "components": [ { "component": "Slider" } ] },
        { "name": "Name", "components": [ { "component": "InputField" } ] },
        { "id": "panel", "name": "Panel", "active": false, "children": [
            { "name": "Close", "components": [ { "component": "Button", "onClick": [
                { "target": { "ref": "panel" }, "call": "SetActive", "arg": false } ] } ] } ] },
        { "name": "Open", "components": [
            { "component": "Image" },
            { "component": "Button", "onClick": [
                { "target": { "ref": "panel" }, "call": "SetActive", "arg": true },
                { "target": { "ref": "Crate", "component": "AudioSource" }, "call": "Play" } ] } ] }
      ] }
  ]
})";

// Enough for a script to reach its commands, short enough to keep runs fast.
constexpr long long kScriptFrames = 600;

// Files are the store's own business: the fuzzer does not pick paths to read.
bool ReadsAFile(const ScriptCommand& c) {
    // Matches only when the first argument is exactly "wav"; other microphone commands stay in the
    // script.
    return c.verb == "microphone" && !c.args.empty() && c.args[0] == "wav";
}

// Quotes a key as ASCII-only JSON, so control characters show as escapes in a report. The replace
// handler matters: with the default one, dump throws on a key that is not valid UTF-8.
std::string Shown(const std::string& key) {
    nlohmann::json j = key;
    return j.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
}

// The first difference between two stores ("" when they hold the same keys, types and values;
// floats compared bit for bit, so -0 and 0 differ).
std::string Difference(const PrefsData& a, const PrefsData& b) {
    // The loop looks for keys of a that b lost or changed. If it finds none, the maps can differ
    // only by an extra key in b: {x:1} against {x:1, y:2} passes both tests and ends at "an int
    // appeared".
    if (a.ints != b.ints) {
        for (const auto& [key, value] : a.ints) {
            auto it = b.ints.find(key);
            if (it == b.ints.end()) return "int " + Shown(key) + " is lost";
            if (it->second != value) return "int " + Shown(key) + " changed";
        }
        return "an int appeared";
    }
    // Map equality is no use here, since a NaN compares unequal to itself. Equal sizes plus each
    // key of a being found in b prove that the key sets match, so no separate check for added keys
    // is needed.
    if (a.floats.size() != b.floats.size()) return "the number of floats changed";
    for (const auto& [key, value] : a.floats) {
        auto it = b.floats.find(key);
        if (it == b.floats.end()) return "float " + Shown(key) + " is lost";
        if (std::bit_cast<std::uint32_t>(it->second) != std::bit_cast<std::uint32_t>(value))
            return "float " + Shown(key) + " changed";
    }
    if (a.strings != b.strings) {
        for (const auto& [key, value] : a.strings) {
            auto it = b.strings.find(key);
            if (it == b.strings.end()) return "string " + Shown(key) + " is lost";
            if (it->second != value) return "string " + Shown(key) + " changed";
        }
        return "a string appeared";
    }
    return "";
}

// Gathers the store's three maps into the form Difference compares.
PrefsData Contents(const PrefsStore& store) {
    PrefsData d;
    d.ints = store.ints();
    d.floats = store.floats();
    d.strings = store.strings();
    return d;
}

// Binary mode keeps the bytes exact, as callers compare them with the raw input. False means the
// file could not be opened or reading it broke; an empty file gives true and an empty string.
bool ReadFile(const fs::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// One folder per process for the store's files, in memory where the machine has it (saves sync
// the folder), removed at exit.
class StoreFolder {
public:
    // mkdtemp writes the chosen name over the X's, so it needs a writable buffer ending in a null.
    // If it fails, path_ stays empty, which the user of the folder must check.
    StoreFolder() {
        std::error_code ec;
        fs::path base = fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0
                            ? fs::path("/dev/shm")
                            : fs::temp_directory_path(ec);
        std::string pattern = (base / "sg-store-fuzz.XXXXXX").string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (::mkdtemp(name.data())) path_ = name.data();
    }
    ~StoreFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }
    // Deletes what is inside but keeps the folder itself, so its path stays valid for the next
    // input.
    void Empty() const {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(path_, ec))
            fs::remove_all(entry.path(), ec);
    }

private:
    fs::path path_;
};

// readable points to the values the text parser found in the same bytes, or is null when it
// refused them; it decides which outcome is expected of the store.
std::string StoreFile(std::string_view input, const PrefsData* readable) {
    static StoreFolder folder;
    if (folder.path().empty()) return "no temporary folder for the store";
    // A backup left by an earlier input would break the checks below, which assume an unreadable
    // file has no last good copy to fall back on.
    folder.Empty();
    const fs::path file = folder.path() / "prefs.json";
    {
        // The enclosing block closes the stream, so the bytes are flushed before the store opens
        // the file.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(input.data(), static_cast<std::streamsize>(input.size()));
        if (!out) return "cannot write the input file";
    }

    PrefsStore store(file);
    store.Load();
    if (!store.loadError().empty()) return "a plain file failed to load: " + store.loadError();
    const fs::path damaged = PrefsDamagedPath(file);
    std::error_code ec;
    if (readable) {
        if (std::string d = Difference(*readable, Contents(store)); !d.empty())
            return "the store loaded other values than the file holds: " + d;
        if (fs::exists(damaged, ec)) return "a readable file was moved aside as damaged";
    } else {
        // With nothing to recover from, the store must come up empty yet report no load error.
        if (!store.ints().empty() || !store.floats().empty() || !store.strings().empty())
            return "an unreadable file with no last good copy left values in the store";
        // The player's data is never thrown away: the bytes are kept as they were.
        std::string kept;
        if (!ReadFile(damaged, kept)) return "an unreadable file was not kept as damaged";
        if (kept != input) return "the damaged file kept is not the file as it was";
    }

    // Saving is tried after an unreadable input too, where the store is empty and must still write
    // a file that loads.
    if (!store.Save()) return "saving failed: " + store.saveError();
    // A second store object makes the values come from the disk, not from the first one's memory.
    PrefsStore again(file);
    again.Load();
    if (!again.loadError().empty()) return "the saved file failed to load: " + again.loadError();
    if (std::string d = Difference(Contents(store), Contents(again)); !d.empty())
        return "saving and loading changed the store: " + d;
    if (readable) {
        // The file replaced is kept, unchanged, as the last good copy.
        std::string kept;
        if (!ReadFile(PrefsLastGoodPath(file), kept)) return "no last good copy after a save";
        if (kept != input) return "the last good copy is not the file that was replaced";
    }

    // Allowed names are prefs.json, prefs.json.bak and prefs.json.damaged; a temporary file left
    // over from saving would be reported here.
    const std::string base = file.filename().string();
    for (const auto& entry : fs::directory_iterator(folder.path(), ec)) {
        const std::string name = entry.path().filename().string();
        bool known = name == base || name == base + ".bak" || name == base + ".damaged";
        if (!known) return "a file the store does not name was left beside it: " + Shown(name);
    }
    return "";
}

}  // namespace

// The result of opening is ignored on purpose: a refused scene is fine, and the world is still
// stepped and dumped. It returns no problem of its own, so failures show only as a crash, hang or
// sanitizer report.
std::string Scene(std::string_view input) {
    FreshProcessState();
    World world;
    Bound(world);
    world.scenes().OpenFromText(std::string(input), "Fuzz");
    for (int i = 0; i < 3; ++i) world.Step(kDt);
    nlohmann::json dump;
    world.Dump(dump);
    return "";
}

// Refusing a script is a valid outcome provided the error has a line number of 1 or more and a
// message.
std::string Script(std::string_view input) {
    std::vector<ScriptCommand> commands;
    ScriptError error;
    if (!ParseScript(std::string(input), commands, error)) {
        if (error.line <= 0) return "a script was refused without a line number";
        if (error.message.empty()) return "a script was refused without saying why";
        return "";
    }
    commands.erase(std::remove_if(commands.begin(), commands.end(), ReadsAFile), commands.end());

    FreshProcessState();
    World world;
    Bound(world);
    // This scene is fixed, so failing to open it is a fault whatever the input was.
    if (!world.scenes().OpenFromText(kScriptScene, "ScriptFuzz")) return "the script scene failed";
    ScriptPlayer player(world, commands);
    // Stops at whichever comes first: the player finishing, the frame cap, or the script asking to
    // quit.
    while (!player.done() && world.time().frameCount < kScriptFrames && !world.quitRequested())
        world.Step(kDt);
    return "";
}

std::string Store(std::string_view input) {
    PrefsData read;
    std::string problem;
    const bool readable = ReadPrefsJson(std::string(input), read, problem);
    if (readable) {
        const std::string written = WritePrefsJson(read);
        PrefsData reread;
        if (!ReadPrefsJson(written, reread, problem))
            return "the store as written does not read back: " + problem;
        if (std::string d = Difference(read, reread); !d.empty())
            return "writing and reading the store changed it: " + d;
        // Equal values must also give identical text, so the output may depend on nothing but the
        // contents.
        if (WritePrefsJson(reread) != written) return "writing the same store twice differs";
    } else if (problem.empty()) {
        return "an unreadable store was refused without saying why";
    }
    return StoreFile(input, readable ? &read : nullptr);
}

}  // namespace sg::fuzz

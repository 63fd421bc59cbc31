/*
 * Builds the prefs command line and runs its four sub-commands against a preference store. Parsing
 * fills one shared PrefsArgs, then the callback of the chosen sub-command goes through Run, which
 * registers the modules' types and attaches a stderr log sink before the command function starts.
 * The command function opens the store, reads or changes it, and returns the exit code that the
 * callback passes out. Set and delete save only after their checks have passed, so a refused
 * command never reaches the save.
 */
#include "app/PrefsCommand.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <string>

#include "app/Registration.h"
#include "platform/core/Reflection.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefsPath.h"
#include "platform/prefs/PrefsStore.h"

namespace sg {

namespace {

// Filled by the command-line parser and shared by the four commands; a member that the chosen
// command has no option for keeps its initial value. The type and value members hold raw text
// until RunSet checks them.
struct PrefsArgs {
    std::string path;
    std::string key;
    std::string type;
    std::string value;
    bool force = false;
};

// The store's warnings and errors (a damaged file moved aside, a failed save with its reason)
// reach the user on stderr while a sub-command runs.
class StderrSink : public LogSink {
public:
    // The logger is given this object's address, so the destructor has to take it out again before
    // the object is gone.
    StderrSink() { Logger::Instance().AddSink(this); }
    ~StderrSink() override { Logger::Instance().RemoveSink(this); }
    // A copy would not have been added to the logger, yet its destructor would ask for a removal.
    StderrSink(const StderrSink&) = delete;
    StderrSink& operator=(const StderrSink&) = delete;
    void Write(const LogEntry& e) override {
        if (e.level >= LogLevel::Warning)
            std::cerr << "storygame prefs: " << LogLevelName(e.level) << ": " << e.text << "\n";
    }
};

std::string FloatText(float value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string OneLine(const std::string& text) {
    std::string out;
    for (char c : text) {
        // Where char is signed, UTF-8 bytes above 0x7F are negative and would pass the < 0x20
        // test; as unsigned values they are copied through unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\r')
            out += "\\r";
        else if (byte < 0x20 || byte == 0x7F) {
            // Room for the backslash, the x, two digits and the terminator: byte 0x1B becomes
            // \x1B.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

// Accepts the text only when from_chars consumes all of it: "12" parses, while "12a" stops at the
// a and fails. Leading spaces and a leading plus sign fail too, and "2147483648" is out of range
// for a 32-bit int.
template <typename T>
bool ParseWhole(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// False (the reason is on stderr already) when the file cannot be used: a folder stands there.
bool OpenStore(const PrefsArgs& args, PrefsStore& store) {
    store = PrefsStore(DefaultPrefsPath(args.path));
    store.Load();
    return store.loadError().empty();
}

bool KeyGiven(const PrefsArgs& args, const char* command) {
    if (!args.key.empty()) return true;
    std::cerr << "storygame prefs " << command << ": the key must not be empty\n";
    return false;
}

// The store logged why (with the system's error text).
int SaveOrReport(PrefsStore& store) { return store.Save() ? 0 : 1; }

// The trailing space is part of the result, so callers append the type name directly: "an int", "a
// float".
const char* Article(const std::string& type) { return type == "int" ? "an " : "a "; }

// Returns null when the key is in none of the three maps. Callers compare the result with a
// std::string, so the text is compared and not the pointers.
const char* StoredType(const PrefsStore& store, const std::string& key) {
    if (store.ints().count(key)) return "int";
    if (store.floats().count(key)) return "float";
    if (store.strings().count(key)) return "string";
    return nullptr;
}

int RunList(const PrefsArgs& args) {
    PrefsStore store;
    if (!OpenStore(args, store)) return 1;
    std::map<std::string, std::string> lines;  // key -> "TYPE VALUE"
    for (const auto& [key, value] : store.ints()) lines[key] = "int " + std::to_string(value);
    for (const auto& [key, value] : store.floats()) lines[key] = "float " + FloatText(value);
    for (const auto& [key, value] : store.strings()) lines[key] = "string " + OneLine(value);
    const Registry& registry = Registry::Instance();
    // The map holds only stored keys at this point, so StoredType cannot return null here.
    for (auto& [key, line] : lines) {
        const PrefKeyInfo* declared = registry.FindPrefKey(key);
        if (!declared)
            line += " (not declared by any module)";
        else if (StoredType(store, key) != std::string(PrefTypeName(declared->type)))
            line += std::string(" (declared as ") + PrefTypeName(declared->type) + " by " +
                    declared->module + ")";
    }
    // Has to follow the marking loop, which would otherwise take these unstored keys for stored
    // ones. When two modules declare the same key, the first one visited supplies the default.
    for (const auto& module : registry.modules())
        for (const PrefKeyInfo& k : module->prefKeys)
            if (!lines.count(k.key))
                lines[k.key] = std::string(PrefTypeName(k.type)) + " " + OneLine(k.defaultValue) +
                               " (default)";
    for (const auto& [key, line] : lines) std::cout << OneLine(key) << ' ' << line << '\n';
    return 0;
}

// Searches the maps in the order StoredType uses. The value goes to stdout and the missing-key
// message to stderr, so a script can capture the value alone.
int RunGet(const PrefsArgs& args) {
    if (!KeyGiven(args, "get")) return 2;
    PrefsStore store;
    if (!OpenStore(args, store)) return 1;
    if (auto it = store.ints().find(args.key); it != store.ints().end()) {
        std::cout << it->second << '\n';
    } else if (auto f = store.floats().find(args.key); f != store.floats().end()) {
        std::cout << FloatText(f->second) << '\n';
    } else if (auto s = store.strings().find(args.key); s != store.strings().end()) {
        std::cout << s->second << '\n';
    } else {
        std::cerr << "storygame prefs get: no key \"" << args.key << "\" in "
                  << store.file().string() << "\n";
        return 1;
    }
    return 0;
}

// The text is converted before the store is opened, so a bad TYPE or VALUE exits with 2 whatever
// state the file is in. A string may be any text, an empty one included.
int RunSet(const PrefsArgs& args) {
    if (!KeyGiven(args, "set")) return 2;
    int intValue = 0;
    float floatValue = 0;
    if (args.type == "int") {
        if (!ParseWhole(args.value, intValue)) {
            std::cerr << "storygame prefs set: \"" << args.value << "\" is not a 32-bit integer\n";
            return 2;
        }
    } else if (args.type == "float") {
        // from_chars also reads "inf" and "nan" as floats, so finiteness needs its own test.
        if (!ParseWhole(args.value, floatValue) || !std::isfinite(floatValue)) {
            std::cerr << "storygame prefs set: \"" << args.value << "\" is not a finite float\n";
            return 2;
        }
    } else if (args.type != "string") {
        std::cerr << "storygame prefs set: unknown type \"" << args.type
                  << "\" (expected int, float or string)\n";
        return 2;
    }
    PrefsStore store;
    if (!OpenStore(args, store)) return 1;
    if (!args.force) {
        // A value of another type would read as the default wherever the game reads the key.
        if (const PrefKeyInfo* declared = Registry::Instance().FindPrefKey(args.key);
            declared && args.type != PrefTypeName(declared->type)) {
            std::cerr << "storygame prefs set: \"" << args.key << "\" is declared as "
                      << PrefTypeName(declared->type) << " by " << declared->module << " ("
                      << declared->meaning << "); use --force to store " << Article(args.type)
                      << args.type << "\n";
            return 2;
        }
        // Catches what the check above lets through. With a key declared int but stored as float,
        // setting it to int 3 passes the first check and stops here, as does a type change on an
        // undeclared key.
        if (const char* stored = StoredType(store, args.key); stored && args.type != stored) {
            std::cerr << "storygame prefs set: \"" << args.key << "\" holds " << Article(stored)
                      << stored << "; use --force to replace it with " << Article(args.type)
                      << args.type << "\n";
            return 2;
        }
    }
    // TYPE was checked at the top, so the last branch can only be string.
    if (args.type == "int")
        store.SetInt(args.key, intValue);
    else if (args.type == "float")
        store.SetFloat(args.key, floatValue);
    else
        store.SetString(args.key, args.value);
    return SaveOrReport(store);
}

int RunDelete(const PrefsArgs& args) {
    if (!KeyGiven(args, "delete")) return 2;
    PrefsStore store;
    if (!OpenStore(args, store)) return 1;
    // Tested before deleting, so a missing key exits with 1 and nothing is saved.
    if (!store.HasKey(args.key)) {
        std::cerr << "storygame prefs delete: no key \"" << args.key << "\" in "
                  << store.file().string() << "\n";
        return 1;
    }
    store.DeleteKey(args.key);
    return SaveOrReport(store);
}

// The sink must exist before the command loads its store, or messages from loading would not reach
// stderr; it is detached when the command returns.
int Run(int (*command)(const PrefsArgs&), const PrefsArgs& args) {
    RegisterAllTypes();  // the modules declare the keys
    StderrSink toStderr;
    return command(args);
}

}  // namespace

CLI::App* AddPrefsCommand(CLI::App& root, int& exitCode) {
    // Options and callbacks use this object after the function has returned. Each callback holds a
    // shared pointer to it, which keeps it alive until the parse.
    auto args = std::make_shared<PrefsArgs>();
    CLI::App* prefs = root.add_subcommand("prefs", "List and edit a preference file");
    prefs->add_option("--prefs", args->path,
                      "Preference file (default $XDG_DATA_HOME/storygame/prefs.json, else "
                      "$HOME/.local/share/storygame/prefs.json)");
    // Exactly one sub-command is accepted, so the key member that three of them bind to is filled
    // by one of them.
    prefs->require_subcommand(1);

    // Fall-through lets --prefs come after the sub-command as well as before it.
    CLI::App* list = prefs->add_subcommand(
        "list", "Print every declared and every stored key as KEY TYPE VALUE, by key");
    list->fallthrough();
    // The exit code is captured by reference, so the caller's variable must still exist when the
    // command line is parsed.
    list->callback([args, &exitCode] { exitCode = Run(RunList, *args); });

    CLI::App* get = prefs->add_subcommand("get", "Print the value of KEY (exit 1 when missing)");
    get->fallthrough();
    get->add_option("KEY", args->key, "Key (case-sensitive)")->required();
    get->callback([args, &exitCode] { exitCode = Run(RunGet, *args); });

    CLI::App* set = prefs->add_subcommand(
        "set",
        "Store VALUE of TYPE under KEY and save (TYPE must match the declared or stored one)");
    set->fallthrough();
    set->add_option("KEY", args->key, "Key (case-sensitive)")->required();
    set->add_option("TYPE", args->type, "int, float or string")->required();
    set->add_option("VALUE", args->value, "The value")->required();
    set->add_flag("--force", args->force,
                  "Store even when TYPE differs from the declared or stored type");
    set->callback([args, &exitCode] { exitCode = Run(RunSet, *args); });

    CLI::App* remove = prefs->add_subcommand("delete", "Delete KEY and save (exit 1 when missing)");
    remove->fallthrough();
    remove->add_option("KEY", args->key, "Key (case-sensitive)")->required();
    remove->callback([args, &exitCode] { exitCode = Run(RunDelete, *args); });
    return prefs;
}

}  // namespace sg

#include "app/PrefsCommand.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <string>

#include "platform/prefs/PrefsPath.h"
#include "platform/prefs/PrefsStore.h"

namespace sg {

namespace {

struct PrefsArgs {
    std::string path;
    std::string key;
    std::string type;
    std::string value;
};

std::string FloatText(float value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string OneLine(const std::string& text) {
    std::string out;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\r')
            out += "\\r";
        else if (byte < 0x20 || byte == 0x7F) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

template <typename T>
bool ParseWhole(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

PrefsStore OpenStore(const PrefsArgs& args) {
    PrefsStore store(DefaultPrefsPath(args.path));
    store.Load();
    return store;
}

int SaveOrReport(PrefsStore& store) {
    if (store.Save()) return 0;
    std::cerr << "storygame prefs: could not save " << store.file().string() << "\n";
    return 1;
}

int RunList(const PrefsArgs& args) {
    const PrefsStore store = OpenStore(args);
    std::map<std::string, std::string> lines;  // key -> "TYPE VALUE"
    for (const auto& [key, value] : store.ints()) lines[key] = "int " + std::to_string(value);
    for (const auto& [key, value] : store.floats()) lines[key] = "float " + FloatText(value);
    for (const auto& [key, value] : store.strings()) lines[key] = "string " + OneLine(value);
    for (const auto& [key, line] : lines) std::cout << OneLine(key) << ' ' << line << '\n';
    return 0;
}

int RunGet(const PrefsArgs& args) {
    const PrefsStore store = OpenStore(args);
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

int RunSet(const PrefsArgs& args) {
    int intValue = 0;
    float floatValue = 0;
    if (args.type == "int") {
        if (!ParseWhole(args.value, intValue)) {
            std::cerr << "storygame prefs set: \"" << args.value << "\" is not a 32-bit integer\n";
            return 2;
        }
    } else if (args.type == "float") {
        if (!ParseWhole(args.value, floatValue) || !std::isfinite(floatValue)) {
            std::cerr << "storygame prefs set: \"" << args.value << "\" is not a finite float\n";
            return 2;
        }
    } else if (args.type != "string") {
        std::cerr << "storygame prefs set: unknown type \"" << args.type
                  << "\" (expected int, float or string)\n";
        return 2;
    }
    PrefsStore store = OpenStore(args);
    if (args.type == "int")
        store.SetInt(args.key, intValue);
    else if (args.type == "float")
        store.SetFloat(args.key, floatValue);
    else
        store.SetString(args.key, args.value);
    return SaveOrReport(store);
}

int RunDelete(const PrefsArgs& args) {
    PrefsStore store = OpenStore(args);
    if (!store.HasKey(args.key)) {
        std::cerr << "storygame prefs delete: no key \"" << args.key << "\" in "
                  << store.file().string() << "\n";
        return 1;
    }
    store.DeleteKey(args.key);
    return SaveOrReport(store);
}

}  // namespace

CLI::App* AddPrefsCommand(CLI::App& root, int& exitCode) {
    auto args = std::make_shared<PrefsArgs>();
    CLI::App* prefs = root.add_subcommand("prefs", "List and edit a preference file");
    prefs->add_option("--prefs", args->path,
                      "Preference file (default $XDG_DATA_HOME/storygame/prefs.json, else "
                      "$HOME/.local/share/storygame/prefs.json)");
    prefs->require_subcommand(1);

    // Fall-through lets --prefs come after the sub-command as well as before it.
    CLI::App* list = prefs->add_subcommand("list", "Print every key as KEY TYPE VALUE, by key");
    list->fallthrough();
    list->callback([args, &exitCode] { exitCode = RunList(*args); });

    CLI::App* get = prefs->add_subcommand("get", "Print the value of KEY (exit 1 when missing)");
    get->fallthrough();
    get->add_option("KEY", args->key, "Key (case-sensitive)")->required();
    get->callback([args, &exitCode] { exitCode = RunGet(*args); });

    CLI::App* set = prefs->add_subcommand("set", "Store VALUE of TYPE under KEY and save");
    set->fallthrough();
    set->add_option("KEY", args->key, "Key (case-sensitive)")->required();
    set->add_option("TYPE", args->type, "int, float or string")->required();
    set->add_option("VALUE", args->value, "The value")->required();
    set->callback([args, &exitCode] { exitCode = RunSet(*args); });

    CLI::App* remove = prefs->add_subcommand("delete", "Delete KEY and save (exit 1 when missing)");
    remove->fallthrough();
    remove->add_option("KEY", args->key, "Key (case-sensitive)")->required();
    remove->callback([args, &exitCode] { exitCode = RunDelete(*args); });
    return prefs;
}

}  // namespace sg

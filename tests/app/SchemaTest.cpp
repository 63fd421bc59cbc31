// The scene schema as an editor and a validator use it: every content file passes, and the
// validator's report on a mistake names the component and the field at fault.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/Commands.h"
#include "app/Registration.h"
#include "app/SchemaSteps.h"
#include "platform/core/Reflection.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace sg {
namespace {

namespace fs = std::filesystem;

struct Outcome {
    int code = -1;
    std::string out;  // stdout and stderr together
};

Outcome RunShell(const std::string& cmd) {
    Outcome r;
    FILE* p = popen((cmd + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

// The validator of the distribution's python3-jsonschema (tools/setup.sh installs it), else one
// on the PATH.
std::string FindValidator() {
    if (access("/usr/bin/jsonschema", X_OK) == 0) return "/usr/bin/jsonschema";
    Outcome which = RunShell("command -v jsonschema");
    if (which.code == 0 && !which.out.empty()) return which.out.substr(0, which.out.find('\n'));
    return "";
}

class SchemaTest : public ::testing::Test {
protected:
    void SetUp() override {
        validator = FindValidator();
        if (validator.empty()) {
            // CI installs it through tools/setup.sh: missing there is a failure, not a skip.
            if (std::getenv("CI")) FAIL() << "no JSON Schema validator (python3-jsonschema)";
            GTEST_SKIP() << "no JSON Schema validator: apt-get install python3-jsonschema";
        }
        dir = fs::temp_directory_path() /
              ("sg-schema-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        schemaFile = (dir / "scene.schema.json").string();
        std::ofstream(schemaFile) << SceneSchema();
    }
    void TearDown() override {
        if (!dir.empty()) fs::remove_all(dir);
    }

    // The content file as plain JSON (the validator reads no comments), under `name`.
    std::string AsPlainJson(const std::string& text, const std::string& name) {
        nlohmann::json doc = nlohmann::json::parse(text, nullptr, true, /*ignore_comments=*/true);
        std::string path = (dir / name).string();
        std::ofstream(path) << doc.dump();
        return path;
    }

    Outcome Validate(const std::vector<std::string>& files, const std::string& format) {
        std::string cmd = validator + " " + format;
        for (const std::string& f : files) cmd += " -i " + Quoted(f);
        return RunShell(cmd + " " + Quoted(schemaFile));
    }

    std::string validator;
    fs::path dir;
    std::string schemaFile;
};

TEST_F(SchemaTest, EveryContentFileIsValid) {
    std::vector<std::string> files;
    const fs::path content = fs::path(SG_SOURCE_DIR) / "game";
    for (const auto& e : fs::recursive_directory_iterator(content)) {
        if (!e.is_regular_file() || e.path().extension() != ".jsonc") continue;
        std::ifstream in(e.path());
        std::stringstream text;
        text << in.rdbuf();
        std::string name = fs::relative(e.path(), content).string();
        for (char& c : name)
            if (c == '/') c = '_';
        files.push_back(AsPlainJson(text.str(), name + ".json"));
    }
    // Scenes, shared templates and shared assets all have the scene file's shape.
    ASSERT_GE(files.size(), 20u);
    Outcome r = Validate(files, "--error-format '{error.json_path}: {error.message}\n'");
    EXPECT_EQ(r.code, 0) << r.out;
}

// Each case is one component entry with one mistake; the validator's report names the
// component (its title, or the entry itself) and the field.
TEST_F(SchemaTest, TheValidatorsReportNamesTheComponentAndTheField) {
    struct Case {
        const char* what;
        const char* component;
        std::vector<const char*> expected;
    };
    const Case cases[] = {
        {"an unknown field",
         R"({ "component": "SetActiveDay", "hrai": 2 })",
         {"Additional properties are not allowed ('hrai' was unexpected)",
          "'title': 'SetActiveDay'"}},
        {"a value of the wrong type",
         R"({ "component": "SetActiveDay", "hari": "two" })",
         {"'two' is not of type 'integer'", "'title': 'SetActiveDay.hari'"}},
        {"an unknown enumeration name",
         R"({ "component": "EventSetting", "type": "Wiat" })",
         {"'Wiat' is not one of ['Dialogue', 'Wait',", "'title': 'EventSetting.type'"}},
        {"an enumeration number outside the enumeration",
         R"({ "component": "EventSetting", "type": 31 })",
         {"31 is not one of [0, 1, 2,", "'title': 'EventSetting.type'"}},
        {"a field the step's kind does not read",
         R"({ "component": "EventSetting", "type": "Wait", "floatVar": 1, "floatVar2": 1 })",
         {"Additional properties are not allowed ('floatVar2' was unexpected)",
          "'title': 'EventSetting (Wait)'"}},
        {"a field of another kind on a step without a type (a Dialogue)",
         R"({ "component": "EventSetting", "message": "Hi", "intVar3": 2 })",
         {"('intVar3' was unexpected)", "'title': 'EventSetting (Dialogue)'"}},
        {"run-time state, which the game writes",
         R"({ "component": "Stopwatch", "timer": 3 })",
         {"Additional properties are not allowed ('timer' was unexpected)",
          "'title': 'Stopwatch'"}},
        {"a vector with a missing component",
         R"({ "component": "BoxCollider", "size": [1, 2] })",
         {"[1, 2] is too short", "'title': 'BoxCollider.size'"}},
        {"a field of a record inside a component",
         R"({ "component": "CharMotor", "movement": { "maxForwardSpeed": "fast" } })",
         {"'fast' is not of type 'number'", "'title': 'CharacterMotorMovement.maxForwardSpeed'"}},
        {"an unknown component type",
         R"({ "component": "Ligth" })",
         {"'Ligth' is not one of ['Transform',", "'title': 'component'"}},
    };
    std::vector<std::string> files;
    for (size_t i = 0; i < std::size(cases); ++i)
        files.push_back(AsPlainJson(
            R"({ "$schema": "scene.schema.json", "objects": [ { "name": "A", "components": [ )" +
                std::string(cases[i].component) + " ] } ] }",
            "case" + std::to_string(i) + ".json"));
    Outcome r = Validate(files, "--output pretty");
    EXPECT_NE(r.code, 0);
    // The pretty report has one section per error, headed by the file.
    std::map<std::string, std::string> byFile;
    std::string current;
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("===[", 0) == 0) {
            size_t open = line.find("===(");
            current = open == std::string::npos ? "" : line.substr(open + 4);
            current = current.substr(0, current.find(")==="));
        }
        byFile[current] += line + "\n";
    }
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string& report = byFile[files[i]];
        ASSERT_FALSE(report.empty()) << cases[i].what << ": no error reported\n" << r.out;
        for (const char* part : cases[i].expected)
            EXPECT_NE(report.find(part), std::string::npos)
                << cases[i].what << ": missing \"" << part << "\" in\n"
                << report;
        EXPECT_EQ(report.find("is not valid under any of the given schemas"), std::string::npos)
            << cases[i].what << "\n"
            << report;
    }
}

// A default is a value an author may write: every component written with all its defaults is
// valid, and the loader reads it without a complaint.
TEST_F(SchemaTest, EveryDefaultIsAValidValueThatTheLoaderReads) {
    nlohmann::json schema = nlohmann::json::parse(SceneSchema());
    nlohmann::json objects = nlohmann::json::array();
    for (const auto& [name, def] : schema["$defs"].items()) {
        const nlohmann::json& props = def.value("properties", nlohmann::json::object());
        if (!props.contains("component") || !props["component"].contains("const")) continue;
        nlohmann::json component = {{"component", name}};
        for (const auto& [field, s] : props.items())
            if (s.is_object() && s.contains("default")) component[field] = s["default"];
        objects.push_back({{"name", name}, {"components", {component}}});
    }
    ASSERT_GE(objects.size(), 100u);
    nlohmann::json scene = {{"objects", objects}};
    fs::create_directories(dir / "content" / "scenes");
    std::ofstream(dir / "content" / "scenes" / "Defaults.jsonc") << scene.dump(1);
    std::ofstream(dir / "content" / "build.json")
        << R"({ "scenes": [ { "name": "Defaults", "file": "scenes/Defaults.jsonc" } ] })";
    Outcome r = Validate({(dir / "content" / "scenes" / "Defaults.jsonc").string()},
                         "--error-format '{error.json_path}: {error.message}\n'");
    EXPECT_EQ(r.code, 0) << r.out;

    RegisterAllTypes();
    ScopedLogCapture log;
    World world;
    ASSERT_TRUE(world.scenes().LoadContent(dir / "content"));
    EXPECT_EQ(world.scenes().Check("Defaults"), 0);
    for (const std::string& e : log.Texts(LogLevel::Error)) ADD_FAILURE() << e;
}

// The step-kind table stays in step with the step component: a kind added to the enumeration,
// a field renamed or a field added without saying which kinds read it fails here.
TEST(SchemaSteps, EveryStepKindListsFieldsTheStepHasAndEveryFieldIsReadOrSetAside) {
    RegisterAllTypes();
    const TypeInfo* step = Registry::Instance().Find("EventSetting");
    ASSERT_NE(step, nullptr);
    const EnumInfo* kinds = nullptr;
    for (const auto& e : Registry::Instance().enums())
        if (e->name == "ParametersType") kinds = e.get();
    ASSERT_NE(kinds, nullptr);
    ASSERT_EQ(StepFieldsByKind().size(), kinds->values.size());
    std::map<std::string, int> readBy;
    for (size_t i = 0; i < kinds->values.size(); ++i) {
        const StepKindFields& k = StepFieldsByKind()[i];
        EXPECT_EQ(k.kind, kinds->values[i].first);
        for (std::string_view f : k.fields) {
            EXPECT_NE(step->FindField(f), nullptr) << k.kind << " lists unknown field " << f;
            readBy[std::string(f)] += 1;
        }
    }
    for (std::string_view f : StepCommonFields()) readBy[std::string(f)] += 1;
    // What no kind reads is either run-time state or documented as not read.
    for (const FieldInfo& f : step->fields) {
        if (readBy.count(f.name)) continue;
        EXPECT_TRUE(f.role == FieldRole::State || f.doc.rfind("not read", 0) == 0)
            << "no step kind reads " << f.name << " (" << f.doc << ")";
    }
}

// A scene may name its schema; the loader (and so lint) accepts the key and ignores it.
TEST(SchemaKey, ASceneFileMayCarryItsSchema) {
    RegisterAllTypes();
    ScopedLogCapture log;
    World world;
    ASSERT_TRUE(world.scenes().OpenFromText(
        R"({ "$schema": "../../build/scene.schema.json", "objects": [ { "name": "A" } ] })",
        "WithSchema"));
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
    EXPECT_NE(world.FindByPath("A"), nullptr);
}

}  // namespace
}  // namespace sg

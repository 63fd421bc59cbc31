// Scenes as data: building from files, references, templates, the build list and scene changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/RegisterCore.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace sg {
namespace {

// A minimal asset with one readable value. Comparing its text shows which asset a field was given:
// "hi" from the scene's own block, "everywhere" from the shared asset file.
class Note : public Asset {
public:
    std::string text;
};

// Carries the kinds of field the loader is tested on: plain values, references, a list of
// references, an asset, a template and an event. Defaults such as count 3 and speed 1.5 are not
// zero, so a field the file leaves out can be told from one that was overwritten with zero.
struct Probe : Behaviour {
    int count = 3;
    float speed = 1.5f;
    std::string label;
    bool flag = false;
    Vector3 offset;
    Color tint = Color::white;
    Ref<GameObject> other;
    Ref<Transform> target;
    Ref<Probe> peer;
    std::vector<Ref<GameObject>> list;
    std::shared_ptr<Note> note;
    std::shared_ptr<Template> spawn;
    SceneEvent onUse;
    // Neither this counter nor the next field is registered, so a scene file cannot set them; they
    // change only when Awake or Use really runs.
    int awakes = 0;
    // Starts at -1, a value no test passes to Use, so an event that never arrived cannot look like
    // one that did.
    int got = -1;
    void Awake() override { ++awakes; }
    void Use(int v) { got = v; }
};

// Must run before any scene text is opened, since files name types, fields and operations by the
// strings given here. It runs again for each test on the one shared registry, which works because
// registering a type again replaces its fields.
void RegisterProbe() {
    Registry& r = Registry::Instance();
    RegisterCore(r);
    r.AssetType<Note>("Note").Field("text", &Note::text);
    r.Component<Probe>("Probe")
        .Base<Behaviour>()
        .Field("count", &Probe::count)
        .Field("speed", &Probe::speed)
        .Field("label", &Probe::label)
        .Field("flag", &Probe::flag)
        .Field("offset", &Probe::offset)
        .Field("tint", &Probe::tint)
        .Field("other", &Probe::other)
        .Field("target", &Probe::target)
        .Field("peer", &Probe::peer)
        .Field("list", &Probe::list)
        .Field("note", &Probe::note)
        .Field("spawn", &Probe::spawn)
        .Field("onUse", &Probe::onUse)
        .Op("Use", &Probe::Use);
}

// The world is constructed before SetUp registers the types, so tests may open scenes only in
// their bodies or after this SetUp has run. The log capture lives as long as the fixture, so
// errors add up across several opens unless a test clears it.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterProbe(); }
    World world;
    ScopedLogCapture log;

    // Passing true lets the path find inactive objects too, as with B in the first test. Null
    // means either that no object has this path or that it has no Probe, so assert on the result
    // before using it.
    Probe* ProbeOn(const std::string& path) {
        GameObject* go = world.FindByPath(path, true);
        return go ? go->GetComponent<Probe>() : nullptr;
    }
};

// A refers to B, which stands later in the file, so references can only be settled once all the
// objects exist.
TEST_F(SceneTest, FieldsReferencesAssetsAndEventsAreSetFromTheFile) {
    ASSERT_TRUE(world.scenes().OpenFromText(R"({
      "assets": { "hello": { "asset": "Note", "text": "hi" } },
      "objects": [
        { "id": "a", "name": "A", "position": [1, 0, 0], "components": [
          { "component": "Probe", "count": 7, "speed": 2, "label": "x", "flag": true, "offset": [1, 2, 3],
            "tint": [1, 0, 0], "other": { "ref": "b" }, "target": { "ref": "b" },
            "peer": { "ref": "b", "component": "Probe" }, "list": [ { "ref": "a" }, { "ref": "b" } ],
            "note": { "asset": "hello" },
            "onUse": [ { "target": { "ref": "b", "component": "Probe" }, "call": "Use", "arg": 42 } ] } ] },
        { "id": "b", "name": "B", "active": false, "components": [ { "component": "Probe" } ] }
      ] })",
                                            "T"));
    Probe* a = ProbeOn("A");
    Probe* b = ProbeOn("B");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->count, 7);
    EXPECT_FLOAT_EQ(a->speed, 2);
    EXPECT_EQ(a->label, "x");
    EXPECT_TRUE(a->flag);
    EXPECT_EQ(a->offset, Vector3(1, 2, 3));
    // The file gives three numbers for the colour; alpha is filled in as 1.
    EXPECT_EQ(a->tint, Color(1, 0, 0, 1));
    EXPECT_EQ(a->other.Get(), &b->gameObject());
    // A plain object reference is enough for a Transform field, while the peer field names the
    // component it wants on that object.
    EXPECT_EQ(a->target.Get(), &b->transform());
    EXPECT_EQ(a->peer.Get(), b);
    ASSERT_EQ(a->list.size(), 2u);
    EXPECT_EQ(a->list[1].Get(), &b->gameObject());
    ASSERT_TRUE(a->note);
    EXPECT_EQ(a->note->text, "hi");
    EXPECT_EQ(b->count, 3);  // constructor default kept
    EXPECT_EQ(a->awakes, 1);
    EXPECT_EQ(b->awakes, 0);  // inactive: not woken
    // The call reaches B although B is inactive and was never woken: its got goes from -1 to 42.
    a->onUse.Invoke();
    EXPECT_EQ(b->got, 42);
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST_F(SceneTest, AuthoringMistakesAreReportedWithPlaceAndTheRestRuns) {
    struct Case {
        const char* component;
        const char* expected;
    };
    // Each entry holds exactly one mistake, and its expected text is the message without the
    // leading file position. The last one refers to "A", which has no id, so an object can also be
    // found by its name.
    const Case cases[] = {
        {R"({ "component": "Prob" })",
         "object 'A': unknown component type 'Prob' (did you mean 'Probe'?)"},
        {R"({ "component": "Probe", "cuont": 1 })",
         "object 'A', component Probe: unknown field 'cuont' (did you mean 'count'?)"},
        {R"({ "component": "Probe", "count": "many" })",
         "object 'A', component Probe, field 'count': expected an integer, found string"},
        {R"({ "component": "Probe", "offset": [1, 2] })",
         "object 'A', component Probe, field 'offset': expected a vector3 (an array of 3 numbers), "
         "found array"},
        {R"({ "component": "Probe", "other": { "ref": "nobody" } })",
         "object 'A', component Probe, field 'other': unknown object id 'nobody'"},
        {R"({ "component": "Probe", "note": { "asset": "missing" } })",
         "object 'A', component Probe, field 'note': unknown asset 'missing'"},
        {R"({ "component": "Probe", "onUse": [ { "target": { "ref": "A", "component": "Probe" }, "call": "Uce" } ] })",
         "object 'A', component Probe, field 'onUse': Probe has no operation 'Uce' (did you mean "
         "'Use'?)"},
    };
    for (const Case& c : cases) {
        // Without this the errors of earlier rounds would still be counted and the check for
        // exactly one would fail from the second case on.
        log.Clear();
        std::string text =
            std::string(R"({ "objects": [ { "name": "A", "components": [ )") + c.component +
            R"( ] }, { "name": "Fine", "components": [ { "component": "Probe", "count": 9 } ] } ] })";
        ASSERT_TRUE(world.scenes().OpenFromText(text, "T"));
        auto errors = log.Texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u) << c.component;
        std::string e = errors[0];
        EXPECT_EQ(e.substr(0, 7), "T.json:") << e;
        // Cuts off the position: in "T.json:1:80: object 'A'" the first colon followed by a space
        // is the one after the column, so the rest starts at "object".
        EXPECT_EQ(e.substr(e.find(": ") + 2), c.expected);
        ASSERT_NE(ProbeOn("Fine"), nullptr);
        EXPECT_EQ(ProbeOn("Fine")->count, 9);
    }
}

TEST_F(SceneTest, InvalidJsonNamesLineAndColumn) {
    EXPECT_FALSE(world.scenes().OpenFromText(
        "{ \"objects\": [\n  { \"name\": \"A\" }\n  { \"name\": \"B\" } ] }", "Broken"));
    ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    EXPECT_EQ(log.Texts(LogLevel::Error)[0].rfind("Broken.json:3:", 0), 0u)
        << "got: " << log.Texts(LogLevel::Error)[0];
}

TEST_F(SceneTest, TemplatesAreCopiedAndSelfContainingTemplatesAreRejected) {
    ASSERT_TRUE(world.scenes().OpenFromText(R"({
      "templates": {
        "Lamp": { "name": "Lamp", "components": [ { "component": "Probe", "count": 5, "other": { "ref": "Bulb" } } ],
                  "children": [ { "name": "Bulb" } ] },
        "Loop": { "name": "Loop", "children": [ { "template": "Loop2" } ] },
        "Loop2": { "name": "Loop2", "children": [ { "template": "Loop" } ] }
      },
      "objects": [
        { "template": "Lamp", "name": "Lamp1", "position": [0, 2, 0] },
        { "name": "Spawner", "components": [ { "component": "Probe", "spawn": { "template": "Lamp" } } ] },
        { "template": "Loop" }
      ] })",
                                            "T"));
    Probe* lamp = ProbeOn("Lamp1");
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->count, 5);
    // The template's reference to "Bulb" resolves inside the copy, to the child of Lamp1.
    EXPECT_EQ(lamp->other.Get(), world.FindByPath("Lamp1/Bulb"));
    EXPECT_EQ(lamp->transform().position(), Vector3(0, 2, 0));
    auto errors = log.Texts(LogLevel::Error);
    // Loop contains Loop2, which contains Loop again. The cycle gives a single error, and the
    // other objects of the scene are still built.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("template 'Loop' contains itself"), std::string::npos) << errors[0];

    Probe* spawner = ProbeOn("Spawner");
    GameObject* copy = world.Instantiate(*spawner->spawn, Vector3(5, 0, 0), Quaternion::identity());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "Lamp");
    EXPECT_EQ(copy->transform().position(), Vector3(5, 0, 0));
    // The second copy points at its own child, not at the Bulb of Lamp1, so copies share no
    // references.
    EXPECT_EQ(copy->GetComponent<Probe>()->other.Get(),
              &copy->transform().GetChild(0)->gameObject());
    // Awake has already run when Instantiate returns; no frame was stepped in between.
    EXPECT_EQ(copy->GetComponent<Probe>()->awakes, 1);
}

// Adds a content folder on disk with a build list, a shared asset file and two scenes, so that
// scenes can be opened by name or index.
class ContentTest : public SceneTest {
protected:
    void SetUp() override {
        // Has to come first: the shared asset is a Note, a type that must be registered before the
        // content is loaded.
        SceneTest::SetUp();
        // The process id keeps test processes running at the same time out of each other's
        // folders. Tests within one process reuse the path, so each relies on TearDown having
        // removed it.
        dir = std::filesystem::temp_directory_path() / ("sg-content-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "scenes");
        std::filesystem::create_directories(dir / "assets");
        Write("build.json", R"({ "scenes": [ { "name": "One", "file": "scenes/one.jsonc" },
                                             { "name": "Two", "file": "scenes/two.jsonc" } ] })");
        Write("assets/shared.jsonc",
              R"({ "assets": { "shared": { "asset": "Note", "text": "everywhere" } } })");
        Write(
            "scenes/one.jsonc",
            R"({ "objects": [ { "name": "Keeper", "components": [ { "component": "Probe", "note": { "asset": "shared" } } ] },
                                                   { "name": "Local" } ] })");
        Write("scenes/two.jsonc", R"({ "objects": [ { "name": "Arrived" } ] })");
        ASSERT_TRUE(world.scenes().LoadContent(dir));
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void Write(const std::string& rel, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // anything reads it. Writing the same name again replaces the content; the folder must
        // already exist.
        std::ofstream(dir / rel) << text;
    }
    std::filesystem::path dir;
};

TEST_F(ContentTest, SceneChangeHappensAtEndOfFrameAndKeptObjectsSurvive) {
    ASSERT_TRUE(world.scenes().OpenNow("One"));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "One");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);
    GameObject* keeper = world.FindByPath("Keeper");
    ASSERT_NE(keeper, nullptr);
    EXPECT_EQ(keeper->GetComponent<Probe>()->note->text, "everywhere");
    world.DontDestroyOnLoad(*keeper);
    Ref<GameObject> local(world.FindByPath("Local"));
    // Only requests the change. The old scene and its objects stay usable until the next Step
    // carries it out.
    SceneManager::LoadScene("Two");
    EXPECT_EQ(SceneManager::GetActiveScene().name, "One");  // not yet
    EXPECT_TRUE(local);
    world.Step(0.02f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Two");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
    EXPECT_FALSE(local);
    EXPECT_NE(world.FindByPath("Arrived"), nullptr);
    // Compares addresses: the kept object is the same one, not a rebuilt copy.
    EXPECT_EQ(world.FindByPath("Keeper"), keeper);
    SceneManager::LoadScene(0);
    world.Step(0.02f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "One");
}

// Only the names in the build list count; "scenes/two.jsonc" is refused even though it is the file
// of a listed scene.
TEST_F(ContentTest, NamesOutsideTheBuildAreReportedAndTheSceneStays) {
    ASSERT_TRUE(world.scenes().OpenNow("One"));
    for (const std::string name : {"Three", "../../etc/passwd", "", "scenes/two.jsonc"}) {
        log.Clear();
        SceneManager::LoadScene(name);
        world.Step(0.02f);
        EXPECT_EQ(SceneManager::GetActiveScene().name, "One") << name;
        ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u) << name;
        EXPECT_EQ(log.Texts(LogLevel::Error)[0],
                  "Scene '" + name + "' is not in the build list; it cannot be opened");
    }
    // The list has two entries, so only indexes 0 and 1 exist.
    SceneManager::LoadScene(7);
    world.Step(0.02f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "One");
}

TEST_F(ContentTest, HeldBackBackgroundLoadNeverActivates) {
    ASSERT_TRUE(world.scenes().OpenNow("One"));
    auto op = SceneManager::LoadSceneAsync("Two");
    // Set before the first Step, so no frame can activate the scene. Progress then rests at 0.9
    // and the operation stays unfinished.
    op->allowSceneActivation = false;
    for (int i = 0; i < 10; ++i) world.Step(0.02f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "One");
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
}

TEST_F(ContentTest, BuildEntriesOutsideTheContentFolderAreRefused) {
    // Replaces the list that SetUp already loaded, which is why a second world is needed to read
    // it.
    Write(
        "build.json",
        R"({ "scenes": [ { "name": "Evil", "file": "../outside.jsonc" }, { "name": "Abs", "file": "/etc/hosts" } ] })");
    World other;
    ScopedLogCapture otherLog;
    EXPECT_FALSE(other.scenes().LoadContent(dir));
    EXPECT_TRUE(other.scenes().build().empty());
    // One error for each entry: the first refusal does not end the reading of the list.
    EXPECT_EQ(otherLog.Texts(LogLevel::Error).size(), 2u);
}

}  // namespace
}  // namespace sg

// Lint's checks of what crosses a reference: one authoring mistake per check, each against the
// exact line lint prints (file:line:column, object, step, component, field, close name).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LintSupport.h"
#include "app/LintReferences.h"
#include "app/Registration.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace sg {
namespace {

// One row of the table below: a scene with a single mistake and the line lint must print for it.
// The objects and the finding carry one '@' each, because the test looks up one marked position
// and replaces one '@' in the text.
struct Mistake {
    // A label for failure messages; it is not compared with lint's output.
    const char* check;
    // May hold several objects separated by commas, as the text is pasted into an array that is
    // already open.
    const char* objects;  // the scene's objects besides its way out; '@' marks the finding
    // The severity at the start also decides the expected exit code: 1 for "error: ", 0 for
    // "warning: " and "hint: ".
    const char* finding;  // '@' stands for file:line:column
};

// Apart from its one mistake a row must be valid, since a second finding would add a line and fail
// the test. Steps are numbered from 0 over the EventSetting entries, and the EventActivator is not
// counted: two settings give steps 0 to 1, so a jump to 5 has no target. Event variables run from
// 0 to 998, so 999 is the first index past the end and -1 the first below it. A close name is
// suggested for 'Hom', but none for 'Event', which resembles no scene in the list.
const Mistake kMistakes[] = {
    {"a field that names a scene",
     R"({ "name": "Door", "components": [ { "component": "Teleporter", "teleportToMap": @"Hom" } ] })",
     "error: @: object 'Door', component Teleporter, field 'teleportToMap': scene 'Hom' is not in "
     "the build list, so it cannot be opened (did you mean 'Home'?)"},
    {"a scene a field names by its default",
     R"({ "name": "Over", "components": [ @{ "component": "Gameovers" } ] })",
     "error: @: object 'Over', component Gameovers, field 'sceneNew' (default): scene 'Event' is "
     "not in the build list, so it cannot be opened"},
    {"a scene inside a list of records",
     R"({ "name": "Loader", "components": [ { "component": "LoadingScreen", "scenery": "Home",
          "sceneSpecificLoading": [ { "sceneName": "Home" }, { "sceneName": @"Hoem" } ] } ] })",
     "error: @: object 'Loader', component LoadingScreen, field "
     "'sceneSpecificLoading[1].sceneName': "
     "scene 'Hoem' is not in the build list, so it cannot be opened (did you mean 'Home'?)"},
    {"the scene a ChangeScene step opens",
     R"({ "name": "Ev", "components": [ { "component": "EventActivator" },
          { "component": "EventSetting", "type": "ChangeScene", "stringVar": @"Homme" } ] })",
     "error: @: object 'Ev' step 0 (ChangeScene), component EventSetting, field 'stringVar': scene "
     "'Homme' is not in the build list, so it cannot be opened (did you mean 'Home'?)"},
    {"the scene a button's argument opens",
     R"({ "name": "Menu", "components": [ { "component": "UIButtonScenes" }, { "component": "Button",
          "onClick": [ { "target": { "ref": "Menu", "component": "UIButtonScenes" },
                         "call": "LoadScene", "arg": @"Hone" } ] } ] })",
     "error: @: object 'Menu', component Button, field 'onClick[0]' (LoadScene): scene 'Hone' is "
     "not in the build list, so it cannot be opened (did you mean 'Home'?)"},
    {"a GoToEvent past the last step",
     R"({ "name": "Ev", "components": [ { "component": "EventActivator" },
          { "component": "EventSetting", "message": "Hello." },
          { "component": "EventSetting", "type": "GoToEvent", "intVar": @5 } ] })",
     "error: @: object 'Ev' step 1 (GoToEvent), component EventSetting, field 'intVar': the event "
     "has no step 5 (its steps are 0 to 1)"},
    {"a ConditionCheck branch to no step",
     R"({ "name": "Ev", "components": [ { "component": "EventActivator" },
          { "component": "EventSetting", "type": "ConditionCheck", "intVar": 3, "intVar4": @-1 } ] })",
     "error: @: object 'Ev' step 0 (ConditionCheck), component EventSetting, field 'intVar4': the "
     "event has no step -1 (its steps are 0 to 0)"},
    {"a button's ActivateEventId past the last step",
     R"({ "name": "Ev", "components": [ { "component": "EventActivator", "startCondition": "None" },
          { "component": "EventSetting", "message": "Hello." } ] },
        { "name": "Go", "components": [ { "component": "Button", "onClick": [
          { "target": { "ref": "Ev", "component": "EventActivator" }, "call": "ActivateEventId",
            "arg": @3 } ] } ] })",
     "error: @: object 'Go', component Button, field 'onClick[0]' (ActivateEventId): the event on "
     "'Ev' has no step 3 (its steps are 0 to 0)"},
    {"a step's variable index",
     R"({ "name": "Ev", "components": [ { "component": "EventActivator" },
          { "component": "EventSetting", "type": "ControlVariable", "intVar": @999 } ] })",
     "error: @: object 'Ev' step 0 (ControlVariable), component EventSetting, field 'intVar': "
     "event "
     "variable 999 does not exist (the variables are 0 to 998)"},
    {"a watcher's variable index",
     R"({ "name": "Watch", "components": [ { "component": "SpawnCondition", "varId": @-1,
          "eventAction": "None" } ] })",
     "error: @: object 'Watch', component SpawnCondition, field 'varId': event variable -1 does "
     "not exist (the variables are 0 to 998)"},
    {"an enumeration number outside its enumeration",
     R"({ "name": "Ev", "components": [ { "component": "EventActivator", "startCondition": @7 },
          { "component": "EventSetting", "message": "Hello." } ] })",
     "error: @: object 'Ev', component EventActivator, field 'startCondition': 7 is not a value of "
     "StartConditions (0 KeyTrigger, 1 Collide, 2 TriggerEnter, 3 AutoStart, 4 None)"},
    {"steps without an EventActivator",
     R"({ "name": "Lonely", "components": [ @{ "component": "EventSetting", "message": "Hello." } ] })",
     "error: @: object 'Lonely' step 0 (Dialogue), component EventSetting: steps need an "
     "EventActivator on their object: without one the event never starts and no step advances"},
    {"a field the step's kind does not read",
     R"({ "name": "Ev", "components": [ { "component": "EventActivator" },
          { "component": "EventSetting", "type": "Wait", "floatVar": 1, "intVar": @4 } ] })",
     "hint: @: object 'Ev' step 0 (Wait), component EventSetting, field 'intVar': a Wait step does "
     "not read it"},
    {"an input name",
     R"({ "name": "Typer", "components": [ { "component": "Text" },
          { "component": "AnimateText", "advanceButton": @"Sumbit" } ] })",
     "error: @: object 'Typer', component AnimateText, field 'advanceButton': 'Sumbit' is not a "
     "button, axis or key of the input module (did you mean 'Submit'?)"},
    {"a message the target object cannot receive",
     R"({ "name": "Calendar", "components": [ { "component": "ChangeDay" } ] },
        { "name": "Ev", "components": [ { "component": "EventActivator" },
          { "component": "EventSetting", "type": "SendMessage", "target": { "ref": "Calendar" },
            "msgString": @"GantiHar" } ] })",
     "error: @: object 'Ev' step 0 (SendMessage), component EventSetting, field 'msgString': no "
     "behaviour on 'Calendar' receives the message 'GantiHar' (did you mean 'GantiHari'?)"},
    {"a message to the copy of a template",
     R"({ "name": "Watch", "components": [ { "component": "SpawnCondition",
          "targetObject": { "template": "keeper" }, "sendMsgPass": @"GantiHary" } ] })",
     "error: @: object 'Watch', component SpawnCondition, field 'sendMsgPass': no behaviour on "
     "template 'keeper' receives the message 'GantiHary' (did you mean 'GantiHari'?)"},
    {"a key property naming an undeclared key",
     R"({ "name": "Days", "components": [ { "component": "SetDayOne", "prefs": @"Dya" } ] })",
     "warning: @: component SetDayOne, field 'prefs': no module declares the key 'Dya' (did you "
     "mean 'Day'?)"},
    {"a size the physics refuses",
     R"({ "name": "Wall", "components": [ { "component": "BoxCollider", "size": @[1, -2, 1] } ] })",
     "error: @: object 'Wall', component BoxCollider, field 'size': size (1.00, -2.00, 1.00) must "
     "be positive on every axis; the collider is left out of physics"},
    {"a light value the renderer refuses",
     R"({ "name": "Lamp", "components": [ { "component": "Light", "intensity": @-1 } ] })",
     "error: @: object 'Lamp', component Light, field 'intensity': intensity -1 is not 0 or more; "
     "the light keeps its last good value"},
    {"a duration that has a meaning only when positive",
     R"({ "name": "Box" },
        { "name": "Ev", "components": [ { "component": "EventActivator" },
          { "component": "EventSetting", "type": "MoveObject", "target": { "ref": "Box" },
            "floatVar": @0, "sendBack": true } ] })",
     "warning: @: object 'Ev' step 0 (MoveObject), component EventSetting, field 'floatVar': a "
     "move speed of 0 or less never reaches the destination, and with sendBack the event rests "
     "here"},
};

// Adds no members of its own; the separate name makes these tests a suite apart from LintDaysTest,
// which has the same base.
class LintReferencesTest : public test::LintFolder {};

// A scene with a way out to Home (so that both scenes are reachable) and the objects given.
std::string SceneWith(const std::string& objects) {
    // The argument follows a comma inside the "objects" array, so it must be one or more objects
    // without enclosing brackets. Its '@' marks pass through untouched for Write to handle.
    // Without the Exit object, lint would also warn that nothing opens Home, and the exact line
    // counts in the tests would no longer hold. The keeper template serves the row that sends a
    // message to a template's copy: its ChangeDay is the behaviour that receives 'GantiHari'.
    return "{ \"templates\": { \"keeper\": { \"name\": \"Keeper\", \"components\": [\n"
           "    { \"component\": \"ChangeDay\" } ] } },\n"
           "  \"objects\": [\n"
           "  { \"name\": \"Exit\", \"components\": [ { \"component\": \"Teleporter\", "
           "\"teleportToMap\": \"Home\" } ] },\n  " +
           objects + "\n] }\n";
}

// Writes the build list and both scenes again for each row, so a row is linted against its own
// scene A and not the one before it.
TEST_F(LintReferencesTest, EachMistakeIsReportedWhereItIsWritten) {
    for (const Mistake& m : kMistakes) {
        // All rows share the assertions below, so a failure would not tell which row caused it;
        // the trace adds the label to each failure until the iteration ends.
        SCOPED_TRACE(m.check);
        Build({"A", "Home"});
        // Home needs no objects: it is there as a valid target for the Exit object and for the
        // close-name suggestions.
        Write("scenes/Home.jsonc", R"({ "objects": [] })");
        Write("scenes/A.jsonc", SceneWith(m.objects));
        Outcome r = Lint();
        std::string expected = m.finding;
        // Puts the marked position in place of the '@', so "error: @: object 'Door'" gets the
        // file, line and column after "error: ". A finding without an '@' makes find return npos,
        // and replace then throws std::out_of_range.
        expected.replace(expected.find('@'), 1, At("scenes/A.jsonc"));
        // The finding and the closing summary make two lines. This is an assertion that stops the
        // test, because the next check indexes into the lines; the rows after a failing one are
        // therefore not run.
        ASSERT_EQ(r.lines.size(), 2u) << r.text;
        EXPECT_EQ(r.lines[0], expected);
        // A search backwards from position 0 can match at the very start only, so this is a prefix
        // test. Warnings and hints must leave the exit code at 0.
        bool error = expected.rfind("error: ", 0) == 0;
        EXPECT_EQ(r.code, error ? 1 : 0);
    }
}

// The counterpart of the table: the same kinds of reference, written correctly, must give no
// finding.
TEST_F(LintReferencesTest, ACleanSceneHasNoFindings) {
    Build({"A", "Home"});
    Write("scenes/Home.jsonc", R"({ "objects": [] })");
    // The event has three steps, 0 to 2, so the branch in intVar4 to step 1 exists. The message is
    // spelled as ChangeDay receives it, and the last step opens a scene that is in the build list.
    Write("scenes/A.jsonc", SceneWith(R"(
        { "name": "Calendar", "components": [ { "component": "ChangeDay" } ] },
        { "name": "Ev", "components": [ { "component": "EventActivator" },
          { "component": "EventSetting", "type": "ConditionCheck", "intVar": 4, "intVar3": 2,
            "intVar4": 1 },
          { "component": "EventSetting", "type": "SendMessage", "target": { "ref": "Calendar" },
            "msgString": "GantiHari" },
          { "component": "EventSetting", "type": "ChangeScene", "stringVar": "Home" } ] })"));
    Outcome r = Lint();
    EXPECT_EQ(r.code, 0);
    // Compares the whole output, because a stray warning or hint would leave the exit code at 0
    // and pass the check above.
    EXPECT_EQ(r.text, "0 problems found\n");
}

// A problem inside a shared template is one line, whichever scenes place it.
TEST_F(LintReferencesTest, AMistakeInASharedTemplateIsReportedOnceWithItsScenes) {
    Build({"A", "Home"});
    // The mark is in the template file, so the expected position lies there and not in either
    // scene that places the door.
    Write("templates/doors.jsonc", R"({ "templates": { "door": { "name": "Door", "components": [
        { "component": "Teleporter", "teleportToMap": @"Hoom" } ] } } })");
    Write("scenes/Home.jsonc",
          R"({ "objects": [ { "template": "door" }, { "name": "Back", "components": [
             { "component": "Teleporter", "teleportToMap": "A" } ] } ] })");
    // Here the door sits below Hall, while Home has it as a root object, so the two placements
    // have different paths.
    Write("scenes/A.jsonc",
          SceneWith(R"({ "name": "Hall", "children": [ { "template": "door" } ] })"));
    Outcome r = Lint();
    // Two placements of the door, yet one finding plus the summary line.
    ASSERT_EQ(r.lines.size(), 2u) << r.text;
    // The object is named by its path in A, the first scene of the build list, and the end of the
    // line names both scenes.
    EXPECT_EQ(r.lines[0], "error: " + At("templates/doors.jsonc") +
                              ": object 'Hall/Door', component Teleporter, field 'teleportToMap': "
                              "scene 'Hoom' "
                              "is not in the build list, so it cannot be opened (did you mean "
                              "'Home'?) (in scenes A, Home)");
}

TEST_F(LintReferencesTest, SceneFilesOutsideTheBuildAndScenesNothingOpensAreReported) {
    // Attic is in the build list, but no teleporter names it correctly: the one in Cellar says
    // 'Atic'. Cellar is a scene file left out of the list. Together they give two warnings and one
    // error.
    Build({"A", "Home", "Attic"});
    Write("scenes/A.jsonc", R"({ "objects": [ { "name": "Exit", "components": [
        { "component": "Teleporter", "teleportToMap": "Home" } ] } ] })");
    Write("scenes/Home.jsonc", R"({ "objects": [] })");
    Write("scenes/Attic.jsonc", R"({ "objects": [] })");
    // Not in the build, and checked all the same.
    Write("scenes/Cellar.jsonc", R"({ "objects": [ { "name": "Up", "components": [
        { "component": "Teleporter", "teleportToMap": @"Atic" } ] } ] })");
    Outcome r = Lint();
    ASSERT_EQ(r.lines.size(), 4u) << r.text;
    // The finding concerns the file as a whole, so the path stands without a line or column.
    EXPECT_EQ(r.lines[0], "warning: " + P("scenes/Cellar.jsonc") +
                              ": the scene file is not in the build list, so nothing can open it");
    EXPECT_EQ(r.lines[1], "error: " + At("scenes/Cellar.jsonc") +
                              ": object 'Up', component Teleporter, field 'teleportToMap': scene "
                              "'Atic' is not in the build list, so it cannot be opened (did you "
                              "mean 'Attic'?)");
    std::string build;
    // Reads the first line of the file, which is where the expected text below places the entry.
    // If the file cannot be opened, the string stays empty.
    std::getline(std::ifstream(P("build.json")), build);
    // find counts from 0 and lint's columns from 1, hence the added 1: an entry at index 20 is
    // expected at column 21. If the entry is not found, npos plus 1 wraps to 0, which is no valid
    // column, so the comparison below fails.
    std::string entry = std::to_string(build.find("{ \"name\": \"Attic\"") + 1);
    EXPECT_EQ(r.lines[2], "warning: " + P("build.json") + ":1:" + entry +
                              ": scene 'Attic' is in the build list, but nothing reachable from "
                              "the first scene 'A' opens it");
    // Errors alone count as problems, and warnings are totalled separately; a single problem takes
    // the singular form.
    EXPECT_EQ(r.lines[3], "1 problem found, 2 warnings");
}

// play --strict runs the same checks on the scene it opened, before the first frame.
TEST_F(LintReferencesTest, PlayChecksTheSceneItOpenedAndLogsEachError) {
    // This test opens the scene through a World of its own instead of calling Lint, so the
    // component types are registered before the scene is read.
    RegisterAllTypes();
    Write("alone.jsonc", R"({ "name": "Alone", "objects": [
      { "name": "Ev", "components": [ { "component": "EventActivator", "startCondition": "None" },
        { "component": "EventSetting", "type": "GoToEvent", "intVar": @2 } ] } ] })");
    // Declared before the world, so it captures what opening the scene logs and is destroyed after
    // the world.
    ScopedLogCapture log;
    World world;
    std::string name;
    // Fills in the name that OpenNow and LintReferences take, so the calls must keep this order.
    ASSERT_TRUE(world.scenes().AddExternalScene(P("alone.jsonc"), name));
    ASSERT_TRUE(world.scenes().OpenNow(name));
    // No Step comes before this call: the references are checked on the scene as opened, before
    // any event could run. The single error gives 1.
    EXPECT_EQ(LintReferences(world, name), 1);
    // Guards the calls to back() below, which are undefined on an empty container.
    ASSERT_FALSE(log.entries.empty());
    EXPECT_EQ(log.entries.back().level, LogLevel::Error);
    // The same wording as lint prints, but without the "error: " prefix, since the entry's level
    // already carries the severity. The last entry is read because opening the scene may have
    // logged others first.
    EXPECT_EQ(log.entries.back().text,
              At("alone.jsonc") +
                  ": object 'Ev' step 0 (GoToEvent), component EventSetting, field 'intVar': the "
                  "event has no step 2 (its steps are 0 to 0)");
}

}  // namespace
}  // namespace sg

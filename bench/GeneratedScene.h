#pragma once
// A generated scene built from the content's own components, for measuring how the engine scales:
// the player template, a camera, a floor, and N objects cycling through colliders with renderers,
// trigger and key-trigger events, lights, a polling SpawnConditionBool, audio sources, and
// canvases with a text and an image. Every object counts toward N (a canvas brings two children).
// The scene is lint-clean against the built-in content.
#include <string>

namespace sg::bench {

inline std::string GeneratedScene(int objects, const std::string& name = "Generated") {
    std::string s;
    s.reserve(static_cast<size_t>(objects) * 260 + 1024);
    s +=
        "// generated: " + std::to_string(objects) + " objects\n{\n  \"name\": \"" + name + "\",\n";
    s += "  \"objects\": [\n";
    s += "    { \"template\": \"player\", \"position\": [0, 0, 0] },\n";
    s += "    { \"name\": \"Main Camera\", \"tag\": \"MainCamera\", \"position\": [0, 3, -6], "
         "\"rotation\": [15, 0, 0],\n";
    s += "      \"components\": [ { \"component\": \"Camera\" } ] },\n";
    s += "    { \"name\": \"Floor\", \"position\": [0, -0.5, 0], \"components\": [ { "
         "\"component\": \"BoxCollider\", "
         "\"size\": [2000, 1, 2000] } ] }";
    int made = 0;
    for (int i = 0; made < objects; ++i) {
        const std::string id = std::to_string(i);
        // Spread on a grid away from the player so nothing touches it while it stands still.
        const std::string pos = "[" + std::to_string(10 + (i % 300) * 3) + ", 0.5, " +
                                std::to_string(10 + (i / 300) * 3) + "]";
        s += ",\n    ";
        switch (i % 7) {
            case 0:
                s += "{ \"name\": \"Crate" + id + "\", \"position\": " + pos +
                     ", \"components\": [ { \"component\": \"BoxCollider\" }, { \"component\": "
                     "\"MeshRenderer\" } ] }";
                made += 1;
                break;
            case 1:
                s += "{ \"name\": \"Zone" + id + "\", \"position\": " + pos +
                     ", \"components\": [ { \"component\": \"BoxCollider\", \"isTrigger\": true },"
                     " { \"component\": \"EventActivator\", \"startCondition\": \"TriggerEnter\" },"
                     " { \"component\": \"EventSetting\", \"type\": \"ControlBoolean\", "
                     "\"intVar\": 90, \"boolVar\": true } ] }";
                made += 1;
                break;
            case 2:
                s += "{ \"name\": \"Sign" + id + "\", \"position\": " + pos +
                     ", \"components\": [ { \"component\": \"BoxCollider\" },"
                     " { \"component\": \"EventActivator\", \"startCondition\": \"KeyTrigger\" },"
                     " { \"component\": \"EventSetting\", \"type\": \"ControlBoolean\", "
                     "\"intVar\": 91, \"boolVar\": true } ] }";
                made += 1;
                break;
            case 3:
                s += "{ \"name\": \"Lamp" + id + "\", \"position\": " + pos +
                     ", \"components\": [ { \"component\": \"Light\" } ] }";
                made += 1;
                break;
            case 4:
                // Polls a boolean that is never set: it checks every frame and changes nothing.
                s += "{ \"name\": \"Watcher" + id + "\", \"position\": " + pos +
                     ", \"components\": [ { \"component\": \"SpawnConditionBool\", \"boolId\": 92, "
                     "\"condition\": true,"
                     " \"keepUpdate\": true, \"checkFromStart\": true, \"eventAction\": \"Enable\","
                     " \"targetObject\": { \"ref\": \"Floor\" } } ] }";
                made += 1;
                break;
            case 5:
                s += "{ \"name\": \"Speaker" + id + "\", \"position\": " + pos +
                     ", \"components\": [ { \"component\": \"AudioSource\", \"playOnAwake\": false "
                     "} ] }";
                made += 1;
                break;
            default:
                s += "{ \"name\": \"Panel" + id +
                     "\", \"components\": [ { \"component\": \"Canvas\" } ], \"children\": ["
                     " { \"name\": \"Label" +
                     id + "\", \"components\": [ { \"component\": \"Text\", \"text\": \"Panel " +
                     id +
                     "\" } ] },"
                     " { \"name\": \"Icon" +
                     id + "\", \"components\": [ { \"component\": \"Image\" } ] } ] }";
                made += 3;
                break;
        }
    }
    s += "\n  ]\n}\n";
    return s;
}

}  // namespace sg::bench

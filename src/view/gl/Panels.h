#pragma once
// The window's Dear ImGui panels: time controls, the hierarchy (a tree by path, inactive objects
// greyed), the inspector of the selected object (every component's fields from the registry,
// plain values editable), the transcript as a console, the event variables with the freeze flag,
// and the preference store.
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Transcript.h"

struct ImVec2;

namespace sg {

class GameObject;
class GameSession;
class World;

namespace view {

// What the panels control in the window's loop.
struct TimeControls {
    bool paused = false;
    bool stepOnce = false;  // run one frame, then stay paused
    bool restart = false;   // reopen the active scene
    float speed = 1;        // frames stepped per frame of real time, as a share
    double drawMilliseconds = 0;
    double stepMilliseconds = 0;
    int stepsLastFrame = 0;
    bool behind = false;  // the last frames could not keep up with real time
};

// Where the panels drew a widget in the last frame, in window pixels (origin top left).
struct ItemRect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

class Panels {
public:
    // Transcript lines for the console (bounded: the oldest go first).
    void AddLine(const TranscriptLine& line);
    const std::deque<TranscriptLine>& lines() const { return lines_; }
    void Select(GameObject* object) {
        selected_ = object;
        scrollToSelected_ = true;
    }
    GameObject* selected() const { return selected_.Get(); }

    // Lays the panels out in the window: the column on the right (`column` wide) and the strip
    // under the game view (`strip` high).
    void Draw(GameSession& session, TimeControls& time, ImVec2 window, float column, float strip);

    // For a test that clicks the panels through the window's events: with recording on, each
    // frame keeps the rectangle of every hierarchy node ("hierarchy:" and the object's path) and
    // of every field widget in the inspector ("field:" Type "." field, the first component of
    // the type). A widget's active part starts at its left edge (a check box, a number's frame;
    // the label is on the right). Null when the last frame did not show it.
    void RecordItems(bool on) { recordItems_ = on; }
    const ItemRect* FindItem(const std::string& key) const;

private:
    void DrawTime(World& world, TimeControls& time);
    void DrawHierarchy(World& world);
    void DrawNode(GameObject& object);
    void DrawInspector(World& world);
    void DrawConsole();
    void DrawEvents();
    void DrawPrefs(GameSession& session);
    void RefreshRoots(World& world);
    void RecordLastItem(std::string key);

    Ref<GameObject> selected_;
    bool scrollToSelected_ = false;
    std::deque<TranscriptLine> lines_;
    bool follow_ = true;
    char filter_[128] = "";
    std::string editStatus_;

    // The root objects, found again only when a scene opened or objects were made or destroyed
    // (or a kept root was put under another object).
    std::vector<Ref<GameObject>> roots_;
    const World* rootsWorld_ = nullptr;
    int rootsLoads_ = -1;
    size_t rootsObjects_ = 0;
    uint64_t rootsCreated_ = 0;
    bool rootsStale_ = false;

    bool recordItems_ = false;
    std::unordered_map<std::string, ItemRect> items_;

    int variableIndex_ = 0;
    char newKey_[64] = "";
};

}  // namespace view
}  // namespace sg

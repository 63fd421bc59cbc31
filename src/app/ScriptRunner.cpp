/*
 * Plays a parsed script into a running World from a hook called at the start of each frame. The
 * constructor cuts the script into segments, each closed by a wait except perhaps the last.
 * OnFrameStart applies the commands of the current segment as they fall due, then polls its wait,
 * and moves on when that is met or stops when it times out. The time at which a wait was met is
 * the anchor from which later `after` times count. Segments point into the caller's command list,
 * which must outlive the player and stay unchanged.
 */
#include "app/ScriptRunner.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/audio/AudioSystem.h"
#include "platform/core/InputNames.h"
#include "platform/core/Reflection.h"
#include "platform/core/Scene.h"
#include "platform/core/Trace.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/packages/AdsService.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/rendering/Camera.h"

namespace sg {

namespace {

// A first match found with the flag false wins over one found with true. The result may be
// inactive, which Click tests for itself. A failed search is logged with the script line, so
// callers just return.
GameObject* FindObject(World& world, const ScriptCommand& c, const std::string& path) {
    GameObject* go = world.FindByPath(path, false);
    if (!go) go = world.FindByPath(path, true);
    if (!go)
        Debug::LogError("script line " + std::to_string(c.line) + ": no object '" + path + "'");
    return go;
}

void Click(World& world, const ScriptCommand& c) {
    GameObject* go = FindObject(world, c, c.args[0]);
    if (!go) return;
    if (!go->activeInHierarchy()) {
        Debug::LogWarning("script line " + std::to_string(c.line) + ": '" + c.args[0] +
                          "' is inactive; the click does nothing");
        return;
    }
    // A UI button is pressed; anything else is picked through the main camera.
    if (Component* button = go->GetComponentByTypeName("Button")) {
        // Returns before the pointer is touched, so pressing a button does not also tap whatever
        // lies behind it.
        world.CallOperation(*button, "Press", Value::None(), true);
        return;
    }
    // Either way the click is a press of the pointer and a tap in this frame, as on a phone.
    world.input().TapPointer(0);
    if (Camera* cam = Camera::main()) {
        Vector3 p = cam->WorldToScreenPoint(go->transform().position());
        // A positive z lies in front of the camera. For a point behind it the projected x and y
        // would not say where the object is.
        if (p.z > 0) {
            world.input().SetPointer(Vector2(p.x, p.y));
            return;
        }
    }
    // Not in view: the object is told directly.
    world.Service<PhysicsWorld>().DeliverMouseDown(*go);
}

// Key codes Mouse0..Mouse2 are the pointer buttons too.
int PointerButtonOf(KeyCode k) {
    switch (k) {
        case KeyCode::Mouse0:
            return 0;
        case KeyCode::Mouse1:
            return 1;
        case KeyCode::Mouse2:
            return 2;
        // Minus one marks a key that is no pointer button; KeyInput tests for it before touching
        // the pointer.
        default:
            return -1;
    }
}

// A mouse key code changes both the key state and the pointer button, so that code reading either
// sees the same. Any word other than "press" or "release" counts as a tap.
void KeyInput(InputState& in, KeyCode k, const std::string& how) {
    int pointer = PointerButtonOf(k);
    if (how == "press") {
        in.PressKey(k);
        if (pointer >= 0) in.PressPointer(pointer);
    } else if (how == "release") {
        in.ReleaseKey(k);
        if (pointer >= 0) in.ReleasePointer(pointer);
    } else {
        in.TapKey(k);
        if (pointer >= 0) in.TapPointer(pointer);
    }
}

}  // namespace

// Expects a command that has passed the parser: arguments are indexed and converted without
// further checks. An unknown verb does nothing.
void ApplyScriptCommand(World& world, const ScriptCommand& c) {
    const std::string& v = c.verb;
    InputState& in = world.input();
    KeyCode k = KeyCode::None;
    if (v == "tap")
        in.TapButton(c.args[0]);
    else if (v == "hold" || v == "release") {
        // The parser let through only a known button or a key code; a button name wins.
        bool press = v == "hold";
        // The order matters for a word that is both a button and a key code, and must be the same
        // for hold and release, or a held button would not be let go.
        if (IsKnownButton(c.args[0]))
            press ? in.PressButton(c.args[0]) : in.ReleaseButton(c.args[0]);
        else if (ParseKeyCode(c.args[0], k))
            KeyInput(in, k, press ? "press" : "release");
    } else if (v == "hold-key" || v == "release-key") {
        if (ParseKeyCode(c.args[0], k)) KeyInput(in, k, v == "hold-key" ? "press" : "release");
    } else if (v == "axis")
        in.SetAxis(c.args[0], std::strtof(c.args[1].c_str(), nullptr));
    else if (v == "key") {
        if (ParseKeyCode(c.args[0], k)) KeyInput(in, k, "tap");
    } else if (v == "pointer") {
        in.SetPointer(Vector2(std::strtof(c.args[0].c_str(), nullptr),
                              std::strtof(c.args[1].c_str(), nullptr)));
    } else if (v == "click") {
        Click(world, c);
    } else if (v == "call") {
        GameObject* go = FindObject(world, c, c.args[0]);
        // FindObject has already logged the missing object.
        if (!go) return;
        Component* comp = go->GetComponentByTypeName(c.args[1]);
        if (!comp) {
            Debug::LogError("script line " + std::to_string(c.line) + ": '" + c.args[0] +
                            "' has no component " + c.args[1]);
            return;
        }
        // The argument is optional: without a fourth word the operation gets Value::None().
        world.CallOperation(*comp, c.args[2],
                            c.args.size() > 3 ? Value::Parse(c.args[3]) : Value::None(), true);
    } else if (v == "pref-int") {
        // The parser has kept the value within 32 bits, so the cast loses nothing.
        world.prefs().SetInt(c.args[0],
                             static_cast<int>(std::strtoll(c.args[1].c_str(), nullptr, 10)));
    } else if (v == "pref-float") {
        world.prefs().SetFloat(c.args[0], std::strtof(c.args[1].c_str(), nullptr));
    } else if (v == "pref-string") {
        world.prefs().SetString(c.args[0], c.args[1]);
    } else if (v == "pause") {
        world.SetPaused(true);
    } else if (v == "resume") {
        world.SetPaused(false);
    } else if (v == "quit") {
        world.Quit();
    } else if (v == "network") {
        // The parser admits three words only, so the last branch can stand for "local" without a
        // test. The ad outcome below works the same way.
        world.internetReachability = c.args[0] == "none" ? NetworkReachability::NotReachable
                                     : c.args[0] == "carrier"
                                         ? NetworkReachability::ReachableViaCarrierDataNetwork
                                         : NetworkReachability::ReachableViaLocalAreaNetwork;
    } else if (v == "ad") {
        auto& ads = world.Service<AdsService>();
        ads.SetNextOutcome(c.args[0] == "watched"   ? AdOutcome::Watched
                           : c.args[0] == "skipped" ? AdOutcome::Skipped
                                                    : AdOutcome::Unavailable);
    } else if (v == "microphone") {
        auto& audio = world.Service<AudioSystem>();
        // The remaining case at the end of the chain is "wav", whose second argument is a path.
        const std::string& m = c.args[0];
        if (m == "none")
            audio.SetMicrophoneSource(MicSourceKind::None);
        else if (m == "silence")
            audio.SetMicrophoneSource(MicSourceKind::Silence);
        else if (m == "tone")
            audio.SetMicrophoneSource(MicSourceKind::Tone, std::strtof(c.args[1].c_str(), nullptr));
        else
            audio.SetMicrophoneSource(MicSourceKind::Wav, 0, c.args[1]);
    }
}

// For commands A, wait W, B the segments are {A, W} and {B}. Two waits in a row give a segment
// that holds nothing but its wait.
ScriptPlayer::ScriptPlayer(World& world, const std::vector<ScriptCommand>& script) : world_(world) {
    for (const ScriptCommand& c : script) {
        // A new segment is opened only when a command follows, so a script that ends in a wait
        // leaves no empty segment behind.
        if (segments_.empty() || segments_.back().wait) segments_.emplace_back();
        Segment& s = segments_.back();
        if (c.IsWait())
            s.wait = &c;
        else
            (c.byFrame ? s.byFrame : s.byTime).push_back(&c);
    }
    // Frame numbers are absolute and can be sorted now; times must wait for BeginSegment, since
    // `after` depends on an anchor not yet known. The stable sort keeps commands for the same
    // frame in script order.
    for (Segment& s : segments_)
        std::stable_sort(s.byFrame.begin(), s.byFrame.end(),
                         [](auto* a, auto* b) { return a->frame < b->frame; });
    // The hook captures this, so the player must stay at the same address while it is installed.
    world_.SetFrameStartHook([this] { OnFrameStart(); });
}

// Without this the world would call into a destroyed player at its next frame.
ScriptPlayer::~ScriptPlayer() { world_.SetFrameStartHook(nullptr); }

namespace {

// Slack in seconds for rounding: ten steps of 0.1 add up to slightly less than 1 in a double, and
// a command due at 1 should still run in that frame.
constexpr double kEps = 1e-6;

std::string Seconds3(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", s);
    return buf;
}

std::string Metres(float m) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f m", static_cast<double>(m));
    return buf;
}

std::string SecondsText(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g s", s);
    return buf;
}

// Trigger lines read "A entered PATH" and "A left PATH".
bool EndsWith(const std::string& text, const std::string& tail) {
    // The length test comes first because the subtraction is unsigned and would wrap for a short
    // text. Callers put " entered " or " left " before the path, so `Door` does not match a line
    // about `House/Door`.
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

void ScriptPlayer::Apply(const ScriptCommand& c) {
    // Asked first so that the text is not put together when the channel is off.
    if (Trace::On(TraceChannel::Input))
        Trace::Line(TraceChannel::Input, "line " + std::to_string(c.line) + ": " + c.text);
    ApplyScriptCommand(world_, c);
}

// Turns the segment's times into seconds since launch, which works only now that the anchor is
// settled. With an anchor of 12.5, `after 2` is due at 14.5, while `at 10` stays at 10 and is
// already overdue.
void ScriptPlayer::BeginSegment() {
    const Segment& s = segments_[segment_];
    times_.clear();
    for (const ScriptCommand* c : s.byTime)
        times_.push_back({c, c->timing == ScriptTiming::After ? anchor_ + c->seconds : c->seconds});
    // Commands due at the same moment keep their script order.
    std::stable_sort(times_.begin(), times_.end(),
                     [](const Due& a, const Due& b) { return a.at < b.at; });
    nextTime_ = nextFrame_ = 0;
    segmentBegun_ = true;
}

// One call may pass through several segments: once a wait is met, the commands below it that are
// already due run in the same frame.
void ScriptPlayer::OnFrameStart() {
    // Unscaled time keeps the script moving when the game changes its time scale.
    const double now = world_.time().unscaledTime;  // the end of the frame about to run
    const long long frame = world_.time().frameCount;
    while (!failed() && segment_ < segments_.size()) {
        if (!segmentBegun_) BeginSegment();
        const Segment& s = segments_[segment_];
        // The comparison also takes frames that went by during an earlier wait, so late commands
        // are applied, not dropped. Within one call, due frame commands run before due timed ones,
        // whatever their order in the script.
        while (nextFrame_ < s.byFrame.size() && s.byFrame[nextFrame_]->frame <= frame)
            Apply(*s.byFrame[nextFrame_++]);
        while (nextTime_ < times_.size() && times_[nextTime_].at <= now + kEps)
            Apply(*times_[nextTime_++].command);
        // The wait may begin only after both lists are used up, even if its condition already
        // holds.
        if (nextFrame_ < s.byFrame.size() || nextTime_ < times_.size()) return;
        if (s.wait) {
            if (!waiting_) {
                // A wait written without a time has 0 seconds and counts from the anchor, so it
                // begins at once.
                double begins = s.wait->waitStart == ScriptTiming::At ? s.wait->seconds
                                                                      : anchor_ + s.wait->seconds;
                if (begins > now + kEps) return;
                BeginWait();
            }
            // Tested before the timeout, so a condition that comes true in the last allowed frame
            // still counts. It is also tested in the frame in which the wait begins.
            if (!WaitMet()) {
                // A wait begun at 3 with `within 5` fails in the first frame whose time reaches 8.
                if (now - waitBegan_ + kEps >= s.wait->Timeout()) {
                    Fail(s.wait->verb == "walk-to"
                             ? "not within reach after " + SecondsText(s.wait->Timeout()) + " (" +
                                   walkState_ + ")"
                             : "not met within " + SecondsText(s.wait->Timeout()));
                }
                return;
            }
            if (Trace::On(TraceChannel::Input)) {
                std::string how =
                    s.wait->verb == "walk-to" ? "reached (" + walkState_ + ")" : "met";
                Trace::Line(TraceChannel::Input, "line " + std::to_string(s.wait->line) + ": " +
                                                     s.wait->text + ": " + how + " after " +
                                                     Seconds3(now - waitBegan_) + " s");
            }
            // Later `after` times count from here. Clearing waiting_ makes the next wait go
            // through BeginWait and not inherit this one's start.
            anchor_ = now;
            waiting_ = false;
        }
        ++segment_;
        segmentBegun_ = false;
    }
}

// Needs a current segment with a wait. The segment is not advanced, and OnFrameStart applies
// nothing more once failed() holds.
void ScriptPlayer::Fail(const std::string& why) {
    const ScriptCommand& w = *segments_[segment_].wait;
    if (w.verb == "walk-to") {
        // Walk leaves the axes pushed between frames, so a walk that is given up must let go of
        // them.
        world_.input().SetAxis("Horizontal", 0);
        world_.input().SetAxis("Vertical", 0);
    }
    failedLine_ = w.line;
    failure_ = w.text + ": " + why;
    Debug::LogError("script line " + std::to_string(w.line) + ": " + failure_);
}

// Keeps the last result and searches again when the path, the number of scene loads or the number
// of live objects has changed, or when the object found before is gone.
GameObject* ScriptPlayer::Resolve(const std::string& path) {
    // Finding by path walks every object: only again when something may have come or gone.
    int loads = world_.scenes().loadCount();
    size_t objects = world_.liveObjectCount();
    GameObject* go = target_.Get();
    // Separates an object that was found and then destroyed from one that was never found. The
    // second case is not searched for each frame, only when one of the counts changes.
    bool gone = targetFound_ && !go;
    if (gone || path != targetPath_ || loads != targetLoads_ || objects != targetObjects_) {
        go = world_.FindByPath(path, false);
        if (!go) go = world_.FindByPath(path, true);
        target_ = go;
        targetFound_ = go != nullptr;
        targetPath_ = path;
        targetLoads_ = loads;
        targetObjects_ = objects;
    }
    return go;
}

// Records the start for the timeout and puts the transcript cursor at the end, so that WaitMet and
// Walk see only lines written from now on.
void ScriptPlayer::BeginWait() {
    const ScriptCommand& w = *segments_[segment_].wait;
    waiting_ = true;
    waitBegan_ = world_.time().unscaledTime;
    const auto& lines = world_.transcript().lines();
    transcriptFrom_ = lines.size();
    metAtBegin_ = false;
    walkState_.clear();
    // walk-to does not look back: an entry reported before the walk began does not end it.
    if (w.verb != "until") return;
    const std::string& kind = w.args[0];
    const std::string& what = w.args[1];
    // What is on screen or inside the volume now counts too: look back over this scene's lines.
    if (kind == "dialogue") {
        // Reads from the newest line back, so the latest dialogue line alone decides; "(closed)"
        // there means no text is showing. A scene line ends the search, as older lines belong to
        // an earlier scene.
        for (size_t i = lines.size(); i-- > 0;) {
            if (lines[i].kind == "scene") break;
            if (lines[i].kind != "dialogue") continue;
            metAtBegin_ =
                lines[i].text != "(closed)" && lines[i].text.find(what) != std::string::npos;
            break;
        }
    } else if (kind == "trigger") {
        // Entries count up and exits down: two entries and one exit leave 1, so something is still
        // inside; one of each leaves 0.
        int inside = 0;
        for (size_t i = lines.size(); i-- > 0;) {
            if (lines[i].kind == "scene") break;
            if (lines[i].kind != "trigger") continue;
            if (EndsWith(lines[i].text, " entered " + what)) ++inside;
            if (EndsWith(lines[i].text, " left " + what)) --inside;
        }
        metAtBegin_ = inside > 0;
    }
}

// Scene and active waits look at the world as it is now. Dialogue and trigger waits go by the
// transcript, so an event that came and went between two polls is still noticed.
bool ScriptPlayer::WaitMet() {
    const ScriptCommand& w = *segments_[segment_].wait;
    if (w.verb == "walk-to") return Walk(walkState_);
    const std::string& kind = w.args[0];
    const std::string& what = w.args[1];
    if (kind == "scene") return world_.scenes().GetActiveScene().name == what;
    if (kind == "active") {
        GameObject* go = Resolve(what);
        return go && go->activeInHierarchy();
    }
    if (metAtBegin_) return true;
    const auto& lines = world_.transcript().lines();
    // The transcript may have become shorter since the last poll; the cursor must not lie beyond
    // its end.
    if (transcriptFrom_ > lines.size()) transcriptFrom_ = lines.size();
    // The cursor is a member, so each poll goes on where the last one ended and does not read old
    // lines again.
    for (; transcriptFrom_ < lines.size(); ++transcriptFrom_) {
        const TranscriptLine& l = lines[transcriptFrom_];
        if (kind == "dialogue" && l.kind == "dialogue" && l.text != "(closed)" &&
            l.text.find(what) != std::string::npos)
            return true;
        if (kind == "trigger" && l.kind == "trigger" && EndsWith(l.text, " entered " + what))
            return true;
    }
    return false;
}

// Steers the player by the input axes, a little further with each poll, and returns true on
// arrival. It only pushes the axes, so moving is left to the game's own code. The text in where
// ends up in the trace line or the failure message.
bool ScriptPlayer::Walk(std::string& where) {
    const ScriptCommand& w = *segments_[segment_].wait;
    InputState& in = world_.input();
    // The axes are let go on each way out except the one that is still steering.
    auto stop = [&in] {
        in.SetAxis("Horizontal", 0);
        in.SetAxis("Vertical", 0);
    };
    // A trigger volume that reported an entry has been walked into, even when its scene has
    // gone since (a door that opens the next scene).
    const auto& lines = world_.transcript().lines();
    if (transcriptFrom_ > lines.size()) transcriptFrom_ = lines.size();
    for (; transcriptFrom_ < lines.size(); ++transcriptFrom_) {
        const TranscriptLine& l = lines[transcriptFrom_];
        if (l.kind == "trigger" && EndsWith(l.text, " entered " + w.args[0])) {
            stop();
            where = "entered";
            return true;
        }
    }
    GameObject* player = world_.FindWithTag("Player");
    GameObject* target = Resolve(w.args[0]);
    // A missing player or target does not fail the wait, since either may appear later. The reason
    // is kept for the message should the timeout run out.
    if (!player || !target) {
        stop();
        where = !player ? "no active object tagged \"Player\"" : "no object '" + w.args[0] + "'";
        return false;
    }
    Vector3 from = player->transform().position();
    float radius = 0;
    if (auto* body = player->GetComponent<CharacterController>()) {
        Bounds b = body->bounds();
        // The smaller half-width serves as the radius. Without a CharacterController it stays 0
        // and the distance is measured from the player's position.
        radius = std::min(b.extents.x, b.extents.z);
    }
    // The nearest point of the target's colliders, across the ground; else its position.
    Vector3 to = target->transform().position();
    bool trigger = false, any = false;
    float best = 0;
    for (Collider* c : target->GetComponents<Collider>()) {
        // A switched-off collider is no place to walk to; if none is left, the target's position
        // is used.
        if (!c->isActiveAndEnabled()) continue;
        Bounds b = c->bounds();
        Vector3 lo = b.min(), hi = b.max();
        // Clamping gives the nearest point of the box: with the player at x 5 and a box from 0 to
        // 2, p.x is 2. The height is taken from the player, so a target above or below counts by
        // its ground distance.
        Vector3 p(std::clamp(from.x, lo.x, hi.x), from.y, std::clamp(from.z, lo.z, hi.z));
        float d = Vector3(p.x - from.x, 0, p.z - from.z).magnitude();
        // best starts at 0, so without any the first collider could not be accepted.
        if (!any || d < best) {
            best = d;
            to = p;
            trigger = c->isTrigger;
            any = true;
        }
    }
    Vector3 flat(to.x - from.x, 0, to.z - from.z);
    float distance = flat.magnitude();
    // The distance from the player's edge, not below 0: a distance of 0.3 with a radius of 0.5
    // gives 0. Trigger volumes are judged by the full distance instead, because standing beside
    // one is not entering it.
    float gap = std::max(0.0f, distance - radius);
    where = Metres(gap) + " away";
    // Into a trigger volume: until it reports the entry, or the player's centre stands over it.
    if (trigger ? distance <= 1e-3f : gap <= kWalkToReach) {
        stop();
        return true;
    }
    // The axes as the player's input reads them: relative to the main camera, across the ground.
    Vector3 dir = flat / std::max(distance, 1e-6f);
    // World axes serve as the fallback when there is no main camera or its directions cannot be
    // laid on the ground.
    Vector3 forward = Vector3::forward, right = Vector3::right;
    if (Camera* cam = Camera::main()) {
        auto ground = [](Vector3 v) {
            v.y = 0;
            // A direction that is almost vertical has next to no ground part, and normalizing it
            // would give an arbitrary heading.
            return v.sqrMagnitude() > 1e-8f ? v.normalized() : Vector3::zero;
        };
        Vector3 f = ground(cam->transform().forward());
        // A camera looking straight down has no forward direction on the ground, but its up vector
        // then points along it.
        if (f == Vector3::zero) f = ground(cam->transform().up());
        Vector3 r = ground(cam->transform().right());
        // Both are replaced or neither, so a camera direction is not mixed with a world one.
        if (f != Vector3::zero && r != Vector3::zero) {
            forward = f;
            right = r;
        }
    }
    // The dot products split the heading between the axes: a target straight ahead of the camera
    // gives 0 and 1, one halfway to the right about 0.71 on both. They are set anew at each poll
    // because player, target and camera may all have moved.
    in.SetAxis("Horizontal", Vector3::Dot(dir, right));
    in.SetAxis("Vertical", Vector3::Dot(dir, forward));
    return false;
}

}  // namespace sg

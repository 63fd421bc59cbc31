/*
 * Prints a trace line for each difference between two snapshots of the scene's look. The
 * constructor fills look_ from a default RenderState; OnFrameEnd reads the current state, compares
 * it with look_ and then stores it for the next frame. Lights go through the same cycle in
 * lights_, a cached list that FindLights rebuilds when a scene has loaded or the object count
 * differs. A snapshot must be compared before it is overwritten, or the change is lost.
 */
#include "app/TraceRender.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Trace.h"
#include "platform/core/World.h"
#include "platform/rendering/CheckedValue.h"
#include "platform/rendering/Light.h"
#include "platform/rendering/Material.h"

namespace sg {

namespace {

void Say(const std::string& text) { Trace::Line(TraceChannel::Render, text); }

template <class T>
bool Same(const T& a, const T& b) {
    return a == b;
}
// A value that is not a number stays the same value, not a change every frame.
bool Same(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }
// Goes channel by channel through the float overload, so a colour with a NaN channel also counts
// as unchanged.
bool Same(const Color& a, const Color& b) {
    return Same(a.r, b.r) && Same(a.g, b.g) && Same(a.b, b.b) && Same(a.a, b.a);
}

// The formatter runs only after a difference is found, so an unchanged value is never turned into
// text.
template <class T, class F>
void Compare(const std::string& what, const T& before, const T& after, F format) {
    if (!Same(before, after)) Say(what + " " + format(before) + " -> " + format(after));
}

std::string Number(float v) { return FormatNumber(v); }
std::string Colour(const Color& c) { return FormatColor(c); }
std::string Name(const std::string& s) { return s.empty() ? "none" : s; }
std::string Mode(FogMode m) { return FogModeName(m); }

}  // namespace

RenderTrace::RenderTrace(World& world) : WorldSystem(world) {
    // The defaults, so that the start scene's own look shows in the first frame.
    RenderState defaults(world);
    look_ = Read(defaults);
}

RenderTrace::Look RenderTrace::Read(const RenderState& s) {
    Look l;
    l.fog = s.fog;
    l.fogMode = s.fogMode;
    l.fogColor = s.fogColor;
    l.fogDensity = s.fogDensity;
    l.fogStartDistance = s.fogStartDistance;
    l.fogEndDistance = s.fogEndDistance;
    l.ambientLight = s.ambientLight;
    // The id wins over the name, and no sky leaves the string empty, which Name prints as "none".
    // Only this text is compared, so swapping two materials with the same id gives no line.
    if (const Material* sky = s.skybox.get()) l.skybox = sky->id.empty() ? sky->name : sky->id;
    return l;
}

// Leaves path empty: FindLights fills it in, and OnFrameEnd carries it over from the previous
// snapshot, so paths are not rebuilt every frame.
RenderTrace::LightSeen RenderTrace::Read(Light& light) {
    LightSeen l;
    l.light = &light;
    l.on = light.isActiveAndEnabled();
    l.color = light.color;
    l.intensity = light.intensity;
    l.bounceIntensity = light.bounceIntensity;
    l.shadowStrength = light.shadowStrength;
    l.range = light.range;
    return l;
}

void RenderTrace::FindLights() {
    std::vector<LightSeen> found;
    for (Light* light : world().FindObjectsOfType<Light>(true)) {
        // A light seen before keeps what was seen, so that this frame's change still shows.
        auto old = std::find_if(lights_.begin(), lights_.end(),
                                [light](const LightSeen& l) { return l.light.Get() == light; });
        // A light not in the list is read now, so the comparison that follows in the same frame
        // finds no difference and a new light gets no line until it changes.
        found.push_back(old != lights_.end() ? *old : Read(*light));
        // Known lights get their path refreshed too; between searches the lines use the path found
        // here.
        found.back().path = light->gameObject().Path();
    }
    lights_ = std::move(found);
    lightsDirty_ = false;
    objectsSeen_ = world().liveObjectCount();
}

void RenderTrace::OnFrameEnd() {
    if (const RenderState* state = world().FindService<RenderState>()) {
        Look now = Read(*state);
        if (now.fog != look_.fog) Say(std::string("fog ") + (now.fog ? "on" : "off"));
        Compare("fogMode", look_.fogMode, now.fogMode, Mode);
        Compare("fogColor", look_.fogColor, now.fogColor, Colour);
        Compare("fogDensity", look_.fogDensity, now.fogDensity, Number);
        Compare("fogStartDistance", look_.fogStartDistance, now.fogStartDistance, Number);
        Compare("fogEndDistance", look_.fogEndDistance, now.fogEndDistance, Number);
        Compare("ambientLight", look_.ambientLight, now.ambientLight, Colour);
        Compare("skybox", look_.skybox, now.skybox, Name);
        look_ = std::move(now);
    }
    if (lightsDirty_ || world().liveObjectCount() != objectsSeen_) FindLights();
    for (LightSeen& seen : lights_) {
        Light* light = seen.light.Get();
        // An entry whose light is gone stays in the list, skipped, until the next search drops it.
        if (!light) continue;
        LightSeen now = Read(*light);
        bool same = now.on == seen.on && Same(now.color, seen.color) &&
                    Same(now.intensity, seen.intensity) &&
                    Same(now.bounceIntensity, seen.bounceIntensity) &&
                    Same(now.shadowStrength, seen.shadowStrength) && Same(now.range, seen.range);
        // Must come before `who` is built, since Read left now.path empty.
        now.path = std::move(seen.path);
        if (!same) {
            const std::string who = "light " + now.path + " ";
            if (now.on != seen.on) Say(who + (now.on ? "on" : "off"));
            Compare(who + "color", seen.color, now.color, Colour);
            Compare(who + "intensity", seen.intensity, now.intensity, Number);
            Compare(who + "bounceIntensity", seen.bounceIntensity, now.bounceIntensity, Number);
            Compare(who + "shadowStrength", seen.shadowStrength, now.shadowStrength, Number);
            Compare(who + "range", seen.range, now.range, Number);
        }
        // Needed even when nothing changed, because the path was moved out of `seen` above.
        seen = std::move(now);
    }
}

}  // namespace sg

// The static entry points behaviours use (Time, Application, Screen, Destroy, Instantiate).
#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace sg {

namespace {
// Looks the world up again on each call instead of holding a reference, so the clock functions
// below follow whichever world is current.
TimeState& T() { return World::Current().time(); }
}  // namespace

// Inside a fixed step this reads the fixed clock, matching deltaTime(), which then returns the
// fixed step length. The result is a float: from 131072 seconds on, neighbouring values lie 1/64 s
// apart, so long timings lose precision.
float Time::time() { return static_cast<float>(T().inFixedStep ? T().fixedTime : T().time); }
double Time::timeAsDouble() { return T().time; }
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
float Time::deltaTime() { return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime; }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
float Time::timeScale() { return T().timeScale; }
// A negative scale is stored as 0: -0.5 becomes 0, while 0.5 stays 0.5.
void Time::SetTimeScale(float scale) { T().timeScale = scale < 0 ? 0 : scale; }
long long Time::frameCount() { return T().frameCount; }
float Time::realtimeSinceStartup() { return static_cast<float>(T().unscaledTime); }

void Destroy(Object* object, float delay) { World::Current().Destroy(object, delay); }
// The reference form passes the address on, so both overloads end in the same World::Destroy with
// the same delay rule.
void Destroy(GameObject& object, float delay) { World::Current().Destroy(&object, delay); }
void DestroyImmediate(Object* object) { World::Current().DestroyImmediate(object); }
void DontDestroyOnLoad(GameObject& object) { World::Current().DontDestroyOnLoad(object); }
GameObject* Instantiate(const Template& source, const Vector3& p, const Quaternion& r,
                        Transform* parent) {
    return World::Current().Instantiate(source, p, r, parent);
}
GameObject* Instantiate(const Template& source, Transform* parent) {
    return World::Current().Instantiate(source, parent);
}
GameObject* Instantiate(const GameObject& original, const Vector3& p, const Quaternion& r,
                        Transform* parent) {
    return World::Current().Instantiate(original, p, r, parent);
}

namespace detail {
// The match arrives as a plain function pointer so that the header templates need no definition of
// World. FindObjectOfType casts the result with static_cast, which relies on the returned
// component having passed the match; a null result stays null.
Component* FindFirstComponent(ComponentMatch match, bool includeInactive) {
    return World::Current().FindFirstComponent(match, includeInactive);
}
// FindObjectsOfType hands in an empty vector and then casts its elements to T*, so only components
// that passed the match belong in it.
void FindAllComponents(ComponentMatch match, bool includeInactive, std::vector<Component*>& out) {
    World::Current().FindAllComponents(match, includeInactive, out);
}
}  // namespace detail

void AddTranscriptLine(std::string kind, std::string text) {
    World::Current().transcript().Add(std::move(kind), std::move(text));
}

void Application::Quit() { World::Current().Quit(); }
NetworkReachability Application::internetReachability() {
    return World::Current().internetReachability;
}
// The fraction is cut off, not rounded: 1919.5 gives 1919.
int Screen::width() { return static_cast<int>(World::Current().screenSize.x); }
int Screen::height() { return static_cast<int>(World::Current().screenSize.y); }

void SceneManager::LoadScene(const std::string& name) { World::Current().scenes().LoadScene(name); }
void SceneManager::LoadScene(int buildIndex) { World::Current().scenes().LoadScene(buildIndex); }
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    return World::Current().scenes().LoadSceneAsync(name);
}
Scene SceneManager::GetActiveScene() { return World::Current().scenes().GetActiveScene(); }
// Tests the result of a lookup by name without loading the scene, so a caller can check a name
// before LoadScene.
bool SceneManager::IsInBuild(const std::string& name) {
    return World::Current().scenes().Find(name) != nullptr;
}
// Narrowed to int, the type LoadScene takes for a build index.
int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(World::Current().scenes().build().size());
}

}  // namespace sg

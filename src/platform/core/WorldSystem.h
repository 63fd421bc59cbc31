#pragma once
// Engine services (physics, audio, rendering state, UI...) hook into the frame through this
// interface. The world creates each on first use and calls them in creation order.
namespace sg {

class World;

class WorldSystem {
public:
    explicit WorldSystem(World& world) : world_(world) {}
    virtual ~WorldSystem() = default;
    WorldSystem(const WorldSystem&) = delete;
    WorldSystem& operator=(const WorldSystem&) = delete;

    virtual void OnFrameStart() {}   // after input
    virtual void OnFixedStep() {}    // after the behaviours' FixedUpdate of each fixed step
    virtual void OnAfterUpdate() {}  // after Update (before routines)
    virtual void OnLateFrame() {}    // after LateUpdate
    virtual void OnRender() {}       // render hooks
    virtual void OnGUIBegin() {}
    virtual void OnGUIEnd() {}
    virtual void OnFrameEnd() {}     // after destruction and a pending scene change
    virtual void OnSceneLoaded() {}  // a scene's objects were created and woken

protected:
    World& world() const { return world_; }

private:
    World& world_;
};

}  // namespace sg

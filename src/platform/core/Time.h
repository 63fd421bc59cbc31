#pragma once
// Frame time, as behaviours read it. Values come from the current world.
namespace sg {

struct TimeState {
    double time = 0;  // scaled game time since launch
    double unscaledTime = 0;
    double fixedTime = 0;
    float deltaTime = 0;  // scaled step of this frame (fixedDeltaTime inside fixed steps)
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    float maximumDeltaTime =
        1.0f / 3.0f;  // at most this much game time per frame reaches the fixed steps
    long long frameCount = 0;
    bool inFixedStep = false;
};

struct Time {
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static long long frameCount();
    static float realtimeSinceStartup();
};

}  // namespace sg

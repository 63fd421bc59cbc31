#pragma once
// How many fixed steps a window frame runs: real time accumulates and is spent in whole steps of
// the game's fixed dt, so every step is the step `play` takes whatever drawing costs. A frame
// that falls further behind than `maxBacklog` seconds drops the rest (the game then runs slower
// than real time rather than trying to catch up for ever).
namespace sg::view {

class FixedStepper {
public:
    explicit FixedStepper(double dt, double maxBacklog = 0.25) : dt_(dt), maxBacklog_(maxBacklog) {}

    // `real` seconds passed since the last frame; `speed` scales them; paused runs nothing.
    // `stepOnce` asks for at least one step (paused or not).
    int Advance(double real, double speed, bool paused, bool stepOnce = false);

    double dt() const { return dt_; }
    // The last Advance dropped time it could not spend.
    bool behind() const { return behind_; }
    double backlog() const { return backlog_; }

private:
    double dt_;
    double maxBacklog_;
    double backlog_ = 0;
    bool behind_ = false;
};

}  // namespace sg::view

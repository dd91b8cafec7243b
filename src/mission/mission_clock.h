#pragma once

// The mission's time as its results show it: game seconds from the first moment of play until the outcome
// is decided. It stands still while the mission is paused; once stopped the count is final.
class MissionClock {
 public:
  // Counts from `now` on; the first call starts the mission's time. Nothing after Stop.
  void Run(double now) {
    if (stopped_ || running_) return;
    started_ = true;
    running_ = true;
    since_ = now;
  }
  // Stands still from `now` until the next Run.
  void Hold(double now) {
    if (!running_) return;
    counted_ += now - since_;
    running_ = false;
  }
  void Stop(double now) {
    Hold(now);
    stopped_ = true;
  }

  bool started() const { return started_; }
  bool stopped() const { return stopped_; }
  // The seconds counted until `now`.
  double seconds(double now) const { return running_ ? counted_ + (now - since_) : counted_; }

 private:
  bool started_ = false;
  bool running_ = false;
  bool stopped_ = false;
  double counted_ = 0;
  double since_ = 0;
};

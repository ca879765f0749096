#pragma once
// A stopwatch on the scaled game clock: it stands still while the global time
// scale is 0.

namespace Data {

class Timer {
 public:
  Timer();
  // Game seconds since creation or the last Reset.
  float ElapsedTime() const;
  void Reset();

 private:
  float m_startTime;
};

}  // namespace Data

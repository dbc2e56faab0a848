// RequestProgress: how a command of many requests shows how far it is and
// learns that the user wants it to stop (the window's progress dialog).
#pragma once

#include <cstddef>

class IRequestProgress {
public:
  virtual ~IRequestProgress() = default;
  // The command of total requests begins; Step follows before each request.
  virtual void Begin(size_t total) = 0;
  // done requests of total are over; false: the user cancelled, the
  // command stops before its next request.
  virtual bool Step(size_t done, size_t total) = 0;
  // The command is over, however it ended.
  virtual void End() = 0;
};

// Begin and End of a command's progress, End however the command ends.
class TRequestSeries {
public:
  TRequestSeries(IRequestProgress* progress, size_t total) : P(progress) {
    if (P) P->Begin(total);
  }
  ~TRequestSeries() {
    if (P) P->End();
  }
  TRequestSeries(const TRequestSeries&) = delete;
  TRequestSeries& operator=(const TRequestSeries&) = delete;

private:
  IRequestProgress* P;
};

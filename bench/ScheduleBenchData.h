// A station's worth of broadcasts for the schedule chart benchmarks: n
// broadcasts over fourteen years, daily slots at a few hours with some
// drift, one to three frequencies each, a few with problems.
#pragma once

#include "schedule/MorvekSchedule.h"

#include <cstdint>
#include <random>
#include <vector>

inline std::vector<TScheduleBroadcast> SyntheticSchedule(int n) {
  std::mt19937 random(27);
  const int32_t lanes[] = {4625000, 5810000, 6507000, 6855000, 8123000, 10426000, 13375000};
  const int64_t first = 1262304000; // 2010-01-01
  const int64_t spanDays = 14 * 365;
  std::vector<TScheduleBroadcast> out;
  out.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    TScheduleBroadcast b;
    b.ID = i + 1;
    b.Data = random() % 3 != 0;
    const int64_t day = static_cast<int64_t>(i) * spanDays / n;
    const int64_t slot = (random() % 6) * 4 * 3600 + (random() % 4) * 900;
    b.Start = first + day * 86400 + slot;
    b.End = b.Start + 600 + static_cast<int64_t>(random() % 3000);
    b.OpenEnd = random() % 500 == 0;
    const int count = 1 + static_cast<int>(random() % 3);
    for (int f = 0; f < count; ++f)
      b.Frequencies.push_back({lanes[random() % 7], f % 2 ? "USB" : "AM"});
    if (random() % 200 == 0) b.Problems.push_back("ends before it starts");
    out.push_back(std::move(b));
  }
  return out;
}

#include "Screenshot.h"

#include <algorithm>
#include <cstdio>

ScreenshotPlan::ScreenshotPlan(const std::filesystem::path& file, std::vector<double> times) {
  std::sort(times.begin(), times.end());
  for (const double time : times) {
    std::filesystem::path target = file;
    if (times.size() > 1) {
      char stamp[32];
      std::snprintf(stamp, sizeof stamp, "-%.2fs", time);
      target = file.parent_path() / (file.stem().string() + stamp + file.extension().string());
    }
    _shots.push_back({time, target});
  }
}

std::vector<std::filesystem::path> ScreenshotPlan::TakeDue(double now) {
  std::vector<std::filesystem::path> due;
  // A hair of slack, so a shot at a whole number of frames is not pushed one frame late by rounding.
  while (_next < _shots.size() && _shots[_next].time <= now + 1e-9) due.push_back(_shots[_next++].file);
  return due;
}

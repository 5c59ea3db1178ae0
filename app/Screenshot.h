#pragma once

#include <filesystem>
#include <optional>
#include <vector>

// When the run's pictures are taken and where they go. One time: the picture is written to the path as
// given. Several: each gets its time in the name ("tour.png" at 1.5 s → "tour-1.50s.png").
class ScreenshotPlan {
 public:
  struct Shot {
    double time;
    std::filesystem::path file;
  };

  ScreenshotPlan() = default;
  ScreenshotPlan(const std::filesystem::path& file, std::vector<double> times);

  bool Empty() const { return _shots.empty(); }
  double LastTime() const { return _shots.empty() ? 0 : _shots.back().time; }
  // The shots due by `now` that were not taken yet, in time order.
  std::vector<std::filesystem::path> TakeDue(double now);
  bool Finished() const { return _next >= _shots.size(); }
  const std::vector<Shot>& shots() const { return _shots; }

 private:
  std::vector<Shot> _shots;
  std::size_t _next = 0;
};

/*
 * Steps the engine in equal frames, checking the stop flag before each.
 */
#include "HeadlessRunner.h"

#include <chrono>
#include <thread>

void HeadlessRunner::Run(std::optional<long long> frames, bool paced) {
  const engine::Seconds frameTime{1.0 / kFramesPerSecond};
  const auto started = std::chrono::steady_clock::now();
  for (long long frame = 0; !_stop.load() && (!frames || frame < *frames); ++frame) {
    _engine.Frame(frameTime);
    // Deadlines count from `started`, not from the previous frame, so one late frame does not
    // delay the rest.
    if (paced || !frames)
      std::this_thread::sleep_until(
          started + std::chrono::duration_cast<std::chrono::steady_clock::duration>(frameTime * (frame + 1)));
    else if (_engine.offThreadWork().Running())
      std::this_thread::sleep_for(frameTime);
  }
}

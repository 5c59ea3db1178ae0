#include "InstallCommand.h"

#include <fmt/format.h>
#include <fmt/ostream.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "InstalledCommands.h"
#include "catalog/AddonData.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/diagnostics/PrintableText.h"
#include "engine/runtime/Engine.h"
#include "host/ProgramHost.h"
#include "loading/FileLoader.h"

namespace {

using Assets::Assets::Scripts::Core::FileLoaders::FileLoader;
using engine::Printable;
using Scripts::FileLoaders::LoadResult;
using Clock = std::chrono::steady_clock;

// The longest wait between frames, which keeps the poll cheap; the end of each of the copy's steps ends it at once.
constexpr auto kFramePause = std::chrono::milliseconds(1);

// Resident memory in KiB from /proc/self/status: the current size, or the peak with "VmHWM".
long MemoryKiB(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.starts_with(field + ":")) return std::stol(line.substr(field.size() + 1));
  return 0;
}

// "[##########··········]  50 %" redrawn in place, only when what it shows changes.
class ProgressBar {
 public:
  static constexpr int kWidth = 30;

  explicit ProgressBar(std::ostream& stream) : _stream(stream), _enabled(::isatty(STDERR_FILENO) == 1) {}

  void Show(float progress) {
    if (!_enabled) return;
    const int percent = static_cast<int>(std::clamp(progress, 0.0f, 1.0f) * 100);
    if (percent == _shownPercent) return;
    _shownPercent = percent;
    const int filled = percent * kWidth / 100;
    _stream << '\r' << '[' << std::string(filled, '#') << std::string(kWidth - filled, '.') << "] "
            << fmt::format("{:3} %", percent) << std::flush;
  }

  void End() {
    if (_enabled && _shownPercent >= 0) _stream << '\n' << std::flush;
  }

 private:
  std::ostream& _stream;
  bool _enabled;
  int _shownPercent = -1;
};

engine::Task<void> AwaitInto(engine::Task<LoadResult> load, std::optional<LoadResult>& result) {
  result = co_await load;
}

}  // namespace

int RunInstallCommand(ProgramHost& host, const std::string& fileKey, const std::atomic<bool>& stop, std::ostream& out,
                      std::ostream& err) {
  engine::Engine& engine = host.engine();
  engine::ApplicationPaths paths = host.paths();
  const auto catalog = CatalogAddons(host);
  const auto entry = std::ranges::find(catalog, fileKey, &AddonData::FileKey);
  std::optional<engine::FileDigest> digest;
  if (entry != catalog.end()) {
    digest = (*entry)->PackagedDigest();
    paths = PathsToInstall(**entry, paths);
  }
  const auto loader = std::make_shared<FileLoader>(fileKey, digest, paths, engine.offThreadWork(), &host.installed());
  ProgressBar bar(err);
  loader->SubscribeOnProgressUpdate([&](float progress) { bar.Show(progress); });

  engine::CancellationSource cancellation;
  const long memoryBefore = MemoryKiB("VmRSS");
  std::optional<LoadResult> result;
  const auto firstStepStart = Clock::now();
  auto waiting = AwaitInto(loader->Load(cancellation.Token()), result);
  // The install's first step runs here on the main thread, before any frame, and counts as one.
  Clock::duration longestFrame = Clock::now() - firstStepStart;

  long long frames = 0;
  auto lastFrame = Clock::now();
  while (!result) {
    if (stop.load()) cancellation.Cancel();
    engine.offThreadWork().WaitForNews(kFramePause);
    const auto start = Clock::now();
    engine.Frame(engine::Seconds(start - lastFrame));
    const auto end = Clock::now();
    longestFrame = std::max(longestFrame, end - start);
    lastFrame = start;
    ++frames;
  }
  bar.End();
  const long memoryGrowth = std::max(0L, MemoryKiB("VmHWM") - memoryBefore);

  // Keys and paths are printed escaped: a line break in either must not pass for a line of ours.
  out << "LoadResult: " << *result << "\n";
  if (*result == LoadResult::Success) {
    out << "Stored file: " << Printable(loader->PathToFile()) << "\n";
  } else {
    out << "Not installed (assets looked for in " << Printable(paths.streamingAssetsPath)
        << "): " << Printable(loader->FailureReason()) << "\n";
  }
  err << fmt::format("install: {} frames, longest frame {:.3f} ms, peak memory growth {:.1f} MiB\n", frames,
                     std::chrono::duration<double, std::milli>(longestFrame).count(), memoryGrowth / 1024.0);
  return *result == LoadResult::Success ? 0 : 1;
}

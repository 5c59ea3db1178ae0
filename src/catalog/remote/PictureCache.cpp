/*
 * Fetches a catalog's pictures into a folder where each is named by its SHA-256, and keeps that
 * folder within a byte bound. Fetch first tries the kept file, checking its bytes again, and
 * otherwise downloads to a temporary name, verifies, makes room and renames the file into place.
 * File modification times double as the record of last use, which is what MakeRoom sorts by. A
 * mutex shared by the whole process covers the last two steps, while downloads run outside it.
 */
#include "catalog/remote/PictureCache.h"

#include <fmt/format.h>

#include <algorithm>
#include <mutex>
#include <random>
#include <stdexcept>
#include <vector>

#include "catalog/remote/BlockingFetch.h"
#include "engine/diagnostics/Log.h"
#include "engine/files/AbandonedTempFiles.h"
#include "engine/render/PictureBound.h"
#include "engine/runtime/DataFolderNames.h"

namespace {

constexpr std::string_view kDownloadPrefix = "picture.download.";
// Also tells kept pictures from downloads in progress, whose names end in hex digits: MakeRoom
// neither counts nor removes the latter.
constexpr std::string_view kKeptEnding = ".png";

// Making room and moving a picture in are one step, so that two fetches never both count on the same room.
std::mutex keptFilesMutex;

bool IsDownloadName(std::string_view name) {
  return name.starts_with(kDownloadPrefix) && engine::IsLowerHexDigits(name.substr(kDownloadPrefix.size()));
}

std::filesystem::path FreshDownloadPath(const std::filesystem::path& folder) {
  std::random_device seed;
  return folder / fmt::format("{}{:08x}{:08x}", kDownloadPrefix, seed(), seed());
}

// Why `file` is not the picture `picture` names, or nothing.
std::optional<std::string> WhyNotThePicture(const std::filesystem::path& file, const PublishedPicture& picture) {
  try {
    // The file must match the signed index in size and digest before the picture check looks at
    // its content.
    const auto digest = engine::DigestOfFile(file);
    if (digest.size != picture.digest.size)
      return fmt::format("{} bytes where the index names {}", digest.size, picture.digest.size);
    if (digest.sha256 != picture.digest.sha256) return "its SHA-256 is not the one the index names";
    engine::CheckPictureBound(file, picture.path);
  } catch (const std::exception& error) {
    return error.what();
  }
  return std::nullopt;
}

// Failure is ignored: the picture is still good and merely looks older than it is, so it may be
// removed sooner.
void MarkGiven(const std::filesystem::path& file) {
  std::error_code ignored;
  std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now(), ignored);
}

}  // namespace

PictureCache::PictureCache(const std::filesystem::path& dataFolder, std::uint64_t byteBound)
    : _folder(dataFolder / engine::data_folder::kPublishedCatalogFolder /
              engine::data_folder::kPublishedPicturesFolder),
      _byteBound(byteBound) {
  // Errors are ignored here because Fetch creates the folder again and reports a failure there.
  std::error_code ignored;
  std::filesystem::create_directories(_folder, ignored);
  engine::RemoveAbandonedTempFiles(_folder, IsDownloadName, "an interrupted picture fetch");
}

// The path in the tree plays no part, so entries naming the same bytes under different paths share
// one file.
std::filesystem::path PictureCache::KeptPath(const PublishedPicture& picture) const {
  return _folder / (picture.digest.sha256 + std::string(kKeptEnding));
}

std::optional<std::filesystem::path> PictureCache::Fetch(const CatalogAddress& address, const PublishedPicture& picture,
                                                         engine::Seconds timeout) const {
  const auto kept = KeptPath(picture);
  std::error_code error;
  if (std::filesystem::is_regular_file(kept, error)) {
    if (!WhyNotThePicture(kept, picture)) {
      MarkGiven(kept);
      return kept;
    }
    // A kept file that no longer matches is dropped, and the picture is then downloaded like one
    // never kept.
    std::filesystem::remove(kept, error);
  }
  const auto refuse = [&](const std::string& why) -> std::optional<std::filesystem::path> {
    engine::Log::Error("The published picture {} is not shown: {}", picture.path, why);
    return std::nullopt;
  };
  // Refused before any request, as even an emptied cache could not hold it.
  if (picture.digest.size > _byteBound)
    return refuse(fmt::format("it is larger than the {} bytes its cache holds", _byteBound));
  try {
    std::filesystem::create_directories(_folder);
    const auto body = FreshDownloadPath(_folder);
    // Cleans up after a refusal or a throw; once the rename has succeeded, nothing is left under
    // this name to remove.
    const FileRemovedAtEnd removal{body};
    const auto outcome = FetchToFile(address.FileUrl(picture.path), body, {}, timeout);
    if (!outcome.error.empty()) return refuse(outcome.error);
    if (outcome.code != 200) return refuse(fmt::format("the server answered {}", outcome.code));
    // Checked under the temporary name, so unverified bytes do not appear under a kept one.
    if (const auto why = WhyNotThePicture(body, picture)) return refuse(*why);
    const std::lock_guard lock(keptFilesMutex);
    MakeRoom(picture.digest.size);
    // Both names are in one folder, so this moves no data. If another thread has kept the same
    // picture meanwhile, its file is replaced by identical bytes.
    std::filesystem::rename(body, kept);
  } catch (const std::exception& failure) {
    // Storing the body or keeping it failed (a full disk, a folder that cannot be made).
    return refuse(failure.what());
  }
  // Written just now, it is the most recently given already.
  return kept;
}

// Call with keptFilesMutex held. For a bound of 64 with files of 30, 20 and 10, oldest first, and
// 10 incoming, 60 + 10 is too much; removing the 30 leaves 30 + 10, which fits, and the other two
// stay.
void PictureCache::MakeRoom(std::uint64_t incoming) const {
  struct Kept {
    std::filesystem::path file;
    std::uint64_t size;
    std::filesystem::file_time_type given;
  };
  std::vector<Kept> keptFiles;
  std::uint64_t total = 0;
  for (const auto& entry : std::filesystem::directory_iterator(_folder)) {
    std::error_code error;
    if (!entry.is_regular_file(error) || entry.path().extension() != kKeptEnding) continue;
    const auto size = entry.file_size(error);
    const auto given = entry.last_write_time(error);
    if (error) continue;
    keptFiles.push_back({entry.path(), size, given});
    total += size;
  }
  std::sort(keptFiles.begin(), keptFiles.end(), [](const Kept& a, const Kept& b) { return a.given < b.given; });
  for (const Kept& oldest : keptFiles) {
    if (total + incoming <= _byteBound) break;
    std::error_code error;
    // A file that could not be removed still counts towards the total, so the loop goes on to the
    // next oldest.
    if (std::filesystem::remove(oldest.file, error)) total -= oldest.size;
  }
}

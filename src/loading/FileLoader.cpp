/*
 * Turns a file key into a stored file and a LoadResult. The constructor settles the stored path
 * once; Load then decides, from the overwrite flag and the record of installed files when there is
 * one, whether the present file may stay, and otherwise hands the copy to the raw loader through
 * LoadWithTryCatch. A failure arrives either as a status or as an exception, and both end in the
 * same pair of fields, a reason for people and a cause. The free functions at the end map
 * exceptions and statuses to results and causes, and hold no state of their own.
 */
#include "loading/FileLoader.h"

#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "engine/diagnostics/Log.h"
#include "engine/diagnostics/PrintableText.h"
#include "engine/runtime/Engine.h"
#include "engine/web/TransferErrorText.h"
#include "engine/web/WebErrors.h"
#include "loading/FileKeyPaths.h"
#include "loading/StoredFiles.h"
#include "platform/analytics/Analytics.h"

namespace Assets::Assets::Scripts::Core::FileLoaders {

using ::Scripts::FileLoaders::LoadFailureCause;
using ::Scripts::FileLoaders::LoadResult;

namespace {

// An empty string marks a refused key, which lets the constructor succeed; the refusal surfaces in
// Load, where joining the key to the source throws again with the reason.
std::string StoredPathOf(const std::filesystem::path& dataFolder, const std::string& fileKey) {
  try {
    return ::Scripts::FileLoaders::JoinFileKey(dataFolder, fileKey).string();
  } catch (const std::invalid_argument&) {
    return {};
  }
}

// Numbers are compared only in the two categories that carry errno values here, since another
// category may use the same number for something else.
bool HasErrno(const std::system_error& error, std::initializer_list<int> values) {
  const auto& category = error.code().category();
  if (category != std::generic_category() && category != std::system_category()) return false;
  for (int value : values)
    if (error.code().value() == value) return true;
  return false;
}

LoadResult Logged(std::exception_ptr error, LoadResult result) {
  engine::Log::Exception(error, "FileLoader");
  return result;
}

// With the error text "timed out" and code 0 this gives "timed out (response code 0)"; without a
// text, only "response code 0".
std::string ReasonOfStatus(const ::Assets::Scripts::FileLoaders::LoadStatus& status) {
  const std::string code = "response code " + std::to_string(status.ResponseCode);
  if (!status.Error || status.Error->empty()) return code;
  return *status.Error + " (" + code + ")";
}

std::string ReasonOfError(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& known) {
    return known.what();
  } catch (...) {
    return "an error that is not a std::exception";
  }
}

}  // namespace

FileLoader::FileLoader(std::string fileKey, std::optional<engine::FileDigest> expectedDigest)
    : FileLoader(std::move(fileKey), std::move(expectedDigest), engine::Engine::Current().paths(),
                 engine::Engine::Current().offThreadWork(),
                 engine::Engine::Current().FindService<::Scripts::FileLoaders::InstalledAddons>()) {}

// The stored path is built from the member `_fileKey`, not from the parameter, which has been
// moved from by then; this relies on `_fileKey` being declared before `_pathToFile`.
FileLoader::FileLoader(std::string fileKey, std::optional<engine::FileDigest> expectedDigest,
                       const engine::ApplicationPaths& paths, engine::OffThreadWork& offThreadWork,
                       ::Scripts::FileLoaders::InstalledAddons* installed, engine::FreeSpaceMeasure freeSpace)
    : _fileKey(std::move(fileKey)),
      _expectedDigest(std::move(expectedDigest)),
      _packagedAssetsRoot(paths.streamingAssetsPath),
      _pathToFile(StoredPathOf(paths.persistentDataPath, _fileKey)),
      _rawLoader(std::make_unique<::Scripts::FileLoaders::FromStreamingAssets::TesselWebRequestRawLoader>(
          offThreadWork, std::move(freeSpace))),
      _installed(installed) {
  // The callback holds a bare `this`, so the loader must stay at its address while the raw loader
  // can report progress.
  _rawLoader->SubscribeOnProgressUpdate([this](float progress) { _onProgressUpdate.Invoke(progress); });
}

FileLoader::~FileLoader() = default;

// Looks at the path alone, not at the record, so it can be true for a file that Load would still
// replace.
bool FileLoader::IsLoaded() const { return !_pathToFile.empty() && ::Scripts::FileLoaders::IsStoredFile(_pathToFile); }

bool FileLoader::IsStoredAsItShouldBe(bool& replace) {
  using ::Scripts::FileLoaders::StoredState;
  if (_installed == nullptr) return IsLoaded();
  const auto check = _installed->Check(_fileKey, _expectedDigest);
  if (check.state == StoredState::Damaged)
    engine::Log::Info("FileLoader: replacing the stored '{}': {}", engine::Printable(_fileKey), check.why);
  // A damaged file, or a stored one with an update, gives stored = false and replace = true; a
  // missing one gives false for both, so the copy runs without overwriting.
  const bool stored = check.state == StoredState::Stored && !_installed->HasUpdate(_fileKey, _expectedDigest);
  replace = check.state != StoredState::NotStored && !stored;
  return stored;
}

engine::Task<LoadResult> FileLoader::Load(engine::CancellationToken token) {
  // Returns before any field changes, so the reason, cause and FoundStored of the last finished
  // load survive a second call.
  if (_rawLoader->IsLoading()) co_return LoadResult::InProgress;
  bool overwrite = _isOverwriteFile;
  // A forced overwrite skips the check and stays true; otherwise the check may turn `overwrite` on
  // for this load only, leaving the caller's setting alone.
  _foundStored = !overwrite && IsStoredAsItShouldBe(overwrite);
  if (_foundStored) {
    _failureReason.clear();
    _failureCause = LoadFailureCause::Unknown;
    co_return LoadResult::Success;
  }
  const LoadResult result = co_await LoadWithTryCatch(token, overwrite);
  // Recorded only after a Success, so a failed or cancelled copy adds no entry; without an
  // expected digest a default-constructed one is passed.
  if (result == LoadResult::Success && _installed != nullptr)
    _installed->RecordStore(_fileKey, _expectedDigest.value_or(engine::FileDigest{}));
  co_return result;
}

engine::Task<LoadResult> FileLoader::LoadWithTryCatch(engine::CancellationToken token, bool overwrite) {
  if (_rawLoader->IsLoading()) co_return LoadResult::InProgress;
  std::exception_ptr error;
  try {
    // Joined inside the try, so that a refused key becomes InternalError through the
    // std::invalid_argument it throws instead of escaping the task.
    const std::string source = ::Scripts::FileLoaders::JoinFileKeyLocation(_packagedAssetsRoot, _fileKey);
    if (_pathToFile.empty())
      throw std::invalid_argument("The file key '" + engine::Printable(_fileKey) + "' has no stored path");
    const auto status = co_await _rawLoader->Load(source, _pathToFile, overwrite, token, _expectedDigest);
    // A transfer can fail without throwing, and then the status alone supplies the result, the
    // reason and the cause.
    const LoadResult result = status.GetLoadResult();
    const bool failed = result != LoadResult::Success;
    _failureReason = failed ? ReasonOfStatus(status) : std::string();
    _failureCause = failed ? CauseOfFailedStatus(status) : LoadFailureCause::Unknown;
    co_return result;
  } catch (...) {
    error = std::current_exception();
  }
  _failureReason = ReasonOfError(error);
  _failureCause = CauseOfLoadError(error);
  co_return ClassifyLoadError(error);
}

LoadFailureCause CauseOfLoadError(std::exception_ptr error) {
  try {
    // EISDIR and EEXIST are told apart only here; ClassifyLoadError gives them InternalError, as
    // it does a malformed path. Errors of other kinds are swallowed and stay Unknown.
    std::rethrow_exception(error);
  } catch (const std::system_error& systemError) {
    // What the copier raises for a stored path that something other than a file has taken.
    if (HasErrno(systemError, {EISDIR, EEXIST})) return LoadFailureCause::SomethingInTheWay;
  } catch (...) {
  }
  return LoadFailureCause::Unknown;
}

LoadFailureCause CauseOfFailedStatus(const ::Assets::Scripts::FileLoaders::LoadStatus& status) {
  // The mismatch is recognised by its wording within the error text, so whatever builds that text
  // must keep this phrase in it.
  if (status.Error && status.Error->find(engine::detail::TransferErrorText::kNotTheExpectedFile) != std::string::npos)
    return LoadFailureCause::NotTheExpectedFile;
  return LoadFailureCause::Unknown;
}

// Handlers are tried from the top, so the specific types must stay above std::exception.
// Cancellation and a full disk return without logging; whatever no branch claims falls out of the
// try to the end, where it is logged, reported to analytics and becomes UnknownError.
LoadResult ClassifyLoadError(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const engine::OperationCanceledError&) {
    return LoadResult::Cancel;
  } catch (const engine::HttpRequestError&) {
    return Logged(error, LoadResult::ConnectionError);
  } catch (const engine::WebAccessError&) {
    return Logged(error, LoadResult::ConnectionError);
  } catch (const std::invalid_argument&) {
    return Logged(error, LoadResult::InternalError);
  } catch (const engine::AccessDeniedError&) {
    return Logged(error, LoadResult::NoAccess);
  } catch (const std::system_error& systemError) {
    if (HasErrno(systemError, {ENOENT, ENOTDIR})) return Logged(error, LoadResult::InternalError);
    // A malformed path, or one that something other than a file has taken.
    if (HasErrno(systemError, {EINVAL, ENAMETOOLONG, EISDIR, EEXIST})) return Logged(error, LoadResult::InternalError);
    if (HasErrno(systemError, {EACCES, EPERM, EROFS})) return Logged(error, LoadResult::NoAccess);
    // A full disk is known by its message. The test is repeated under std::exception because an
    // error caught here never reaches a later handler of the same try.
    if (std::string_view(systemError.what()).find("Disk full.") != std::string_view::npos)
      return LoadResult::DiskIsFull;
  } catch (const std::exception& other) {
    if (std::string_view(other.what()).find("Disk full.") != std::string_view::npos) return LoadResult::DiskIsFull;
  } catch (...) {
  }
  engine::Log::Exception(error, "FileLoader");
  platform::Analytics::Running().ReportUnhandledException(error);
  return LoadResult::UnknownError;
}

}  // namespace Assets::Assets::Scripts::Core::FileLoaders

/*
 * Keeps typed settings in a JSON object in memory and mirrors it to one file. The constructor
 * loads and checks the file, and moves one it cannot use aside. Each accepted change then rewrites
 * the whole file through a temporary one, under the same mutex that guards the values. Setters
 * refuse what could not be written or read back, and getters give the fallback when the key is
 * absent or holds another kind.
 */
#include "engine/app/Preferences.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

#include "engine/diagnostics/Log.h"

namespace engine {

namespace {

using nlohmann::json;

// Each entry is stored as {"type": "<kind>", "value": <value>} so a value keeps its type across saves.
constexpr const char* kIntType = "int";
constexpr const char* kFloatType = "float";
constexpr const char* kStringType = "string";

std::string ErrnoText(int error) {
    return std::strerror(error);
}

// Closes a POSIX descriptor on every path out of a function.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return fd_; }
    bool IsOpen() const { return fd_ >= 0; }

    // Closing reports write-back errors that would otherwise go unnoticed.
    int Close() {
        const int result = ::close(fd_);
        // Cleared whatever the result, so the destructor does not close the same number again,
        // which might by then belong to another file.
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int fd_;
};

// Missing is kept apart from Failed because a first run has no file: Load then starts empty
// without logging or moving anything.
enum class ReadOutcome { Read, Missing, Failed };

// Appends to `contents`, which may hold a partial text after Failed; `problem` is set only for
// Failed.
ReadOutcome ReadWholeFile(const std::filesystem::path& file, std::string& contents, std::string& problem) {
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.IsOpen()) {
        if (errno == ENOENT) {
            return ReadOutcome::Missing;
        }
        problem = "cannot open it: " + ErrnoText(errno);
        return ReadOutcome::Failed;
    }
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(fd.Get(), buffer, sizeof buffer);
        if (count == 0) {
            return ReadOutcome::Read;
        }
        if (count < 0) {
            // A signal interrupted the read before any data came, so it is simply tried again.
            if (errno == EINTR) {
                continue;
            }
            problem = "cannot read it: " + ErrnoText(errno);
            return ReadOutcome::Failed;
        }
        contents.append(buffer, static_cast<std::size_t>(count));
    }
}

// Returns what is wrong with a parsed file, or an empty string when every entry is well-formed.
std::string FindStructureProblem(const json& root) {
    if (!root.is_object()) {
        return "the top level is not an object";
    }
    // One bad entry condemns the whole file, so what Load accepts needs no further checks in the
    // getters.
    for (const auto& [key, entry] : root.items()) {
        if (!entry.is_object() || !entry.contains("type") || !entry.contains("value") || !entry.at("type").is_string()) {
            return "entry '" + key + "' lacks a type or a value";
        }
        const json* value = &entry.at("value");
        const auto& kind = entry.at("type").get_ref<const std::string&>();
        bool fits = false;
        if (kind == kIntType) {
            // The parser stores non-negative numbers as unsigned and is_number_integer() is true
            // for both, so each sign gets its own comparison. With a 32-bit int, -5 passes the
            // first, 7 the second, and 3000000000 fails both because it exceeds 2147483647.
            fits = (value->is_number_integer() && !value->is_number_unsigned() &&
                    value->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                    value->get<std::int64_t>() <= std::numeric_limits<int>::max()) ||
                   (value->is_number_unsigned() &&
                    value->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()));
        } else if (kind == kFloatType) {
            // Whole numbers count too. The range check keeps GetFloat's narrowing within bounds:
            // 1e39 is a finite double but lies above the largest float, about 3.4e38.
            fits = value->is_number() && std::isfinite(value->get<double>()) &&
                   std::abs(value->get<double>()) <= std::numeric_limits<float>::max();
        } else if (kind == kStringType) {
            fits = value->is_string();
        } else {
            return "entry '" + key + "' has the unknown type '" + kind + "'";
        }
        if (!fits) {
            return "entry '" + key + "' does not hold a valid " + kind;
        }
    }
    return {};
}

// The JSON writer rejects invalid UTF-8; refusing such text up front keeps every later save possible.
bool IsStorableText(std::string_view text) {
    try {
        static_cast<void>(json(text).dump());
        return true;
    } catch (const json::exception&) {
        return false;
    }
}

std::string RandomSuffix() {
    std::random_device device;
    // Two 32-bit draws make 64 bits, printed as 16 digits with leading zeros, so 255 becomes
    // 00000000000000ff.
    const std::uint64_t bits = (static_cast<std::uint64_t>(device()) << 32) | device();
    return fmt::format("{:016x}", bits);
}

// write() may take less than it was given: if 4 of 10 bytes go out, the loop goes on with the
// other 6. On false, errno still tells the caller why.
bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Replaces `file` with `contents` so that a crash at any moment leaves either the old or the new file.
bool ReplaceFileDurably(const std::filesystem::path& file, std::string_view contents) {
    const auto fail = [&](std::string_view step, int error) {
        Log::Error("Preferences: cannot save '{}': {}: {}", file.string(), step, ErrnoText(error));
        return false;
    };

    // The temporary file must sit in the target's own folder, because rename() replaces a file
    // atomically only within one file system. A bare file name has no parent, hence ".".
    const std::filesystem::path directory = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    std::error_code directoryError;
    std::filesystem::create_directories(directory, directoryError);
    if (directoryError) {
        return fail("cannot create its folder", directoryError.value());
    }

    std::filesystem::path temporary;
    int descriptor = -1;
    int openError = 0;
    // A name collision is only possible with another writer; a fresh name resolves it.
    for (int attempt = 0; attempt < 8; ++attempt) {
        temporary = directory / (file.filename().string() + "." + RandomSuffix() + ".tmp");
        // O_EXCL makes the open fail with EEXIST instead of reusing a file that is already there.
        descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        openError = errno;
        // Only a name collision is worth another attempt; other errors would come back under a new
        // name too.
        if (descriptor >= 0 || openError != EEXIST) {
            break;
        }
    }
    if (descriptor < 0) {
        return fail("cannot create a temporary file", openError);
    }
    FileDescriptor fd(descriptor);

    // The error code is passed by value before unlink() runs, so a failing unlink() cannot replace
    // the errno being reported.
    const auto failAndRemove = [&](std::string_view step, int error) {
        ::unlink(temporary.c_str());
        return fail(step, error);
    };
    if (!WriteAll(fd.Get(), contents)) {
        return failAndRemove("cannot write the temporary file", errno);
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the real name
    // on a file with missing contents.
    if (::fsync(fd.Get()) != 0) {
        return failAndRemove("cannot flush the temporary file", errno);
    }
    if (const int closeError = fd.Close(); closeError != 0) {
        return failAndRemove("cannot close the temporary file", closeError);
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        return failAndRemove("cannot replace the file", errno);
    }

    // The rename itself only becomes durable once the folder's entry list reaches the disk.
    FileDescriptor folder(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // From here the new file is already in place and the temporary name is gone, so a failure is
    // reported without removing anything.
    if (!folder.IsOpen()) {
        return fail("saved, but cannot open its folder to flush it", errno);
    }
    if (::fsync(folder.Get()) != 0) {
        return fail("saved, but cannot flush its folder", errno);
    }
    return true;
}

}  // namespace

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {
    Load();
}

// Puts the parsed file into `values_` only once it has passed the structure check. It takes no
// lock, as it runs inside the constructor, before another thread can hold the object.
void Preferences::Load() {
    std::string contents;
    std::string problem;
    switch (ReadWholeFile(file_, contents, problem)) {
        case ReadOutcome::Missing: return;
        case ReadOutcome::Failed: break;
        case ReadOutcome::Read:
            try {
                // Malformed text throws, and so does an empty file, which is not valid JSON.
                json parsed = json::parse(contents);
                problem = FindStructureProblem(parsed);
                if (problem.empty()) {
                    values_ = std::move(parsed);
                    return;
                }
            } catch (const json::exception& error) {
                problem = error.what();
            }
            break;
    }

    // Moved aside because the next save would replace it. The suffix is added to the full name, so
    // "a.json" becomes "a.json.broken", and an earlier copy of that name is overwritten.
    std::filesystem::path brokenCopy = file_;
    brokenCopy += ".broken";
    if (::rename(file_.c_str(), brokenCopy.c_str()) == 0) {
        Log::Error("Preferences: cannot load '{}' ({}); starting empty, the unreadable file was kept as '{}'",
                   file_.string(), problem, brokenCopy.string());
    } else {
        Log::Error("Preferences: cannot load '{}' ({}); starting empty, and it could not be moved aside to '{}': {}",
                   file_.string(), problem, brokenCopy.string(), ErrnoText(errno));
    }
}

// Replaces an earlier entry even of another kind. Changing and saving under one lock keeps another
// thread's change from slipping in between.
void Preferences::Store(std::string_view key, const char* type, json value) {
    std::lock_guard lock(mutex_);
    values_[std::string(key)] = json{{"type", type}, {"value", std::move(value)}};
    SaveLocked();
}

// The caller must hold `mutex_` and finish with the pointer before releasing it, since it points
// into `values_`. A kind mismatch counts as absent: GetInt on a stored float gives the fallback.
const json* Preferences::Find(std::string_view key, const char* type) const {
    const auto entry = values_.find(key);
    if (entry == values_.end() || entry->at("type") != type) {
        return nullptr;
    }
    return &entry->at("value");
}

void Preferences::SetInt(std::string_view key, int value) {
    if (!IsStorableText(key)) {
        Log::Error("Preferences: refused a key that is not valid UTF-8");
        return;
    }
    Store(key, kIntType, value);
}

void Preferences::SetFloat(std::string_view key, float value) {
    if (!IsStorableText(key)) {
        Log::Error("Preferences: refused a key that is not valid UTF-8");
        return;
    }
    // JSON has no NaN or infinity; the writer would put null, and the next load would then reject
    // the whole file.
    if (!std::isfinite(value)) {
        Log::Error("Preferences: refused to store the non-finite value {} for '{}'", value, key);
        return;
    }
    // Widening to double is exact, so the cast in GetFloat gives back the same float.
    Store(key, kFloatType, static_cast<double>(value));
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    if (!IsStorableText(key)) {
        Log::Error("Preferences: refused a key that is not valid UTF-8");
        return;
    }
    // A bad value would make dump() throw on this save and on later ones while it stayed in the
    // object.
    if (!IsStorableText(value)) {
        Log::Error("Preferences: refused a value for '{}' that is not valid UTF-8", key);
        return;
    }
    Store(key, kStringType, value);
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    std::lock_guard lock(mutex_);
    const json* value = Find(key, kIntType);
    return value != nullptr ? value->get<int>() : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    std::lock_guard lock(mutex_);
    const json* value = Find(key, kFloatType);
    return value != nullptr ? static_cast<float>(value->get<double>()) : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    std::lock_guard lock(mutex_);
    const json* value = Find(key, kStringType);
    return value != nullptr ? value->get<std::string>() : std::string(fallback);
}

bool Preferences::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    // True for an entry of whatever kind, so GetInt may still return its fallback for a key that
    // exists.
    return values_.contains(key);
}

void Preferences::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    // An absent key is no error; the file is written all the same.
    values_.erase(std::string(key));
    SaveLocked();
}

void Preferences::DeleteAll() {
    std::lock_guard lock(mutex_);
    // An explicit empty object, because a default json is null and would be saved as "null", which
    // the load check refuses.
    values_ = json::object();
    SaveLocked();
}

bool Preferences::Save() const {
    std::lock_guard lock(mutex_);
    return SaveLocked();
}

// The caller must hold `mutex_`, which is why the public Save() locks and the changing methods
// call this directly.
bool Preferences::SaveLocked() const {
    return ReplaceFileDurably(file_, values_.dump(2) + "\n");
}

}  // namespace engine

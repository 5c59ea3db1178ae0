#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Replaces `file` with `contents` so that a crash at any moment leaves either the old or the new file: a
// temporary file beside it is written, flushed and renamed over it, then the folder is flushed. Creates the
// folder when missing. Answers what failed ("cannot write the temporary file: No space left on device"), or
// nothing once the new file is in place for good; a failure before the rename leaves the old file as it was.
// The temporary file is locked while it exists, so a sweep of abandoned ones (AbandonedTempFiles.h) passes
// it over.
std::optional<std::string> ReplaceFileDurably(const std::filesystem::path& file, std::string_view contents);

// Whether `name` has the form of ReplaceFileDurably's temporary files: "<file name>.<16 hex digits>.tmp".
bool IsDurableReplaceTempName(std::string_view name);

}  // namespace engine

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
std::optional<std::string> ReplaceFileDurably(const std::filesystem::path& file, std::string_view contents);

// Whether `name` has the form of the temporary file ReplaceFileDurably writes: "<file's name>.<16 hex>.tmp".
bool IsDurableReplaceTempName(std::string_view name);

}  // namespace engine

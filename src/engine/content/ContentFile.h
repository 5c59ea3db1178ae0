#pragma once

#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// Far above anything an editor makes, and low enough that a broken or hostile file fails at once, with its
// place, instead of exhausting memory or the stack.
inline constexpr std::size_t kContentFileLimit = 4 * 1024 * 1024;
inline constexpr int kContentNestingLimit = 128;  // arrays and objects inside one another

// `text`, the content of the file shown as `shownAs`, as JSON. Malformed JSON fails with its line and
// column; a number too large for a double, a key given twice in one object and nesting deeper than the limit
// with their JSON-pointer place; each as a ContentError.
nlohmann::json ParseContentJson(std::string_view text, const std::string& shownAs);

// Reads and parses a content file: a regular file of at most kContentFileLimit bytes (no FIFO or device is
// waited on or read without end). Every problem is a ContentError naming the file as `shownAs`.
nlohmann::json ReadContentJson(const std::filesystem::path& file, const std::string& shownAs);

}  // namespace engine

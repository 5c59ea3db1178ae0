#pragma once

#include <filesystem>
#include <string>

// For tests that run the program itself through the shell.

// `text` as one shell word: in single quotes, each quote in it closed, escaped and reopened.
std::string ShellQuoted(const std::string& text);

// A whole file's bytes; empty when it cannot be read.
std::string ReadFileText(const std::filesystem::path& file);

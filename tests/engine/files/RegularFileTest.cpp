/*
 * Checks that reading a whole file and opening one for appending accept regular files and refuse
 * folders, FIFOs and devices with a matching reason, without blocking on them. Each row prepares
 * one path in a scratch folder, then the test either reads it with a size limit or opens it for
 * appending. Success and refusal share one test body, which compares the outcome with the row's
 * expected reason and text.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "engine/files/RegularFile.h"
#include "support/TestFiles.h"

namespace engine {
namespace {

using Reason = FileAccessError::Reason;

// One file the program reads whole or appends to, as a hostile or careless user might leave it.
struct FileRow {
  const char* name;
  // Makes the file; what it answers is held open while the row runs.
  std::function<FileDescriptor(const std::filesystem::path& file)> prepare;
  // Chooses between OpenRegularFile with append flags and ReadWholeFile with kLimit.
  bool forAppending;
  std::optional<Reason> refused;  // none: it is used
  std::string said;               // the contents read, or a part of the refusal's message
};

void PrintTo(const FileRow& row, std::ostream* stream) { *stream << row.name; }

// The limit is inclusive: 16 bytes are read, 17 are refused as TooLarge.
constexpr std::size_t kLimit = 16;

// The empty descriptor it returns means that nothing has to stay open for this row.
FileDescriptor Written(const std::filesystem::path& file, const std::string& contents) {
  test::WriteFile(file, contents);
  return {};
}

FileDescriptor Folder(const std::filesystem::path& file) {
  std::filesystem::create_directory(file);
  return {};
}

FileDescriptor Fifo(const std::filesystem::path& file) {
  EXPECT_EQ(::mkfifo(file.c_str(), 0644), 0);
  return {};
}

// A FIFO that has a reader takes a writer at once: the refusal must come from what it is.
FileDescriptor FifoWithAReader(const std::filesystem::path& file) {
  Fifo(file);
  // Without O_NONBLOCK, opening a FIFO for reading would wait for a writer and hang the test. The
  // descriptor is returned so that the reader still exists when the append is tried.
  return FileDescriptor(::open(file.c_str(), O_RDONLY | O_NONBLOCK));
}

class RegularFileTable : public ::testing::TestWithParam<FileRow> {};

TEST_P(RegularFileTable, OnlyARegularFileWithinTheLimitIsUsedAndNothingWaitsOnIt) {
  const FileRow& row = GetParam();
  test::ScratchDirectory folder;
  const auto file = folder / "file";
  // A row with no prepare function leaves the path missing. The descriptor is declared after the
  // folder, so it is closed before the folder object is destroyed.
  const FileDescriptor held = row.prepare ? row.prepare(file) : FileDescriptor();
  try {
    std::string used = "(opened)";
    if (row.forAppending) {
      EXPECT_TRUE(OpenRegularFile(file, O_WRONLY | O_APPEND | O_CREAT).IsOpen());
    } else {
      used = ReadWholeFile(file, kLimit);
    }
    // Reached when the file was accepted, so a row that expected a refusal fails here and shows
    // what was read.
    EXPECT_FALSE(row.refused.has_value()) << "used: " << used;
    EXPECT_EQ(used, row.said);
  } catch (const FileAccessError& error) {
    // Stops the test before the next line dereferences an empty optional when the refusal was not
    // expected.
    ASSERT_TRUE(row.refused.has_value()) << error.what();
    EXPECT_EQ(error.reason(), *row.refused);
    EXPECT_NE(std::string(error.what()).find(row.said), std::string::npos) << error.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RegularFileTable,
    ::testing::Values(
        FileRow{"Read", [](const auto& file) { return Written(file, "{}"); }, false, std::nullopt, "{}"},
        FileRow{"ReadAtTheLimit", [](const auto& file) { return Written(file, std::string(kLimit, 'x')); }, false,
                std::nullopt, std::string(kLimit, 'x')},
        FileRow{"ReadPastTheLimit", [](const auto& file) { return Written(file, std::string(kLimit + 1, 'x')); }, false,
                Reason::TooLarge, "is larger than the limit of 16 bytes"},
        FileRow{"ReadMissing", nullptr, false, Reason::Missing, "cannot be opened: No such file or directory"},
        FileRow{"ReadFolder", Folder, false, Reason::NotARegularFile, "is a folder, not a regular file"},
        FileRow{"ReadFifo", Fifo, false, Reason::NotARegularFile, "is a FIFO, not a regular file"},
        FileRow{"ReadLinkToEndlessDevice",
                [](const auto& file) {
                  // Reading /dev/zero has no end, so the refusal must come from the kind of file.
                  // The expected message names a character device, which means the link's target
                  // is judged and not the link.
                  std::filesystem::create_symlink("/dev/zero", file);
                  return FileDescriptor();
                },
                false, Reason::NotARegularFile, "is a character device"},
        FileRow{"AppendCreates", nullptr, true, std::nullopt, "(opened)"},
        FileRow{"AppendToFifoWithoutAReader", Fifo, true, Reason::NotARegularFile, "is a FIFO"},
        FileRow{"AppendToFifoWithAReader", FifoWithAReader, true, Reason::NotARegularFile, "is a FIFO"},
        FileRow{"AppendToFolder", Folder, true, Reason::NotARegularFile, "is a folder"}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace engine

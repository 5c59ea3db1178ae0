#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// SHA-256 of bytes fed in pieces (OpenSSL's libcrypto does the hashing), so a copy can hash what it writes
// as it goes instead of reading the file again.
class Sha256 {
 public:
  Sha256();
  ~Sha256();
  Sha256(Sha256&&) noexcept;
  Sha256& operator=(Sha256&&) noexcept;

  void Update(const void* bytes, std::size_t count);
  void Update(std::string_view bytes) { Update(bytes.data(), bytes.size()); }
  // The digest of everything fed since the start as 64 lowercase hexadecimal digits; the hash then starts
  // again, empty.
  std::string FinishHex();

 private:
  struct State;
  std::unique_ptr<State> _state;
};

// A file's size and content digest: what a stored file is checked against.
struct FileDigest {
  std::uint64_t size = 0;
  // 64 lowercase hexadecimal digits.
  std::string sha256;

  friend bool operator==(const FileDigest&, const FileDigest&) = default;
};

// Whether `text` is a digest as FinishHex writes it.
bool IsSha256Hex(std::string_view text);

// Reads a regular file to its end and digests it. Throws FileAccessError (engine/files/RegularFile.h).
FileDigest DigestOfFile(const std::filesystem::path& file);

}  // namespace engine

/*
 * Wraps a libcrypto digest context so that bytes fed in pieces come out as lowercase hex, and
 * digests a whole file with it through a 1 MiB buffer. The constructor starts the context and
 * FinishHex starts it again, so Update may directly follow either. A libcrypto failure becomes
 * std::runtime_error, a failed read FileAccessError.
 */
#include "engine/files/Sha256.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "engine/files/RegularFile.h"

namespace engine {

struct Sha256::State {
  struct ContextDeleter {
    void operator()(EVP_MD_CTX* finished) const { EVP_MD_CTX_free(finished); }
  };
  std::unique_ptr<EVP_MD_CTX, ContextDeleter> context{EVP_MD_CTX_new()};

  // Reinitialises the one context instead of allocating another; a context that could not be
  // allocated is caught here too, before anything is fed.
  void Start() {
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1)
      throw std::runtime_error("SHA-256 is not available from libcrypto");
  }
};

Sha256::Sha256() : _state(std::make_unique<State>()) { _state->Start(); }
Sha256::~Sha256() = default;
// Moving leaves the source without a state, so assign to it before feeding or finishing it again.
Sha256::Sha256(Sha256&&) noexcept = default;
Sha256& Sha256::operator=(Sha256&&) noexcept = default;

void Sha256::Update(const void* bytes, std::size_t count) {
  if (count != 0 && EVP_DigestUpdate(_state->context.get(), bytes, count) != 1)
    throw std::runtime_error("SHA-256 update failed");
}

std::string Sha256::FinishHex() {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(_state->context.get(), digest, &length) != 1)
    throw std::runtime_error("SHA-256 finish failed");
  _state->Start();
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    // High half first, so byte 0xa7 becomes "a7" and 32 bytes become the 64 digits IsSha256Hex
    // accepts.
    hex.push_back(kDigits[digest[i] >> 4]);
    hex.push_back(kDigits[digest[i] & 0x0f]);
  }
  return hex;
}

bool IsSha256Hex(std::string_view text) {
  return text.size() == 64 &&
         std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

FileDigest DigestOfFile(const std::filesystem::path& file) {
  const FileDescriptor descriptor = OpenRegularFile(file, O_RDONLY);
  Sha256 hash;
  FileDigest digest;
  std::vector<char> buffer(1 << 20);
  for (;;) {
    const ssize_t count = ::read(descriptor.Get(), buffer.data(), buffer.size());
    if (count == 0) break;
    if (count < 0) {
      // A signal came before any byte was read, so repeating the read loses nothing.
      if (errno == EINTR) continue;
      throw FileAccessError(FileAccessError::Reason::Failed, std::string("cannot be read: ") + std::strerror(errno));
    }
    hash.Update(buffer.data(), static_cast<std::size_t>(count));
    // Counts the bytes really hashed, so size and digest agree even if the file grows meanwhile.
    digest.size += static_cast<std::uint64_t>(count);
  }
  digest.sha256 = hash.FinishHex();
  return digest;
}

}  // namespace engine

#pragma once

#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {

// A transfer could not be run at all: the worker could not be started, the transfer library failed.
class WebAccessError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The HTTP client refused a request before sending it, e.g. for an address it cannot parse.
class HttpRequestError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reading or storing a local file was refused for lack of access rights (EACCES, EPERM, EROFS).
class AccessDeniedError : public std::system_error {
 public:
  AccessDeniedError(int errnoValue, const std::string& what);
};

// The error of errno's kind for a failed operation on a local file, so callers can tell the cases apart by
// type and code: no space (ENOSPC, EDQUOT, EFBIG) is a std::system_error whose message starts with "Disk full.",
// refused access an AccessDeniedError, anything else a std::system_error with the errno as its code.
std::exception_ptr MakeStorageError(int errnoValue, std::string_view operation, const std::filesystem::path& path);
[[noreturn]] void ThrowStorageError(int errnoValue, std::string_view operation, const std::filesystem::path& path);

}  // namespace engine

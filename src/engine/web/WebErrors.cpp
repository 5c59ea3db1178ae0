/*
 * Maps the errno value of a failed local file operation to a typed exception, built as an
 * exception_ptr so it can be kept and raised later, with a throwing variant over the same mapping.
 */
#include "engine/web/WebErrors.h"

#include <cerrno>

namespace engine {

AccessDeniedError::AccessDeniedError(int errnoValue, const std::string& what)
    : std::system_error(errnoValue, std::generic_category(), what) {}

std::exception_ptr MakeStorageError(int errnoValue, std::string_view operation, const std::filesystem::path& path) {
  // With ENOSPC, the operation "write" and the path "/a/b" give "Disk full. write /a/b", to which
  // std::system_error appends the errno's own text.
  const std::string what = std::string(operation) + " " + path.string();
  switch (errnoValue) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:  // over the file-size limit, which is the disk's size as far as this process goes
      return std::make_exception_ptr(std::system_error(errnoValue, std::generic_category(), "Disk full. " + what));
    case EACCES:
    case EPERM:
    case EROFS:
      return std::make_exception_ptr(AccessDeniedError(errnoValue, what));
    default:
      return std::make_exception_ptr(std::system_error(errnoValue, std::generic_category(), what));
  }
}

void ThrowStorageError(int errnoValue, std::string_view operation, const std::filesystem::path& path) {
  std::rethrow_exception(MakeStorageError(errnoValue, operation, path));
}

}  // namespace engine

#pragma once

namespace engine::detail {

// The fixed error texts a transfer reports; the loaders classify failures by them.
namespace TransferErrorText {
inline constexpr const char* kCannotResolve = "Cannot resolve destination host";
inline constexpr const char* kCannotConnect = "Cannot connect to destination host";
inline constexpr const char* kReceiveFailed = "Failed to receive data";
inline constexpr const char* kNoData = "Received no data in response";
inline constexpr const char* kCertificate = "SSL CA certificate error";
inline constexpr const char* kSsl = "Unable to complete SSL connection";
inline constexpr const char* kTimeout = "Request timeout";
inline constexpr const char* kAborted = "Request aborted";
// Follows the receive phrase and the location when a whole body is not the file its handler expected.
inline constexpr const char* kNotTheExpectedFile = "is not the expected file";
}  // namespace TransferErrorText

}  // namespace engine::detail

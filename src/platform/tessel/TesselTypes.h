#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::tessel {

enum class InitializationError { Unknown, InternalError, InvalidArgument, AdBlockerDetected };
enum class LoadError { Unknown, InitializeFailed, Internal, InvalidArgument, NoFill, Timeout };
enum class ShowError {
  NotInitialized,
  NotReady,
  VideoPlayerError,
  InvalidArgument,
  NoConnection,
  AlreadyShowing,
  InternalError,
  Timeout
};
// How a full-screen show ended: watched to its end, or closed by the user before that.
enum class CompletionState { Completed, Skipped };
enum class BannerPosition { TopLeft, TopCenter, TopRight, BottomLeft, BottomCenter, BottomRight, Center };

// Names as the SDK writes them in its messages.
std::string_view ToString(InitializationError error);
std::string_view ToString(LoadError error);
std::string_view ToString(ShowError error);

// The inverse of ToString, for the settings file; std::nullopt for an unknown name.
std::optional<InitializationError> InitializationErrorNamed(std::string_view name);
std::optional<LoadError> LoadErrorNamed(std::string_view name);
std::optional<ShowError> ShowErrorNamed(std::string_view name);

}  // namespace platform::tessel

#pragma once

#include "platform/java/ContentOpenerSettings.h"
#include "platform/java/JavaClassRegistry.h"

namespace platform::java {

// The content-opener plug-in's class, and its static method that opens a file with the application that
// handles it: OpenContent(android.content.Context activity, java.lang.String path).
inline constexpr const char* kContentOpenerClass = "com.brambleworks.pell.tesselplugin.ContentOpener";
inline constexpr const char* kOpenContentMethod = "OpenContent";

// Defines the plug-in's class for the desktop: OpenContent hands the file, by its absolute path (so a path
// that starts with "-" is never read as an option), to the opener program of `settings` as its last argument
// and waits for its exit status. It throws android.content.ActivityNotFoundException when there is no such
// program or it exits with a status that says no application handles the file, and
// java.lang.RuntimeException for any other failure. An opener still running after the longest wait has
// handed the file to an application that runs in its foreground, and the call returns.
void DefineContentOpener(JavaClassRegistry& classes, ContentOpenerSettings settings);

}  // namespace platform::java

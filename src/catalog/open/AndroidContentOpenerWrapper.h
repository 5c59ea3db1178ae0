#pragma once

#include <string>

#include "engine/async/Task.h"
#include "platform/java/JavaBridge.h"
#include "platform/java/JavaObject.h"

namespace TesselAndroidNativeFileOpener {

// The thin bridge to the content-opener plug-in: its Java class and the host activity it takes are looked up
// on first use and kept, so later opens cost one call. A lookup that fails leaves its handle empty, to be
// tried again on the next open. Main thread; the plug-in's call itself runs on a thread of its own, since the
// desktop's plug-in waits for its opener program, and the frames go on meanwhile. Its handles are the
// process's, so its entry points are static and reach the running engine's Java bridge; an engine without
// one raises engine::NotSupportedError.
class AndroidContentOpenerWrapper {
 public:
  static constexpr const char* kPluginClass = "com.brambleworks.pell.tesselplugin.ContentOpener";

  AndroidContentOpenerWrapper() = default;

  // Hands the file to the plug-in and ends, on the main thread, once the plug-in has returned; a Java failure
  // is raised as a platform::java::JavaBridgeError. The lookups happen before the first suspension.
  static engine::Task<> OpenContent(std::string filePath);

  // The plug-in's class.
  static const platform::java::JavaClassHandle& AJC();
  // The running activity, read from the engine's player class, whose handle is released again.
  static const platform::java::JavaObject& Context();

 private:
  static inline platform::java::JavaClassHandle m_ajc;
  static inline platform::java::JavaObject m_context;
};

}  // namespace TesselAndroidNativeFileOpener

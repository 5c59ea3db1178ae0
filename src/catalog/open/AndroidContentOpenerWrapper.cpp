#include "catalog/open/AndroidContentOpenerWrapper.h"

#include "platform/java/PlayerActivity.h"

namespace TesselAndroidNativeFileOpener {

using platform::java::JavaBridge;

void AndroidContentOpenerWrapper::OpenContent(const std::string& filePath) {
  const auto& plugin = AJC();
  JavaBridge::Running().CallStaticVoid(plugin, "OpenContent", {Context(), filePath});
}

const platform::java::JavaClassHandle& AndroidContentOpenerWrapper::AJC() {
  if (!m_ajc) m_ajc = JavaBridge::Running().FindClass(kPluginClass);
  return m_ajc;
}

const platform::java::JavaObject& AndroidContentOpenerWrapper::Context() {
  if (!m_context) {
    JavaBridge& bridge = JavaBridge::Running();
    auto player = bridge.FindClass(platform::java::kPlayerActivityClass);
    try {
      m_context = bridge.GetStaticObjectField(player, platform::java::kCurrentActivityField);
    } catch (...) {
      bridge.Release(player);
      throw;
    }
    bridge.Release(player);
  }
  return m_context;
}

}  // namespace TesselAndroidNativeFileOpener

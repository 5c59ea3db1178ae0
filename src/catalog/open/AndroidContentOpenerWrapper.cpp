#include "catalog/open/AndroidContentOpenerWrapper.h"

#include "engine/app/Engine.h"
#include "loading/OffMainThread.h"
#include "platform/java/PlayerActivity.h"

namespace TesselAndroidNativeFileOpener {

using platform::java::JavaBridge;
using platform::java::JavaClassHandle;

namespace {

// Releases a class handle however the scope ends.
class ReleasedOnExit {
 public:
  ReleasedOnExit(JavaBridge& bridge, JavaClassHandle& handle) : _bridge(bridge), _handle(handle) {}
  ~ReleasedOnExit() { _bridge.Release(_handle); }
  ReleasedOnExit(const ReleasedOnExit&) = delete;
  ReleasedOnExit& operator=(const ReleasedOnExit&) = delete;

 private:
  JavaBridge& _bridge;
  JavaClassHandle& _handle;
};

}  // namespace

engine::Task<> AndroidContentOpenerWrapper::OpenContent(std::string filePath) {
  JavaBridge& bridge = JavaBridge::Running();
  const JavaClassHandle plugin = AJC();
  std::vector<platform::java::JavaValue> arguments{Context(), std::move(filePath)};
  engine::OffThreadWork& work = engine::Engine::Current().offThreadWork();
  const auto offThread = work.Begin();
  const auto call = [&] { bridge.CallStaticVoid(plugin, "OpenContent", arguments); };
  co_await Scripts::FileLoaders::RunOffMainThread<void>(work, call);
}

const JavaClassHandle& AndroidContentOpenerWrapper::AJC() {
  if (!m_ajc) m_ajc = JavaBridge::Running().FindClass(kPluginClass);
  return m_ajc;
}

const platform::java::JavaObject& AndroidContentOpenerWrapper::Context() {
  if (!m_context) {
    JavaBridge& bridge = JavaBridge::Running();
    auto player = bridge.FindClass(platform::java::kPlayerActivityClass);
    const ReleasedOnExit release(bridge, player);
    m_context = bridge.GetStaticObjectField(player, platform::java::kCurrentActivityField);
  }
  return m_context;
}

}  // namespace TesselAndroidNativeFileOpener

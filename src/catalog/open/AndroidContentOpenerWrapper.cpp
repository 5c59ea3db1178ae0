#include "catalog/open/AndroidContentOpenerWrapper.h"

#include "engine/core/NotSupportedError.h"
#include "engine/runtime/Engine.h"
#include "loading/OffMainThread.h"
#include "platform/java/PlayerActivity.h"

namespace TesselAndroidNativeFileOpener {

using platform::java::JavaBridge;
using platform::java::JavaClassHandle;

namespace {

// Releases a class handle however the scope ends.
class ReleasedOnExit {
 public:
  // Keeps references only, so the bridge and the handle must outlive this object.
  ReleasedOnExit(JavaBridge& bridge, JavaClassHandle& handle) : _bridge(bridge), _handle(handle) {}
  ~ReleasedOnExit() { _bridge.Release(_handle); }
  // A copy would release the same handle a second time.
  ReleasedOnExit(const ReleasedOnExit&) = delete;
  ReleasedOnExit& operator=(const ReleasedOnExit&) = delete;

 private:
  JavaBridge& _bridge;
  JavaClassHandle& _handle;
};

// The engine's Java bridge; an engine that runs without a Java side does not support the plug-in.
JavaBridge& BridgeOf(engine::Engine& running) {
  auto* bridge = running.FindService<JavaBridge>();
  if (bridge == nullptr) throw engine::NotSupportedError("There is no Java side on this platform");
  return *bridge;
}

}  // namespace

engine::Task<> AndroidContentOpenerWrapper::OpenContent(std::string filePath) {
  engine::Engine& running = engine::Engine::Current();
  JavaBridge& bridge = BridgeOf(running);
  const JavaClassHandle plugin = AJC();
  std::vector<platform::java::JavaValue> arguments{Context(), std::move(filePath)};
  engine::OffThreadWork& work = running.offThreadWork();
  const auto offThread = work.Begin();
  const auto call = [&] { bridge.CallStaticVoid(plugin, "OpenContent", arguments); };
  co_await Scripts::FileLoaders::RunOffMainThread<void>(work, call);
}

const JavaClassHandle& AndroidContentOpenerWrapper::AJC() {
  if (!m_ajc) m_ajc = BridgeOf(engine::Engine::Current()).FindClass(kPluginClass);
  return m_ajc;
}

const platform::java::JavaObject& AndroidContentOpenerWrapper::Context() {
  if (!m_context) {
    JavaBridge& bridge = BridgeOf(engine::Engine::Current());
    auto player = bridge.FindClass(platform::java::kPlayerActivityClass);
    const ReleasedOnExit release(bridge, player);
    m_context = bridge.GetStaticObjectField(player, platform::java::kCurrentActivityField);
  }
  return m_context;
}

}  // namespace TesselAndroidNativeFileOpener

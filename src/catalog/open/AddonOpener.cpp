/*
 * Checks that the file exists, awaits the Android opener and turns each outcome into an
 * AddonOpenResult. Cancellation is the exception: it passes on to the awaiting caller, and its
 * handler must stay ahead of the catch-all, which would report it as Unknown.
 */
#include "catalog/open/AddonOpener.h"

#include <exception>
#include <filesystem>
#include <string_view>

#include "catalog/open/AndroidContentOpenerWrapper.h"
#include "engine/async/CancellationToken.h"
#include "engine/core/NotSupportedError.h"
#include "engine/diagnostics/Log.h"
#include "platform/analytics/Analytics.h"
#include "platform/java/JavaBridgeError.h"

namespace Scripts::AddonData::AddonOpen {

namespace {

AddonOpenResult ReportUnknown(std::exception_ptr error) {
  engine::Log::Exception(error, "AddonOpener");
  platform::Analytics::Running().ReportUnhandledException(error);
  return AddonOpenResult::Unknown;
}

}  // namespace

// The path is taken by value so that the coroutine owns it while suspended.
engine::Task<AddonOpenResult> AddonOpener::OpenAddon(std::string pathToAddon) {
  try {
    if (!std::filesystem::exists(pathToAddon)) co_return AddonOpenResult::Deleted;
    co_await TesselAndroidNativeFileOpener::AndroidContentOpenerWrapper::OpenContent(pathToAddon);
    co_return AddonOpenResult::Success;
  } catch (const platform::java::JavaBridgeError& error) {
    // The bridge error is told apart by its text alone, so this depends on the message carrying
    // the Java exception's class name.
    if (std::string_view(error.what()).find("ActivityNotFoundException") != std::string_view::npos)
      co_return AddonOpenResult::NotInstalled;
    co_return ReportUnknown(std::current_exception());
  } catch (const engine::NotSupportedError&) {
    co_return AddonOpenResult::NotSuported;
  } catch (const engine::OperationCanceledError&) {
    // The engine is ending while the plug-in still works: no failure of the open.
    throw;
  } catch (...) {
    co_return ReportUnknown(std::current_exception());
  }
}

}  // namespace Scripts::AddonData::AddonOpen

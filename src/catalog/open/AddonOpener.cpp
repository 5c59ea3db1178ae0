/*
 * Checks that the file is there, hands its path to the Android plug-in, and turns whatever is
 * thrown on the way into a result, so callers need no try block for a failed open.
 */
#include "catalog/open/AddonOpener.h"

#include <exception>
#include <filesystem>
#include <string_view>

#include "catalog/open/AndroidContentOpenerWrapper.h"
#include "engine/core/NotSupportedError.h"
#include "engine/diagnostics/Log.h"
#include "platform/analytics/Analytics.h"
#include "platform/java/JavaBridgeError.h"

namespace Scripts::AddonData::AddonOpen {

namespace {

// Takes an exception_ptr so that the typed handler and the catch-all can share it, with the
// original exception kept for the log and analytics.
AddonOpenResult ReportUnknown(std::exception_ptr error) {
  engine::Log::Exception(error, "AddonOpener");
  platform::Analytics::Running().ReportUnhandledException(error);
  return AddonOpenResult::Unknown;
}

}  // namespace

AddonOpenResult AddonOpener::OpenAddon(const std::string& pathToAddon) {
  try {
    if (!std::filesystem::exists(pathToAddon)) return AddonOpenResult::Deleted;
    TesselAndroidNativeFileOpener::AndroidContentOpenerWrapper::OpenContent(pathToAddon);
    return AddonOpenResult::Success;
  } catch (const platform::java::JavaBridgeError& error) {
    // The bridge raises one C++ type for Java failures, so the Java exception is recognised by its
    // class name in the message.
    if (std::string_view(error.what()).find("ActivityNotFoundException") != std::string_view::npos)
      return AddonOpenResult::NotInstalled;
    return ReportUnknown(std::current_exception());
  } catch (const engine::NotSupportedError&) {
    return AddonOpenResult::NotSuported;
  } catch (...) {
    return ReportUnknown(std::current_exception());
  }
}

}  // namespace Scripts::AddonData::AddonOpen

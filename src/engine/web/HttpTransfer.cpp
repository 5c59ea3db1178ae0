/*
 * Passes a transfer on to the entry function looked up in the HTTP module and returns the outcome
 * which that function filled in.
 */
#include "engine/web/HttpTransfer.h"

#include "engine/modules/LibraryModule.h"
#include "engine/web/WebErrors.h"

namespace engine::detail {

TransferOutcome RunHttpTransfer(const std::string& url, FileBodyHandler& body, Seconds timeout,
                                TransferShared& shared) {
  HttpTransferEntry* transfer = nullptr;
  try {
    transfer = ModuleFunction<HttpTransferEntry>(kHttpModule, kHttpTransferEntry);
  } catch (const ModuleError& error) {
    // The load failure travels inside the outcome, because an exception leaving the worker's
    // thread function would end the process.
    return {
        0, {}, std::make_exception_ptr(WebAccessError(std::string("The HTTP client cannot start: ") + error.what()))};
  }
  TransferOutcome outcome;
  transfer(url, body, timeout, shared, outcome);
  return outcome;
}

}  // namespace engine::detail

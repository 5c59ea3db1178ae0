#include "engine/async/Task.h"

#include "engine/async/CancellationToken.h"
#include "engine/diagnostics/Log.h"

namespace engine::detail {

void ReportForgottenTaskError(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const OperationCanceledError&) {
    // Cancellation is how a forgotten task is told to stop, not a fault.
  } catch (...) {
    Log::Exception(std::current_exception(), "Unhandled exception in a forgotten task");
  }
}

}  // namespace engine::detail

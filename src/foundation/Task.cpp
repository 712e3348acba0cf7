/*
 * Turns the exception that ended a sequence into one log line.
 */
#include "foundation/Task.h"

#include <stdexcept>

#include "foundation/Log.h"

namespace pomerel {

void ReportFailure(std::exception_ptr error) noexcept {
    try {
        // Rethrowing reveals the exception's type; error must not be null.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Error(Log::Text("Sequence failed: ", e.what()));
    } catch (...) {
        Log::Error("Sequence failed");
    }
}

}  // namespace pomerel

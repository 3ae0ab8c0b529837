#include "utility/verb_guard.h"

#include <new>
#include <ostream>
#include <system_error>

#include "catalog/maintenance/device_failure.h"
#include "console/device_error.h"
#include "console/durable_file.h"
#include "console/terminal_text.h"
#include "console/user_error.h"

namespace utility {
namespace {

void TellDeviceFailure(VerbDevices& d, VerbFamily family, const console::DeviceError& error) {
  const std::string words = family == VerbFamily::kCatalog ? catalog::DeviceFailureText(error.code()) : error.what();
  d.err << "utility: " << words << " (code " << error.code() << ")\n";
}

const char* MemoryShortText(VerbFamily family) {
  return family == VerbFamily::kCatalog ? "there is not enough memory for this catalog"
                                        : "there is not enough memory for this";
}

}  // namespace

int RunVerb(VerbDevices& d, VerbFamily family, const std::function<int()>& verb) {
  try {
    return verb();
  } catch (const console::PartialChange& change) {
    d.err << "utility: " << change.Line() << "\n";
    return kExitPartial;
  } catch (const console::FolderNotSynced& failure) {
    // The output is in place; only its name's durability is in doubt.
    TellDeviceFailure(d, family, failure);
    return kExitPartial;
  } catch (const console::UserError& refusal) {
    d.err << "utility: " << refusal.Line() << "\n";
  } catch (const console::DeviceError& failure) {
    TellDeviceFailure(d, family, failure);
  } catch (const std::system_error& failure) {
    // The attachments' and the encrypted file's own calls of the system
    // report this way; to the user it is the disk's failure all the same.
    TellDeviceFailure(
        d, family,
        console::DeviceError(console::ErrorCodeForErrno(failure.code().value()), console::TerminalSafe(failure.what())));
  } catch (const std::bad_alloc&) {
    d.err << "utility: " << MemoryShortText(family) << "\n";
  } catch (const std::exception& unexpected) {
    d.err << "utility: the work stopped on an unexpected failure: " << console::TerminalSafe(unexpected.what())
          << "\n";
  }
  return kExitError;
}

}  // namespace utility

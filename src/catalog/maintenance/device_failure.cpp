/*
 * Turns a disk error code into a sentence for the user by way of one constant table, which is
 * handed out whole or asked for a single text.
 */
#include "catalog/maintenance/device_failure.h"

#include "console/device_error.h"

namespace catalog {
namespace {

namespace ec = console::error_code;

constexpr console::FailureText kNamedFailures[] = {
    {ec::kFileNotFound, "A file or program was not found."},
    {ec::kDiskFull, "The disk is full."},
    {ec::kBadFileName, "The file name cannot be used."},
    {ec::kPermissionDenied, "The disk or directory is write-protected."},
    {ec::kDiskNotReady, "The disk is not ready."},
    {ec::kDiskMediaError, "The disk cannot be read or written."},
    {ec::kPathFileAccess, "A file cannot be opened."},
    {ec::kPathNotFound, "The directory does not exist."},
};
// The table refers to the array above, so both need static storage; the sentence here serves codes
// the array does not list.
constexpr console::FailureTable kFailures{kNamedFailures, "The disk reported a failure."};

}  // namespace

const console::FailureTable& DeviceFailures() { return kFailures; }

std::string DeviceFailureText(int code) { return std::string(kFailures.TextOf(code)); }

}  // namespace catalog

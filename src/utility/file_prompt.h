// Asking for the name of a file UTILITY writes or reads, with the
// console's line input. A name without a "/" is a file of the data
// directory; an empty answer takes the offered name; ESC (or F10) gives up.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/device_error.h"
#include "backup/output_target.h"
#include "utility/utility.h"

namespace utility {

// The path of the file, or nothing when the user gave up.
std::optional<std::string> AskFilePath(Utility& u, int row, std::string_view question, const std::string& offered);

// Whether the menu may write the file at `path`, judged as the verbs judge
// it (backup/output_target.h): a file of the suite, a folder or a device is
// refused with its reason shown from `result_row` until a key is pressed;
// an existing file is replaced only after a Y to the question at
// `ask_row`. How to write the file, or nothing when it is not written.
std::optional<backup::Overwrite> ConfirmOutput(Utility& u, int ask_row, int result_row, const std::string& path);

// The name of the current catalog as the settings name it, and the date for
// file names ("20261221").
std::string DateStamp(const console::DateTime& now);

// Shows `text` from `row`, wrapped, below the rows before it, and waits
// for a key: the outcome of a function.
void ShowOutcome(Utility& u, int row, const std::string& text);
// "`lead`: the failure's message (error code n).`tail`" for a failure.
std::string FailureText(const std::string& lead, const console::DeviceError& error, const std::string& tail = "");

}  // namespace utility

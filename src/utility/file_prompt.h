// Asking for the name of a file UTILITY writes or reads, with the
// console's line input. A name without a "/" is a file of the data
// directory; an empty answer takes the offered name; ESC (or F10) gives up.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "utility/utility.h"

namespace utility {

// The path of the file, or nothing when the user gave up.
std::optional<std::string> AskFilePath(Utility& u, int row, std::string_view question, const std::string& offered);

// The name of the current catalog as the settings name it, and the date for
// file names ("20261221").
std::string DateStamp(const console::DateTime& now);

// Shows a failure's message (which names the file) from `row` and waits.
void ShowFailure(Utility& u, int row, const std::string& message);

}  // namespace utility

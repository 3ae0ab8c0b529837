// Failures of the disk in UTILITY: a plain message with the failure's code,
// "Push any key...", and the program goes back to its menu.
#pragma once

#include <string>

#include "utility/utility.h"

namespace utility {

// The failure in words, for example "The disk is full."
std::string DeviceFailureText(int code);

// Shows the failure and its code from row 20 and waits for one key.
void ShowDeviceFailure(Utility& u, int code);

}  // namespace utility

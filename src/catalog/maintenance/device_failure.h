// Failures of the disk in UTILITY's words, for its failure screen
// (utility/screen_parts.h) and for the one-line refusals of its verbs.
#pragma once

#include <string>

#include "console/failure_screen.h"

namespace catalog {

// The failures named, and the text of every other.
const console::FailureTable& DeviceFailures();

// The failure in words, for example "The disk is full."
std::string DeviceFailureText(int code);

}  // namespace catalog

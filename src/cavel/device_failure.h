// Disk and printer failures in CAVEL: a plain message with the code, a key,
// and the screen the failure came from is shown again. Whatever was saved
// stays saved; the worksheet and an unsaved policy table stay in memory.
#pragma once

#include <string>

#include "cavel/cavel.h"
#include "cavel/step.h"

namespace cavel {

// The message for failure `code`, ending in its code and "Push any key...".
std::string DeviceFailureMessage(int code);

// Shows the message on row 24 and waits for one key.
void ShowDeviceFailure(Cavel& cavel, int code);

// The step to go on at after `failed` failed; `before` is the step that
// led to it (the screen a hand-back was asked for from).
Step ResumeAfterFailure(Step failed, Step before);

}  // namespace cavel

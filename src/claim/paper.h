// The paper a claim report is laid out for.
#pragma once

namespace claim {

enum class Paper { kA4, kLetter };

}  // namespace claim

// How large an attached file may be.
#pragma once

#include <cstdint>

namespace attachments {

// 100 MiB: more than any photo or scanned receipt, and a bound on what a
// backup must carry per file.
inline constexpr std::uint64_t kMaxAttachmentBytes = 100ull * 1024 * 1024;
inline constexpr const char* kMaxAttachmentText = "100 MiB";

}  // namespace attachments

// Text from outside the suite (archive member names, CSV headings and
// cells, file names, environment values) on its way to a terminal or to
// stderr: its control characters could move the cursor, clear the screen,
// retitle the window or forge a line of output, so they are shown escaped.
#pragma once

#include <string>
#include <string_view>

namespace console {

// `text` with every control character (C0, DEL and, in UTF-8 text, the C1
// range U+0080 to U+009F) written as "\xNN" (the byte, or for C1 the code
// point, in hex) and every backslash as "\\", so that the escaped form
// cannot be mistaken for the text itself. Bytes that are not UTF-8 are
// written as "\xNN" too. Printable UTF-8 passes unchanged.
std::string TerminalSafe(std::string_view text);

}  // namespace console

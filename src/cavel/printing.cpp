/*
 * Puts a notice on the screen and then prints; the flush sends the drawn screen to the terminal
 * before the first line is printed.
 */
#include "cavel/printing.h"

namespace cavel {

void PrintWithNotice(Cavel& cavel, std::string_view notice, std::string_view reminder,
                     const std::vector<std::string>& lines) {
  cavel.NormalColours();
  cavel.con.Clear();
  cavel.con.HideCursor();
  cavel.con.At(10, 20, notice);
  cavel.con.At(12, 20, reminder);
  cavel.con.terminal().Flush(cavel.con.screen());
  for (const std::string& line : lines) cavel.printer.PrintLine(line);
  cavel.printer.EndJob();
}

}  // namespace cavel

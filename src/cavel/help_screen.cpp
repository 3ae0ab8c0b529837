// A help page: a frame titled "  HELP  SCREEN  ", one record of the help
// file per row from row 3, "Push any key to continue... " two rows below
// the last, " HELP FINISHED " behind it once a key is pushed, and then the
// screen the help was asked for from.
#include <string>

#include "cavel/help_file.h"
#include "cavel/screens.h"
#include "cavel/start_up.h"

namespace cavel {
namespace {

constexpr int kFrameWidth = 79;
constexpr int kHelpHighlight = 14;  // on a bright white foreground
constexpr int kTextColumn = 3;      // after the vertical line and one blank
constexpr int kPromptColumn = 5;
constexpr const char* kPrompt = "Push any key to continue... ";
constexpr char kHorizontal = static_cast<char>(196);
constexpr char kVertical = static_cast<char>(179);

std::string Run(int n, char c) { return std::string(static_cast<std::size_t>(n), c); }

// The frame with its bottom line below `text_rows` rows of text, its
// inside blank so that nothing of the screen below shows through.
void DrawHelpFrame(Cavel& cavel, int text_rows) {
  const int bottom = 3 + text_rows;
  cavel.HighlightColours(kHelpHighlight);
  cavel.con.At(1, 1,
               static_cast<char>(218) + Run(29, kHorizontal) + "<  HELP  SCREEN  >" + Run(30, kHorizontal) +
                   static_cast<char>(191));
  for (int row = 2; row < bottom; ++row) {
    cavel.con.At(row, 1, std::string(1, kVertical));
    cavel.NormalColours();
    cavel.con.Blank(row, 2, kFrameWidth - 2);
    cavel.HighlightColours(kHelpHighlight);
    cavel.con.At(row, kFrameWidth, std::string(1, kVertical));
  }
  cavel.con.At(bottom, 1, static_cast<char>(192) + Run(kFrameWidth - 2, kHorizontal) + static_cast<char>(217));
  cavel.NormalColours();
}

}  // namespace

Step HelpScreen(Cavel& cavel, Step help) {
  const HelpPage page = HelpPageOf(help);
  cavel.NormalColours();
  if (page.cleared_screen) {
    cavel.con.Clear();
  } else {
    cavel.con.Blank(25, 1, 80);
  }
  cavel.con.HideCursor();
  DrawHelpFrame(cavel, page.text_rows);
  int row = 3;
  for (std::uint32_t n = page.first_record; n <= page.last_record; ++n, ++row) {
    std::string line = cavel.help_file->Read(n);
    for (char& c : line) {
      if (c == '\0') c = ' ';  // a record never written shows as a blank line
    }
    cavel.con.At(row, kTextColumn, line);
  }
  if (cavel.help_file->RecordCount() < page.first_record) {
    cavel.con.At(3, kTextColumn, std::string("No help text: ") + kHelpFileName + " holds no page for this screen.");
  }
  cavel.con.At(row + 1, kPromptColumn, kPrompt);
  cavel.con.ShowCursor();
  cavel.con.WaitForKey();
  cavel.con.Write(" HELP FINISHED ");
  return HelpOrigin(help);
}

}  // namespace cavel

// A help page: a frame titled "  HELP  SCREEN  ", one record of the help
// file per row from row 3, "Push any key to continue... " two rows below
// the last, " HELP FINISHED " behind it once a key is pushed, and then the
// screen the help was asked for from.
#include <string>

#include "cavel/help_file.h"
#include "cavel/screen_areas.h"
#include "cavel/screens.h"
#include "cavel/start_up.h"
#include "console/keys.h"
#include "console/screen_parts.h"

namespace cavel {
namespace {

constexpr int kHelpHighlight = 14;  // on a bright white foreground
constexpr int kTextColumn = 3;      // after the vertical line and one blank
constexpr int kPromptColumn = 5;

// The frame with its bottom line below `text_rows` rows of text, its
// inside blank so that nothing of the screen below shows through.
void DrawHelpFrame(Cavel& cavel, int text_rows) {
  const int bottom = 3 + text_rows;
  cavel.HighlightColours(kHelpHighlight);
  cavel.con.At(1, 1, console::FrameTopLine("<  HELP  SCREEN  >", kFrameWidth));
  const std::string side = console::glyph::Text(console::glyph::kVertical);
  for (int row = 2; row < bottom; ++row) {
    cavel.con.At(row, 1, side);
    cavel.NormalColours();
    cavel.con.Blank(row, 2, kFrameWidth - 2);
    cavel.HighlightColours(kHelpHighlight);
    cavel.con.At(row, kFrameWidth, side);
  }
  cavel.con.At(bottom, 1, console::FrameBottomLine(kFrameWidth));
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
  cavel.con.At(row + 1, kPromptColumn, console::PushAnyKeyPrompt("to continue"));
  cavel.con.ShowCursor();
  cavel.con.WaitForKey();
  cavel.con.Write(" HELP FINISHED ");
  return HelpOrigin(help);
}

}  // namespace cavel

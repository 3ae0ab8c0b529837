#include "utility/screen_parts.h"

#include "console/keyboard.h"
#include "console/terminal.h"

namespace utility {
namespace {

constexpr const char* kProgramTitle = " INVENTORY UTILITIES ";
constexpr std::uint8_t kDarkShade = 178;
constexpr char kLeftArrowMark = 17;
constexpr char kRightArrowMark = 16;
constexpr int kF10 = console::scan::kF1 + 9;

}  // namespace

void DrawScreen(Utility& u, std::string_view title) {
  u.NormalColours();
  u.con.Clear();
  auto& screen = u.con.screen();
  const int left = (console::kColumns - static_cast<int>(std::string_view(kProgramTitle).size())) / 2;
  screen.Locate(1, 1);
  screen.Fill(kDarkShade, left);
  screen.Write(kProgramTitle);
  screen.Fill(kDarkShade, console::kColumns - screen.col() + 1);
  if (title.empty()) return;
  const int width = static_cast<int>(title.size()) + 2;
  const int column = (console::kColumns - width) / 2 + 1;
  u.ArrowColours();
  u.con.At(3, column, std::string(1, kLeftArrowMark));
  u.NormalColours();
  u.con.Write(title);
  u.ArrowColours();
  u.con.Write(std::string(1, kRightArrowMark));
  u.NormalColours();
}

void DrawLegend(Utility& u, std::initializer_list<LegendItem> items) {
  u.ReverseColours();
  for (const LegendItem& item : items) u.con.At(25, item.column, item.text);
  u.NormalColours();
}

void ClearRows(Utility& u, int first, int last) {
  u.NormalColours();
  for (int row = first; row <= last; ++row) u.con.Blank(row, 1, console::kColumns);
}

void ShowLines(Utility& u, int row, std::initializer_list<std::string_view> lines) {
  ClearRows(u, row, row + static_cast<int>(lines.size()) - 1);
  for (std::string_view line : lines) u.con.At(row++, 1, line);
}

void PushAnyKey(Utility& u, int row) {
  u.NormalColours();
  u.con.Blank(row, 1, console::kColumns);
  u.con.At(row, 1, "Push any key...");
  u.con.ShowCursor();
  u.con.WaitForKey();
}

bool AskYesNo(Utility& u, int row, std::string_view question) {
  u.NormalColours();
  u.con.Blank(row, 1, console::kColumns);
  u.con.At(row, 1, question);
  u.con.ShowCursor();
  for (;;) {
    const console::Key key = u.con.keys().Read();
    if (key.text == "Y" || key.text == "y") return true;
    if (key.text == "N" || key.text == "n" || IsLeaveKey(key.text)) return false;
    u.con.Beep();
  }
}

bool IsLeaveKey(const std::string& key) {
  if (key == "\x1b") return true;
  return console::IsExtended(key) && key[0] == '\0' && console::ExtendedCode(key) == kF10;
}

}  // namespace utility

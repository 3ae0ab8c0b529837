// A small program on the real terminal for the tmux test of the terminal
// backend: it draws known cells (colours, glyphs, blinking), names every
// key it receives on row 2 ("KEY 3: F1") and ends at F10.
//
// Keys with a job besides being named: S runs a scan that polls once per
// step (as a catalog scan does), H hides or shows the cursor, R restores
// the terminal and goes on drawing (a hand-over that failed), J makes
// three timed reads: one woken by another thread, one that times out, one
// that a key ends (rows 6 to 8).
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "console/concat.h"
#include "console/console.h"
#include "console/curses_terminal.h"
#include "console/device_error.h"
#include "console/wake_up.h"

namespace {

constexpr int kScanSteps = 20000;

std::string ExtendedName(std::uint8_t code) {
  namespace scan = console::scan;
  switch (code) {
    case scan::kHome: return "HOME";
    case scan::kUp: return "UP";
    case scan::kPgUp: return "PGUP";
    case scan::kLeft: return "LEFT";
    case scan::kRight: return "RIGHT";
    case scan::kEnd: return "END";
    case scan::kDown: return "DOWN";
    case scan::kPgDn: return "PGDN";
    case scan::kIns: return "INS";
    case scan::kDel: return "DEL";
    default: return "EXT " + std::to_string(code);
  }
}

std::string KeyName(const console::KeyEvent& key) {
  switch (key.kind) {
    case console::KeyEvent::Kind::kFunction: return console::Concat({"F", std::to_string(key.code)});
    case console::KeyEvent::Kind::kExtended: return ExtendedName(key.code);
    case console::KeyEvent::Kind::kChar: break;
  }
  return "CHAR " + std::to_string(key.code);
}

// Row 1: plain text, cp437 glyphs in yellow on blue, red, blinking light
// red, and a legend in reverse colours. Row 3: how many pages there are.
void DrawKnownCells(console::Console& con) {
  con.Colour(7, 0);
  con.At(1, 1, "PROBE");
  con.Colour(14, 1);
  con.At(1, 7, "\xb2\xb1\xb0\x11\x10\xdb\xc9\xcd\xbb\x82\x01\x03\x7f");
  con.Colour(4, 0);
  con.At(1, 22, "RED");
  con.Colour(16 + 12, 0);
  con.At(1, 26, "BLINK");
  con.Colour(0, 7);
  con.At(1, 32, "LEGEND");
  con.Colour(7, 0);
  con.At(3, 1, "PAGES " + std::to_string(con.screen().page_count()));
}

void ShowLine(console::Console& con, int row, const std::string& text) {
  con.Colour(7, 0);
  con.Blank(row, 1, 79);
  con.At(row, 1, text);
}

// Writes a counter at every step and polls once per step, as a scan over a
// catalog does; a key stops it.
void Scan(console::Console& con) {
  for (int step = 1; step <= kScanSteps; ++step) {
    con.At(4, 1, "SCAN " + std::to_string(step));
    if (auto key = con.terminal().Poll(con.screen())) {
      ShowLine(con, 4, "SCAN STOPPED BY " + KeyName(*key));
      return;
    }
  }
  ShowLine(con, 4, "SCAN DONE " + std::to_string(kScanSteps));
}

std::string TimedReadOutcome(const std::optional<console::KeyEvent>& key) {
  return key ? "TIMED READ KEY: " + KeyName(*key) : std::string("TIMED READ NO KEY");
}

// A wake-up long before the time-out ends the first read; nothing ends the
// second before its time-out; the third waits for the test's key.
void TimedReads(console::Console& con, console::Terminal& terminal) {
  console::WakeUp wake;
  std::thread waker([&wake] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    wake.Notify();
  });
  const auto woken = terminal.WaitFor(con.screen(), std::chrono::minutes(1), wake);
  waker.join();
  ShowLine(con, 6, TimedReadOutcome(woken) + (woken ? "" : " (WOKEN)"));
  const auto timed_out = terminal.WaitFor(con.screen(), std::chrono::milliseconds(250), wake);
  ShowLine(con, 7, TimedReadOutcome(timed_out) + (timed_out ? "" : " (TIMED OUT)"));
  ShowLine(con, 8, TimedReadOutcome(terminal.WaitFor(con.screen(), std::chrono::minutes(1), wake)));
}

int Run() {
  console::CursesTerminal terminal;
  console::Console con(terminal);
  if (con.screen().page_count() > 1) {
    // Something on a page that is never shown, then page 1 active and shown.
    con.At(2, 1, "HIDDEN PAGE");
    con.screen().SetPages(1, 1);
  }
  DrawKnownCells(con);
  bool cursor_shown = true;
  for (int count = 1;; ++count) {
    if (cursor_shown) con.ShowCursor(); else con.HideCursor();
    con.Locate(5, 10);
    const console::KeyEvent key = terminal.Wait(con.screen());
    ShowLine(con, 2, "KEY " + std::to_string(count) + ": " + KeyName(key));
    if (key == console::KeyEvent::Function(10)) break;
    if (key == console::KeyEvent::Char('S')) Scan(con);
    if (key == console::KeyEvent::Char('H')) cursor_shown = !cursor_shown;
    if (key == console::KeyEvent::Char('J')) TimedReads(con, terminal);
    if (key == console::KeyEvent::Char('R')) terminal.Restore("RESTORED FOR A MOMENT");
  }
  terminal.Flush(con.screen());
  terminal.Restore("PROBE ENDED");
  terminal.Restore("RESTORED TWICE");  // does nothing
  return 0;
}

}  // namespace

int main() {
  try {
    return Run();
  } catch (const console::DeviceError& error) {
    std::fprintf(stderr, "console_probe: %s\n", error.what());
    return 2;
  }
}

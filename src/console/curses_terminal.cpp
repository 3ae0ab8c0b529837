#include "console/curses_terminal.h"

#include <algorithm>
#include <climits>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <poll.h>
#include <unistd.h>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "console/curses_keys.h"
#include "console/device_error.h"
#include "console/stop_signals.h"
#include "console/terminal_text.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>

namespace console {
namespace {

// A lone Esc is told from the start of a key's escape sequence by this
// silence after it, and an incomplete sequence from one still arriving;
// the bytes of a sequence arrive together.
constexpr int kEscapeDelayMs = 25;
constexpr auto kMinDrawInterval = std::chrono::microseconds(1'000'000 / 60);
// Looking at the input is a system call; a key waits at most this long
// after a look that found none.
constexpr auto kMinLookInterval = std::chrono::milliseconds(1);
constexpr char kTooSmallNotice[] = "Please enlarge the terminal to 80 x 25";

// The curses colour of each of the eight PC base colours (blue is bit 0 on
// the PC, red on ANSI terminals).
constexpr short kCursesColour[8] = {
    COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE,  // brown is dark yellow
};

// curs_set values: a thin cursor, and the "very visible" one that stands
// for the half-block (and any taller) shape.
constexpr int kCursorHidden = 0;
constexpr int kCursorThin = 1;
constexpr int kCursorBlock = 2;
constexpr int kBlockScanLines = 4;  // a shape this tall or taller is a block

SCREEN* AsCurses(void* screen) { return static_cast<SCREEN*>(screen); }

// Typed UTF-8 and the glyphs need a UTF-8 character type. Only the
// character type follows the user's settings: numbers keep the decimal
// point whatever the locale. A shell without locale settings (LANG unset)
// leaves the C locale; C.UTF-8 then stands in.
void UseUtf8Locale() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

// The keys of the programs by their terminfo names.
struct KeyCapability {
  const char* name;
  int key_code;
};
constexpr KeyCapability kKeyCapabilities[] = {
    {"kcuu1", KEY_UP},   {"kcud1", KEY_DOWN},  {"kcub1", KEY_LEFT}, {"kcuf1", KEY_RIGHT}, {"khome", KEY_HOME},
    {"kend", KEY_END},   {"kpp", KEY_PPAGE},   {"knp", KEY_NPAGE},  {"kich1", KEY_IC},    {"kdch1", KEY_DC},
    {"kcbt", KEY_BTAB},  {"kent", KEY_ENTER},  {"ka1", KEY_A1},     {"ka3", KEY_A3},      {"kc1", KEY_C1},
    {"kc3", KEY_C3},     {"kf1", KEY_F(1)},    {"kf2", KEY_F(2)},   {"kf3", KEY_F(3)},    {"kf4", KEY_F(4)},
    {"kf5", KEY_F(5)},   {"kf6", KEY_F(6)},    {"kf7", KEY_F(7)},   {"kf8", KEY_F(8)},    {"kf9", KEY_F(9)},
    {"kf10", KEY_F(10)},
};

// A string capability of the terminal description, or nothing.
const char* Capability(const char* name) {
  const char* value = tigetstr(name);
  return value == reinterpret_cast<const char*>(-1) ? nullptr : value;
}

// The escape sequences the description gives the keys (a key that sends a
// single character is read as that character).
std::vector<DescribedKey> DescribedKeys() {
  std::vector<DescribedKey> keys;
  for (const KeyCapability& capability : kKeyCapabilities) {
    const char* sequence = Capability(capability.name);
    if (sequence != nullptr && sequence[0] == '\x1b' && sequence[1] != '\0') {
      keys.push_back({sequence, capability.key_code});
    }
  }
  return keys;
}

// Bracketed paste (private mode 2004, which terminals without it ignore):
// a paste arrives between markers, so that its text cannot act as keys.
constexpr char kBracketedPasteOn[] = "\x1b[?2004h";
constexpr char kBracketedPasteOff[] = "\x1b[?2004l";

// The keyboard's modes while a program has the terminal: the keypad sends
// the sequences the description lists (what curses' own keypad mode
// would switch on), pastes are bracketed. putp writes through stdout,
// which curses' drawing does not use: the modes are written at once, when
// curses has nothing of its own waiting (before it first draws or draws
// again after a restore, after it has given the terminal back), so that
// they reach the terminal in their place.
void SetKeyboardModes() {
  if (const char* keypad_on = Capability("smkx")) putp(keypad_on);
  putp(kBracketedPasteOn);
  std::fflush(stdout);
}
void ResetKeyboardModes() {
  putp(kBracketedPasteOff);
  if (const char* keypad_off = Capability("rmkx")) putp(keypad_off);
  std::fflush(stdout);
}

attr_t AttributesOf(const Cell& cell, bool colours, bool bright_colours) {
  attr_t attributes = cell.fg >= 16 ? A_BLINK : A_NORMAL;
  const bool bright_fg = (cell.fg & 8) != 0;
  if (!colours) {
    // Monochrome: coloured backgrounds are the reverse roles (legends,
    // highlighted items); bright text is bold.
    if ((cell.bg & 15) != 0) attributes |= A_REVERSE;
    if (bright_fg) attributes |= A_BOLD;
  } else if (bright_fg && !bright_colours) {
    attributes |= A_BOLD;  // eight colours: bold is how they show bright text
  }
  return attributes;
}

bool RowsEqual(const Page& a, const Page& b, int row) {
  const auto first = static_cast<std::ptrdiff_t>(row) * kColumns;
  return std::equal(a.begin() + first, a.begin() + first + kColumns, b.begin() + first);
}

}  // namespace

CursesTerminal::CursesTerminal(int page_count) : page_count_(page_count) {
  UseUtf8Locale();
  SCREEN* screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) {
    const char* term = std::getenv("TERM");
    throw DeviceError(error_code::kDeviceIoError,
                      "cannot drive the terminal TERM=" + (term ? TerminalSafe(term) : std::string("(unset)")));
  }
  curses_screen_ = screen;
  // Raw mode: Ctrl-C, Ctrl-\ and Ctrl-Z are keys like the other control
  // characters, so no key ends or stops the program behind its screens'
  // back. A request to end from outside (SIGTERM, SIGHUP) is noted and
  // answered at the next key read; the handler replaces the one curses
  // installed, which would end the program without closing its files.
  raw();
  InstallStopSignals();
  noecho();
  // Typed bytes reach the program whole (all eight bits); the terminal
  // decodes their UTF-8 itself.
  meta(stdscr, TRUE);
  nonl();
  intrflush(stdscr, FALSE);
  // The escape sequences are decoded here, not by curses: curses hands on
  // the ESC of a sequence it does not know as a lone Esc, and the rest of
  // the sequence as typed text.
  keypad(stdscr, FALSE);
  keys_ = KeyDecoder(DescribedKeys());
  SetKeyboardModes();
  scrollok(stdscr, FALSE);
  // Every drawing completes even while keys are typed ahead.
  typeahead(-1);
  if (has_colors()) {
    start_color();
    // Pair 0 (and erased cells) is light grey on black, the PC's default.
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    colours_ = true;
    bright_colours_ = COLORS >= 16;
  }
}

CursesTerminal::~CursesTerminal() {
  if (!restored_) {
    endwin();
    ResetKeyboardModes();
  }
  delscreen(AsCurses(curses_screen_));
}

int CursesTerminal::PageCountFromEnvironment() {
  const char* single = std::getenv("BELONGINGSBOOK_SINGLE_PAGE");
  return single != nullptr && std::strcmp(single, "1") == 0 ? 1 : 4;
}

CursesTerminal::CursorState CursesTerminal::CursorOf(const Screen& screen) {
  return {screen.cursor_visible(), screen.cursor_start_line(), screen.cursor_end_line(), screen.row(),
          screen.col()};
}

bool CursesTerminal::DisplayBehind(const Screen& screen) const {
  if (restored_) return true;
  // Nothing the program draws shows while the notice stands; a resize
  // redraws at once.
  if (showing_notice_) return false;
  return redraw_all_ || screen.generation() != drawn_generation_ || CursorOf(screen) != drawn_cursor_;
}

std::optional<KeyEvent> CursesTerminal::Poll(const Screen& screen) {
  const auto now = std::chrono::steady_clock::now();
  if (DisplayBehind(screen) && (redraw_all_ || restored_ || now - last_draw_ >= kMinDrawInterval)) Draw(screen);
  // Keys typed ahead are taken one after another without a pause; only a
  // look that found nothing waits a millisecond before the next.
  if (input_was_empty_ && now - last_empty_look_ < kMinLookInterval) return std::nullopt;
  std::optional<KeyEvent> key = ReadKey(screen, false);
  input_was_empty_ = !key;
  if (!key) last_empty_look_ = now;
  return key;
}

bool CursesTerminal::RefreshDue() {
  if (restored_ || redraw_all_) return true;
  if (showing_notice_) return false;
  return std::chrono::steady_clock::now() - last_draw_ >= kMinDrawInterval;
}

KeyEvent CursesTerminal::Wait(const Screen& screen) {
  if (DisplayBehind(screen)) Draw(screen);
  input_was_empty_ = false;  // more keys may follow the one this brings
  return *ReadKey(screen, true);
}

std::optional<KeyEvent> CursesTerminal::WaitFor(const Screen& screen, std::chrono::milliseconds timeout,
                                                WakeUp& wake) {
  if (DisplayBehind(screen)) Draw(screen);
  input_was_empty_ = false;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // Keys already read or typed ahead come first, the rest of an escape
    // sequence included (its own short wait).
    if (std::optional<KeyEvent> key = ReadKey(screen, false)) return key;
    if (wake.Take()) return std::nullopt;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd looks[2] = {{STDIN_FILENO, POLLIN, 0}, {wake.descriptor(), POLLIN, 0}};
    // A signal (a stop, a resize) ends the sleep: the next look reads it.
    if (poll(looks, 2, static_cast<int>(std::min<long long>(left.count(), INT_MAX))) < 0) continue;
    // A keyboard that is gone (end of input, a hang-up) would wake the
    // sleep for ever: the program ends as after SIGHUP.
    if ((looks[0].revents & (POLLHUP | POLLERR | POLLNVAL)) && !(looks[0].revents & POLLIN)) throw StopRequested();
  }
}

void CursesTerminal::Beep() { beep(); }

void CursesTerminal::Flush(const Screen& screen) {
  if (DisplayBehind(screen)) Draw(screen);
}

void CursesTerminal::Restore(std::string_view closing_line) {
  if (restored_) return;
  endwin();
  ResetKeyboardModes();
  restored_ = true;
  cursor_visibility_ = -1;  // the restored terminal has its own cursor again
  if (!closing_line.empty()) {
    const std::string line = cp437::ToUtf8(closing_line) + "\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
  }
}

void CursesTerminal::Draw(const Screen& screen) {
  if (restored_) {
    // The refresh below takes the terminal over again; all of it is redrawn.
    restored_ = false;
    redraw_all_ = true;
    SetKeyboardModes();
  }
  showing_notice_ = LINES < kRows || COLS < kColumns;
  if (showing_notice_) {
    DrawTooSmallNotice();
  } else {
    DrawPage(screen.visible());
    PlaceCursor(CursorOf(screen));
    redraw_all_ = false;
  }
  refresh();
  drawn_generation_ = screen.generation();
  last_draw_ = std::chrono::steady_clock::now();
}

void CursesTerminal::DrawPage(const Page& page) {
  if (redraw_all_) {
    erase();  // the notice, or cells outside the page on a larger terminal
    clearok(curscr, TRUE);
  }
  for (int row = 0; row < kRows; ++row) {
    if (redraw_all_ || !RowsEqual(page, drawn_, row)) DrawRow(page, row);
  }
  drawn_ = page;
}

void CursesTerminal::DrawRow(const Page& page, int row) {
  cchar_t cells[kColumns];
  for (int col = 0; col < kColumns; ++col) {
    const Cell& cell = page[static_cast<std::size_t>(row * kColumns + col)];
    const wchar_t glyph[2] = {static_cast<wchar_t>(cp437::ToUnicode(cell.ch)), L'\0'};
    setcchar(&cells[col], glyph, AttributesOf(cell, colours_, bright_colours_), PairFor(cell), nullptr);
  }
  mvadd_wchnstr(row, 0, cells, kColumns);
}

void CursesTerminal::DrawTooSmallNotice() {
  erase();
  mvaddnstr(0, 0, kTooSmallNotice, COLS);
  SetCursorVisibility(kCursorHidden);
  // When the terminal is large enough again, the page is drawn whole.
  redraw_all_ = true;
}

void CursesTerminal::PlaceCursor(const CursorState& cursor) {
  const int height = cursor.end_line >= cursor.start_line ? cursor.end_line - cursor.start_line + 1 : kBlockScanLines;
  if (!cursor.visible) {
    SetCursorVisibility(kCursorHidden);
  } else {
    SetCursorVisibility(height >= kBlockScanLines ? kCursorBlock : kCursorThin);
  }
  move(cursor.row - 1, cursor.col - 1);
  drawn_cursor_ = cursor;
}

void CursesTerminal::SetCursorVisibility(int visibility) {
  if (visibility == cursor_visibility_) return;
  if (visibility == kCursorBlock) {
    // Some descriptions (screen, tmux) make the cursor "very visible" by
    // changing its style only, without showing a hidden one: the normal
    // cursor comes first. Terminals without the style keep the normal one.
    curs_set(kCursorThin);
    curs_set(kCursorBlock);
  } else {
    curs_set(visibility);
  }
  cursor_visibility_ = visibility;
}

short CursesTerminal::PairFor(const Cell& cell) {
  if (!colours_) return 0;
  const int fg = cell.fg & 15;
  const int bg = cell.bg & 15;
  short curses_fg = kCursesColour[fg & 7];
  short curses_bg = kCursesColour[bg & 7];
  if (bright_colours_) {
    curses_fg = static_cast<short>(curses_fg + (fg & 8));
    curses_bg = static_cast<short>(curses_bg + (bg & 8));
  }
  short& slot = pairs_[static_cast<std::size_t>(curses_fg * 16 + curses_bg)];
  if (slot == 0) {
    if (curses_fg == COLOR_WHITE && curses_bg == COLOR_BLACK) {
      slot = 1;  // pair 0
    } else if (next_pair_ < COLOR_PAIRS) {
      init_pair(next_pair_, curses_fg, curses_bg);
      slot = static_cast<short>(next_pair_ + 1);
      ++next_pair_;
    } else {
      slot = 1;  // no pair left: the default colours
    }
  }
  return static_cast<short>(slot - 1);
}

void CursesTerminal::SetReadMode(ReadMode mode) {
  if (mode == read_mode_) return;
  switch (mode) {
    case ReadMode::kWaiting: wtimeout(stdscr, -1); break;
    case ReadMode::kNotWaiting: wtimeout(stdscr, 0); break;
    case ReadMode::kRestOfSequence: wtimeout(stdscr, kEscapeDelayMs); break;
    case ReadMode::kUnset: break;
  }
  read_mode_ = mode;
}

std::optional<KeyEvent> CursesTerminal::ReadKey(const Screen& screen, bool waiting) {
  for (;;) {
    if (StopSignalled()) throw StopRequested();
    if (!decoded_.empty()) {
      const KeyInput input = decoded_.front();
      decoded_.pop_front();
      if (std::optional<KeyEvent> key = Take(input, screen)) return key;
      continue;
    }
    const bool rest_awaited = keys_.AwaitsRest();
    SetReadMode(rest_awaited ? ReadMode::kRestOfSequence : waiting ? ReadMode::kWaiting : ReadMode::kNotWaiting);
    errno = 0;
    const int value = wgetch(stdscr);
    if (value == ERR) {
      if (rest_awaited) {
        if (errno != EINTR) Queue(keys_.Pause());
        continue;
      }
      if (!waiting) return std::nullopt;
      if (errno == EINTR) continue;
      // A blocking read that fails has lost its keyboard (end of input, a
      // hang-up): waiting on would spin, so the program ends as after
      // SIGHUP.
      throw StopRequested();
    }
    Queue(value >= KEY_MIN ? std::vector<KeyInput>{DecodeKeyCode(value)} : keys_.Feed(static_cast<std::uint8_t>(value)));
  }
}

void CursesTerminal::Queue(const std::vector<KeyInput>& inputs) {
  decoded_.insert(decoded_.end(), inputs.begin(), inputs.end());
}

std::optional<KeyEvent> CursesTerminal::Take(const KeyInput& input, const Screen& screen) {
  switch (input.kind) {
    case KeyInput::Kind::kKey:
      // While the notice stands the page is hidden: no key may act on it.
      if (!showing_notice_) return input.key;
      break;
    case KeyInput::Kind::kRefused:
      if (!showing_notice_) Beep();
      break;
    case KeyInput::Kind::kResize:
      redraw_all_ = true;
      Draw(screen);
      break;
    case KeyInput::Kind::kIgnored:
      break;
  }
  return std::nullopt;
}

}  // namespace console

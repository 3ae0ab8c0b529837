// The real terminal: ncursesw renders the visible page of the screen model
// and decodes the keyboard. The display is brought up to date only when the
// program polls or waits for a key, never once per write, and only the rows
// that changed since the last drawing are drawn again.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>
#include <vector>

#include "console/curses_keys.h"
#include "console/screen.h"
#include "console/terminal.h"

namespace console {

class CursesTerminal : public Terminal {
 public:
  // Takes over the terminal named by TERM on stdin/stdout (full-screen
  // mode, keys unechoed and unbuffered, escape sequences decoded whole with
  // a short delay so a lone Esc arrives quickly, pastes bracketed). A
  // terminal curses cannot drive is a DeviceError. `page_count` is 4, or 1
  // for a single-page console.
  explicit CursesTerminal(int page_count = PageCountFromEnvironment());
  ~CursesTerminal() override;
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  // 1 when BELONGINGSBOOK_SINGLE_PAGE is "1", else 4.
  static int PageCountFromEnvironment();

  int page_count() const override { return page_count_; }
  // Draws when the screen changed and the last drawing is at least a
  // sixtieth of a second old, then reads a key without waiting. Within a
  // millisecond of a look that found no key it does not look again: it
  // answers "no key" at once, so a program may poll as often as it likes.
  std::optional<KeyEvent> Poll(const Screen& screen) override;
  // Whether the last drawing is a sixtieth of a second old (or everything
  // must be drawn again).
  bool RefreshDue() override;
  // Draws what changed, then blocks (no time-out) until a key comes.
  KeyEvent Wait(const Screen& screen) override;
  // Draws what changed, then sleeps in poll() on the keyboard and `wake`
  // until either is readable or `timeout` has passed.
  std::optional<KeyEvent> WaitFor(const Screen& screen, std::chrono::milliseconds timeout, WakeUp& wake) override;
  void Beep() override;
  void Flush(const Screen& screen) override;
  // Leaves full-screen mode, then writes `closing_line` (code page 437) and
  // a line end on the restored terminal. A later drawing takes the terminal
  // over again and draws everything.
  void Restore(std::string_view closing_line = {}) override;

 private:
  // What the cursor looked like at the last drawing.
  struct CursorState {
    bool visible = false;
    int start_line = 0;
    int end_line = 0;
    int row = 0;
    int col = 0;
    bool operator==(const CursorState&) const = default;
  };
  static CursorState CursorOf(const Screen& screen);
  // How long a read of the keyboard waits: for ever, not at all, or the
  // escape delay for the rest of a sequence.
  enum class ReadMode : std::uint8_t { kUnset, kWaiting, kNotWaiting, kRestOfSequence };

  bool DisplayBehind(const Screen& screen) const;
  void Draw(const Screen& screen);
  void DrawPage(const Page& page);
  void DrawRow(const Page& page, int row);
  void DrawTooSmallNotice();
  void PlaceCursor(const CursorState& cursor);
  void SetCursorVisibility(int visibility);
  // The colour pair showing `cell`, set up the first time it is needed.
  short PairFor(const Cell& cell);
  void SetReadMode(ReadMode mode);
  // Reads keys until one is for the program or no input is left (a resize
  // redraws, a refused character rings the bell; while the too-small
  // notice shows, every key is dropped). `waiting`: block for it.
  std::optional<KeyEvent> ReadKey(const Screen& screen, bool waiting);
  void Queue(const std::vector<KeyInput>& inputs);
  // The key `input` gives the program, after acting on what is not one.
  std::optional<KeyEvent> Take(const KeyInput& input, const Screen& screen);

  int page_count_;
  void* curses_screen_ = nullptr;  // the curses SCREEN, kept out of this header
  bool restored_ = false;
  bool redraw_all_ = true;       // after start, a resize, the notice or a restore
  bool showing_notice_ = false;  // the terminal is smaller than the page
  bool colours_ = false;
  bool bright_colours_ = false;  // 16 colours, else bright foregrounds as bold
  int cursor_visibility_ = -1;   // what curs_set was last given
  ReadMode read_mode_ = ReadMode::kUnset;
  KeyDecoder keys_;
  std::deque<KeyInput> decoded_;  // inputs decoded from bytes read, not yet taken

  Page drawn_{};                 // the visible page as last drawn
  CursorState drawn_cursor_;
  std::uint64_t drawn_generation_ = 0;
  std::chrono::steady_clock::time_point last_draw_{};
  bool input_was_empty_ = false;  // the last look at the input found no key
  std::chrono::steady_clock::time_point last_empty_look_{};
  std::array<short, 256> pairs_{};  // (curses fg * 16 + bg) -> pair + 1, 0: none yet
  short next_pair_ = 1;
};

}  // namespace console

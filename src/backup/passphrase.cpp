/*
 * Gets the passphrase of a backup into a Secret, from a file or from the terminal.
 * MakePassphraseSource picks the way: with a file name set, both kinds of request read that file,
 * otherwise a terminal is opened for the one request and closed after it. Ask joins prompt and
 * hidden reading for both terminal cases, and a new backup asks twice and compares. Failures and
 * empty input leave as PassphraseError, so a caller never receives an empty passphrase.
 */
#include "backup/passphrase.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "console/durable_file.h"
#include "console/terminal_text.h"

namespace backup {
namespace {

constexpr std::uint8_t kCtrlC = 3;
constexpr std::uint8_t kCtrlD = 4;
// Terminals differ in which of these two codes the backspace key sends, so ReadLine accepts both.
constexpr std::uint8_t kBackspace = 8;
constexpr std::uint8_t kDelete = 127;

// Reads one byte; false at the end of input.
bool ReadByte(int fd, std::uint8_t& byte) {
  std::size_t got = 0;
  // Reading single bytes takes nothing past the line end and leaves no longer piece of the
  // passphrase in a buffer outside the Secret.
  return console::ReadAll(fd, &byte, 1, got) == 0 && got == 1;
}

// Reads the line into the secret; false when given up or empty input ended.
bool ReadLine(int fd, Secret& into) {
  into.Clear();
  std::uint8_t byte = 0;
  while (ReadByte(fd, byte)) {
    if (byte == '\n' || byte == '\r') return true;
    // These arrive as plain bytes because ReadHidden switches ISIG and ICANON off; for the same
    // reason backspace has to be handled here.
    if (byte == kCtrlC || byte == kCtrlD) break;
    if (byte == kBackspace || byte == kDelete) {
      into.DropLast();
    } else if (!into.Append(byte)) {
      throw PassphraseError("the passphrase is longer than " + std::to_string(kMaxPassphraseBytes) + " bytes");
    }
  }
  // Giving up, or input that ends before a line end, wipes what was typed so far.
  into.Clear();
  return false;
}

Secret Ask(PassphraseTerminal& terminal, std::string_view prompt) {
  // The capacity is the length limit: 1024 bytes fit, and the next one makes Append return false.
  Secret passphrase(kMaxPassphraseBytes);
  terminal.Say(prompt);
  if (!terminal.ReadHidden(passphrase)) throw PassphraseError("no passphrase given");
  if (passphrase.empty()) throw PassphraseError("the passphrase is empty");
  return passphrase;
}

class EnvironmentPassphraseSource : public PassphraseSource {
 public:
  explicit EnvironmentPassphraseSource(std::string file) : file_(std::move(file)) {}
  Secret ForNewBackup() override {
    if (!file_.empty()) return PassphraseFromFile(file_);
    TtyPassphraseTerminal terminal;
    return AskNewPassphrase(terminal);
  }
  Secret ForExistingBackup() override {
    if (!file_.empty()) return PassphraseFromFile(file_);
    TtyPassphraseTerminal terminal;
    return AskPassphrase(terminal);
  }

 private:
  std::string file_;
};

}  // namespace

// /dev/tty reaches the person even when standard input and output are redirected. O_CLOEXEC keeps
// the descriptor from programs started later.
TtyPassphraseTerminal::TtyPassphraseTerminal() : fd_(::open("/dev/tty", O_RDWR | O_CLOEXEC | O_NOCTTY)) {
  if (fd_ < 0)
    throw PassphraseError(std::string("no terminal to ask for the passphrase (set ") + kPassphraseFileVariable + ")");
}

TtyPassphraseTerminal::~TtyPassphraseTerminal() { ::close(fd_); }

// A prompt the terminal does not take is no failure of its own: the
// passphrase read after it is.
void TtyPassphraseTerminal::Say(std::string_view text) { static_cast<void>(console::WriteAll(fd_, text)); }

bool TtyPassphraseTerminal::ReadHidden(Secret& into) {
  termios saved{};
  if (::tcgetattr(fd_, &saved) != 0) throw PassphraseError("the terminal cannot switch off its echo");
  termios quiet = saved;
  // Byte by byte, no echo, Ctrl-C read as a byte: the echo always comes back.
  quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG);
  // A read waits without time limit until at least one byte is there.
  quiet.c_cc[VMIN] = 1;
  quiet.c_cc[VTIME] = 0;
  // TCSAFLUSH also drops input not yet read, so keys pressed before the echo went off do not
  // become part of the passphrase.
  if (::tcsetattr(fd_, TCSAFLUSH, &quiet) != 0) throw PassphraseError("the terminal cannot switch off its echo");
  bool got = false;
  // ReadLine throws when the line is too long, and the terminal settings have to be put back on
  // that way out too.
  try {
    got = ReadLine(fd_, into);
  } catch (...) {
    ::tcsetattr(fd_, TCSAFLUSH, &saved);
    Say("\n");
    throw;
  }
  ::tcsetattr(fd_, TCSAFLUSH, &saved);
  // The Enter key was not echoed, so the cursor is still on the prompt's line.
  Say("\n");
  return got;
}

Secret AskNewPassphrase(PassphraseTerminal& terminal) {
  Secret first = Ask(terminal, "Passphrase for the backup: ");
  Secret second = Ask(terminal, "The same passphrase again: ");
  if (!first.SameAs(second)) throw PassphraseError("the two passphrases differ");
  return first;
}

Secret AskPassphrase(PassphraseTerminal& terminal) { return Ask(terminal, "Passphrase of the backup: "); }

Secret PassphraseFromFile(const std::string& path) {
  // The path is BELONGINGSBOOK_PASSPHRASE_FILE as set, shown escaped.
  const std::string shown = console::TerminalSafe(path);
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // Kept at once, as building the message could change errno.
    const int err = errno;
    throw PassphraseError("cannot read the passphrase file " + shown + ": " + std::strerror(err));
  }
  Secret passphrase(kMaxPassphraseBytes);
  // Every byte up to the line end counts; a last line without one too.
  std::uint8_t byte = 0;
  // Only noted in the loop, so that the descriptor is closed in one place before anything is
  // thrown.
  bool too_long = false;
  while (ReadByte(fd, byte) && byte != '\n') {
    if (!passphrase.Append(byte)) {
      too_long = true;
      break;
    }
  }
  ::close(fd);
  if (too_long) throw PassphraseError("the passphrase in " + shown + " is longer than " +
                                      std::to_string(kMaxPassphraseBytes) + " bytes");
  // A file with CR LF line ends leaves a CR before the line feed: "abc\r\n" gives "abc". Only one
  // CR at the very end is dropped.
  if (!passphrase.empty() && passphrase.data()[passphrase.size() - 1] == '\r') passphrase.DropLast();
  // Checked after the CR is gone, so a first line holding nothing else is refused, whatever the
  // later lines hold.
  if (passphrase.empty()) throw PassphraseError("the passphrase file " + shown + " holds no passphrase");
  return passphrase;
}

std::unique_ptr<PassphraseSource> MakePassphraseSource(const char* passphrase_file) {
  // Null and empty both come to mean that the terminal is asked.
  return std::make_unique<EnvironmentPassphraseSource>(passphrase_file == nullptr ? "" : passphrase_file);
}

}  // namespace backup

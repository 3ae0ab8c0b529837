// KARDO on scripted devices in a temporary directory: a scenario test
// starts the program, presses keys as a person would, and looks at the
// screen, the files and what was printed whenever the program waits for
// its next key.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "console/clock.h"
#include "console/device_error.h"
#include "console/files.h"
#include "console/hand_over.h"
#include "console/scripted_terminal.h"
#include "support/driven_terminal.h"
#include "kardo/program.h"
#include "support/capturing_printer.h"
#include "support/forwarding_files.h"
#include "support/screen_text.h"
#include "support/temp_dir.h"

namespace testing_support {

// Files whose opening fails with a chosen code, for the error handler's
// reactions; every other call goes to the real files of the directory.
class FaultyFileSystem : public ForwardingFileSystem {
 public:
  explicit FaultyFileSystem(console::FileNaming naming) : ForwardingFileSystem(std::move(naming)) {}

  // The next `times` openings of `name` (upper case, as mapped) throw `code`.
  void FailOpening(const std::string& name, int code, int times = 1) {
    fail_name_ = name;
    fail_code_ = code;
    fail_times_ = times;
  }

  // Reading record `record` of `name` throws `code`, however it is read
  // (alone, or in the middle of a block of records).
  void FailReading(const std::string& name, std::uint32_t record, int code) {
    read_fail_name_ = name;
    read_fail_record_ = record;
    read_fail_code_ = code;
  }

  std::unique_ptr<console::RecordFile> OpenRecords(std::string_view name, std::size_t length) override {
    MaybeFail(name);
    auto file = ForwardingFileSystem::OpenRecords(name, length);
    if (read_fail_record_ == 0 || Trimmed(name) != read_fail_name_) return file;
    return std::make_unique<FailingReads>(std::move(file), read_fail_record_, read_fail_code_);
  }
  std::unique_ptr<console::TextFile> CreateText(std::string_view name) override {
    MaybeFail(name);
    return ForwardingFileSystem::CreateText(name);
  }

 private:
  // Record files whose reads of one record fail; the reads of many records
  // are the record files' own, one record after another.
  class FailingReads : public ForwardingRecordFile {
   public:
    FailingReads(std::unique_ptr<console::RecordFile> real, std::uint32_t record, int code)
        : ForwardingRecordFile(std::move(real)), record_(record), code_(code) {}
    std::string Read(std::uint32_t n) override {
      if (n == record_) throw console::DeviceError(code_);
      return inner_->Read(n);
    }

   private:
    std::uint32_t record_;
    int code_;
  };

  static std::string Trimmed(std::string_view name) {
    std::string trimmed(name);
    while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
    return trimmed;
  }

  void MaybeFail(std::string_view name) {
    const std::string trimmed = Trimmed(name);
    if (fail_times_ > 0 && trimmed == fail_name_) {
      --fail_times_;
      throw console::DeviceError(fail_code_);
    }
  }

  std::string fail_name_;
  int fail_code_ = 0;
  int fail_times_ = 0;
  std::string read_fail_name_;
  std::uint32_t read_fail_record_ = 0;
  int read_fail_code_ = 0;
};

class KardoHarness {
 public:
  explicit KardoHarness(int pages = 4, console::FileNaming naming = {})
      : terminal(pages), files(WithBase(std::move(naming), dir.str())) {}
  KardoHarness(const KardoHarness&) = delete;
  KardoHarness& operator=(const KardoHarness&) = delete;
  // The program waiting for a key is stopped before its devices go.
  ~KardoHarness() { terminal.Stop(); }

  // Starts the program anew on the files of the directory (a program still
  // running is stopped first) and presses the keys of `script`.
  void Run(const std::string& script) {
    terminal.Start([this] {
      program = std::make_unique<kardo::KardoProgram>(
          kardo::Devices{terminal, files, printer, clock, hand_over});
      program->Run();
    });
    Press(script);
  }

  // The person goes on pressing `keys` wherever the program waits.
  void Press(const std::string& keys) { ended = terminal.Press(keys) == RunState::kEnded; }
  void PressChar(std::uint8_t ch, bool typed_ahead = false) {
    ended = terminal.PressChar(ch, typed_ahead) == RunState::kEnded;
  }
  // Where the program is, as a person tells it from the screen: the title
  // and the legend of page 1.
  ::testing::AssertionResult OnMainMenu() const {
    return Showing(Text(4, 28, 22) == " <1> Make New Entries ", "the main menu");
  }
  ::testing::AssertionResult OnNewEntryScreen() const {
    return Showing(Text(1, 18, 26) == " INFORMATION ENTRY SCREEN " && Text(25, 1, 22) == " F3 - COPY LAST ENTRY ",
                   "the new-entry screen");
  }
  ::testing::AssertionResult OnEditScreen() const {
    return Showing(Text(1, 18, 22) == " EDIT / CHANGE SCREEN " &&
                       (screen().visible_page() != 1 || Text(25, 1, 16) == " F1/2 - BWD/FWD "),
                   "the edit screen");
  }
  ::testing::AssertionResult OnSearchScreen() const {
    return Showing(Text(1, 18, 23) == " PRINT / SEARCH SCREEN " && Text(25, 1, 11) == " F1 - HELP ",
                   "the print/search screen");
  }
  // An entry a search or listing found, waiting for the way on.
  ::testing::AssertionResult OnFoundEntry() const {
    return Showing(Text(25, 1, 19) == " F1 - SEARCH AGAIN " && Text(1, 60, 8) == " ENTRY: ", "a found entry");
  }

  // Row `row` as the screen shows it, with the screen for the message.
  ::testing::AssertionResult RowIs(int row, const std::string& text) const {
    if (Row(row) == text) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "row " << row << " is \"" << Row(row) << "\", not \"" << text
                                         << "\"\n" << ScreenDump(screen());
  }

  const console::Screen& screen() const { return program->kardo().con.screen(); }
  kardo::KardoState& state() { return program->kardo().state; }
  std::string Row(int row) const { return RowText(screen(), row); }
  std::string Text(int row, int col, int length) const { return TextAt(screen(), row, col, length); }
  bool Shows(const std::string& text) const { return ScreenShows(screen(), text); }
  const console::Cell& CellAt(int row, int col) const {
    return screen().CellAt(screen().visible_page(), row, col);
  }

  TempDir dir;
  DrivenTerminal terminal;
  FaultyFileSystem files;
  CapturingPrinter printer;
  console::FixedClock clock{console::DateTime{1989, 6, 15, 14, 3, 27}};
  console::RecordingHandOver hand_over;
  std::unique_ptr<kardo::KardoProgram> program;
  bool ended = false;  // the program ended by itself

 private:
  ::testing::AssertionResult Showing(bool shown, const char* what) const {
    if (shown) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the screen is not " << what << ":\n" << ScreenDump(screen());
  }

  static console::FileNaming WithBase(console::FileNaming naming, const std::string& base) {
    naming.base_directory = base;
    return naming;
  }
};

}  // namespace testing_support

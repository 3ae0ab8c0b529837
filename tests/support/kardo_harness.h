// KARDO on scripted devices in a temporary directory (the harness of every
// program, support/program_harness.h), and where KARDO is as a person
// tells it from its screens.
#pragma once

#include <memory>
#include <string>

#include "kardo/program.h"
#include "support/program_harness.h"

namespace testing_support {

template <>
struct HarnessedProgram<kardo::KardoProgram> {
  static std::unique_ptr<kardo::KardoProgram> Make(const console::Devices& devices) {
    return std::make_unique<kardo::KardoProgram>(devices);
  }
  static const console::Console& ConsoleOf(kardo::KardoProgram& program) { return program.kardo().con; }
};

class KardoHarness : public ProgramHarness<kardo::KardoProgram> {
 public:
  explicit KardoHarness(int pages = 4, console::FileNaming naming = {}) : ProgramHarness(pages, std::move(naming)) {}
  explicit KardoHarness(console::FileSystem& other_files) : ProgramHarness(other_files) {}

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

  kardo::KardoState& state() { return program->kardo().state; }

 private:
  ::testing::AssertionResult Showing(bool shown, const char* what) const {
    if (shown) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the screen is not " << what << ":\n" << Dump();
  }
};

}  // namespace testing_support

// Replays key scripts on KARDO through the driven terminal and writes, after
// every press, all that a person or another program could tell of the run:
// every cell of every video page with its colours, the visible page, the
// cursor, the lines printed so far, the hand-overs, and a digest of each
// file of the data directory. Two builds that write the same replay behave
// alike on those keys: a refactoring is checked by replaying the same
// scripts on the build before it and the build after it and comparing.
//
//   kardo_replay FIXTURES_DIR SCRIPT...
//
// The scripts in kardo_replay_scripts/ cover new entries at the three
// levels, edits and deletes, every search and output mode, the range and
// sorted listings, indexes on and off, a single-page display and the
// function keys of each screen. To compare two builds, run each build's
// kardo_replay on the same scripts and compare the outputs byte for byte.
//
// A script holds one command a line:
//   fixture NAME     copies FIXTURES_DIR/NAME into the data directory
//   remove NAME      removes file NAME of the data directory
//   pages N          the display has N video pages (before the first run)
//   run KEYS         starts the program anew and presses KEYS
//   press KEYS       presses KEYS where the program waits
//   each KEYS        presses the keys of KEYS one at a time, each dumped
//   # ...            a comment; blank lines are skipped
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "support/kardo_harness.h"

namespace {

using testing_support::KardoHarness;

std::uint64_t Digest(const std::string& bytes) {
  std::uint64_t hash = 1469598103934665603ULL;  // FNV-1a
  for (const unsigned char c : bytes) {
    hash ^= c;
    hash *= 1099511628211ULL;
  }
  return hash;
}

void DumpScreen(std::ostream& out, const console::Screen& screen) {
  out << "visible " << screen.visible_page() << " active " << screen.active_page() << " cursor " << screen.row()
      << "," << screen.col() << (screen.cursor_visible() ? " shown" : " hidden") << " colours " << screen.fore()
      << "/" << screen.back() << "\n";
  for (int page = 0; page < screen.page_count(); ++page) {
    for (int row = 1; row <= console::kRows; ++row) {
      std::string text, colours;
      for (int col = 1; col <= console::kColumns; ++col) {
        const console::Cell& cell = screen.CellAt(page, row, col);
        text.push_back(cell.ch < 32 || cell.ch > 126 ? '.' : static_cast<char>(cell.ch));
        char hex[8];
        std::snprintf(hex, sizeof hex, "%02x%x%x", cell.ch, cell.fg & 0x1f, cell.bg & 0x0f);
        colours += hex;
      }
      out << "p" << page << " r" << row << " |" << text << "|\n";
      out << "p" << page << " c" << row << " " << Digest(colours) << "\n";
    }
  }
}

void DumpRun(std::ostream& out, KardoHarness& h) {
  out << "ended " << h.ended << " waits " << h.terminal.waits() << "\n";
  if (h.program) DumpScreen(out, h.screen());
  out << "printed " << h.printer.lines.size() << " lines, " << h.printer.jobs << " jobs\n";
  for (const std::string& line : h.printer.lines) out << "  > " << line << "\n";
  for (const std::string& program : h.hand_over.started) out << "handed over to " << program << "\n";
  for (const auto& [name, bytes] : testing_support::Snapshot(h.dir))
    out << "file " << name << " " << bytes.size() << " " << Digest(bytes) << "\n";
}

int Replay(const std::string& fixtures, const std::string& script_name) {
  std::ifstream script(script_name);
  if (!script) {
    std::cerr << "kardo_replay: cannot read " << script_name << "\n";
    return 2;
  }
  int pages = 4;
  std::unique_ptr<KardoHarness> h;
  std::string line;
  int number = 0;
  std::cout << "== " << script_name << "\n";
  while (std::getline(script, line)) {
    ++number;
    if (line.empty() || line[0] == '#') continue;
    const std::size_t space = line.find(' ');
    const std::string command = line.substr(0, space);
    const std::string argument = space == std::string::npos ? "" : line.substr(space + 1);
    if (!h) h = std::make_unique<KardoHarness>(pages);
    if (command == "pages") {
      pages = std::stoi(argument);
      h = std::make_unique<KardoHarness>(pages);
      continue;
    }
    if (command == "fixture") {
      h->dir.CopyFrom(fixtures + "/" + argument);
      continue;
    }
    if (command == "remove") {
      std::filesystem::remove(h->dir / argument);
      continue;
    }
    if (command == "run") {
      h->Run(argument);
    } else if (command == "press") {
      h->Press(argument);
    } else if (command == "each") {
      std::istringstream keys(argument);
      for (std::string key; keys >> key;) {
        h->Press(key);
        std::cout << "-- " << number << ": " << key << "\n";
        DumpRun(std::cout, *h);
      }
      continue;
    } else {
      std::cerr << script_name << ":" << number << ": unknown command " << command << "\n";
      return 2;
    }
    std::cout << "-- " << number << ": " << line << "\n";
    DumpRun(std::cout, *h);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: kardo_replay FIXTURES_DIR SCRIPT...\n";
    return 2;
  }
  for (int i = 2; i < argc; ++i)
    if (const int status = Replay(argv[1], argv[i]); status != 0) return status;
  return 0;
}

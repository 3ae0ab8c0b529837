// Fuzz target for CAVEL's files: the input is cut into the policy list
// "CAVEL.DAT" and the colour file "INV-MEM.DAT". CAVEL starts on them,
// shows the policy list, prints it, opens it for editing and shows the
// worksheet.
#include "cavel/cavel_program.h"
#include "console/clock.h"
#include "console/hand_over.h"
#include "console/scripted_terminal.h"
#include "fuzz_support.h"
#include "program_runs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto parts = fuzzing::SplitInput(data, size, 2);
  fuzzing::ScratchDir dir;
  console::PosixFileSystem files(console::FileNaming{dir.path(), {}});
  console::RecordingHandOver hand_over;
  testing_support::CapturingPrinter printer;
  console::FixedClock clock{console::DateTime{1989, 6, 15, 14, 3, 27}};
  for (const char* keys : {"2 F6 F1 Down Down F9", "1 Enter Enter F9"}) {
    dir.Write("CAVEL.DAT", parts[0]);
    dir.Write("INV-MEM.DAT", parts[1]);
    console::ScriptedTerminal terminal;
    terminal.Type(keys);
    cavel::CavelProgram program(cavel::Devices{terminal, files, printer, clock, hand_over});
    fuzzing::RunToEnd([&] { program.Run(); });
  }
  return 0;
}

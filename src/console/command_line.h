// The command line the three programs share: --help and --version, which
// print and end the program before it touches the terminal or any file,
// and a usage message on stderr with exit status 2 for anything else it
// does not know. A program adds its own options or verbs to the parser
// before it is read.
#pragma once

#include <CLI/CLI.hpp>

#include <iostream>
#include <optional>
#include <string>

namespace console {

inline constexpr int kUsageExitStatus = 2;

// "kardo (BelongingsBook) 1.0.0": what --version prints.
std::string VersionText(const std::string& program);

// A parser for `program` with --help and --version on it; `summary` heads
// the help, `footer` ends it. Its help (and that of the verbs added to it
// afterwards) shows a positional argument by its name and description.
void AddStandardOptions(CLI::App& parser, const std::string& summary, const std::string& footer);

// Reads the command line. Returns the exit status when the program is to
// end at once (0 after --help or --version, printed on `out`;
// kUsageExitStatus after an error, told on `err` with the usage, the
// arguments it quotes escaped by TerminalSafe), nothing when it is to run.
// A program with verbs (UTILITY) tells an error on one line, which scripts
// can show as it is, and leaves the full usage to --help.
enum class UsageOnError { kFullHelp, kOneLine };
std::optional<int> ReadCommandLine(CLI::App& parser, int argc, const char* const* argv,
                                   std::ostream& out = std::cout, std::ostream& err = std::cerr,
                                   UsageOnError usage = UsageOnError::kFullHelp);

}  // namespace console

#include "console/command_line.h"

#include <memory>

#include "console/terminal_text.h"

#ifndef BB_VERSION
#error "BB_VERSION must be defined by the build"
#endif

namespace console {
namespace {

// A positional argument is helped by its name and its description alone:
// the usage line above already shows whether it is needed or repeated, and
// CLI11's notation of its type and checks ("UINT:UINT in [1 - 4000000000]")
// is not something a person reads.
class PlainPositionalsFormatter : public CLI::Formatter {
 public:
  std::string make_option_opts(const CLI::Option* option) const override {
    return option->nonpositional() ? CLI::Formatter::make_option_opts(option) : std::string();
  }
};

}  // namespace

// BB_VERSION must be a string literal, since it is joined to the text before it at compile time.
std::string VersionText(const std::string& program) { return program + " (BelongingsBook) " BB_VERSION; }

void AddStandardOptions(CLI::App& parser, const std::string& summary, const std::string& footer) {
  parser.formatter(std::make_shared<PlainPositionalsFormatter>());
  parser.description(summary);
  parser.footer(footer);
  parser.set_help_flag("-h,--help", "Print this help and exit");
  parser.set_version_flag("--version", VersionText(parser.get_name()), "Print the version and exit");
}

std::optional<int> ReadCommandLine(CLI::App& parser, int argc, const char* const* argv, std::ostream& out,
                                   std::ostream& err, UsageOnError usage) {
  try {
    parser.parse(argc, argv);
    return std::nullopt;
  } catch (const CLI::ParseError& error) {
    if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
      parser.exit(error, out, err);
      return 0;
    }
    const std::string& name = parser.get_name();
    // CLI11's messages quote the arguments as they were typed.
    const std::string what = TerminalSafe(error.what());
    if (usage == UsageOnError::kOneLine) {
      err << name << ": " << what << " (Usage: " << name << " [OPTIONS] [VERB]; " << name
          << " --help lists them)\n";
    } else {
      err << name << ": " << what << "\n\n" << parser.help();
    }
    return kUsageExitStatus;
  }
}

}  // namespace console

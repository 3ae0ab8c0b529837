#include "console/command_line.h"

#ifndef BB_VERSION
#error "BB_VERSION must be defined by the build"
#endif

namespace console {

std::string VersionText(const std::string& program) { return program + " (BelongingsBook) " BB_VERSION; }

void AddStandardOptions(CLI::App& parser, const std::string& summary, const std::string& footer) {
  parser.description(summary);
  parser.footer(footer);
  parser.set_help_flag("-h,--help", "Print this help and exit");
  parser.set_version_flag("--version", VersionText(parser.get_name()), "Print the version and exit");
}

std::string HelpFooter(const std::string& executable) {
  return "Files are kept in $BELONGINGSBOOK_DATA, else in $XDG_DATA_HOME/belongingsbook or "
         "~/.local/share/belongingsbook; see " +
         executable + "(1).";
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
    if (usage == UsageOnError::kOneLine) {
      err << name << ": " << error.what() << " (Usage: " << name << " [OPTIONS] [VERB]; " << name
          << " --help lists them)\n";
    } else {
      err << name << ": " << error.what() << "\n\n" << parser.help();
    }
    return kUsageExitStatus;
  }
}

}  // namespace console

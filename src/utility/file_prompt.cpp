/*
 * Holds the parts UTILITY's screens share for naming an output file and telling how the work
 * ended. AskFilePath() turns what was typed into a path, and ConfirmOutput() then decides whether
 * that path may be written. ShowOutcome() displays a closing message and waits for a key.
 */
#include "utility/file_prompt.h"

#include <cstdio>
#include <filesystem>

#include "console/cp437_text.h"
#include "utility/screen_parts.h"

namespace utility {

std::optional<std::string> AskFilePath(Utility& u, int row, std::string_view question, const std::string& offered) {
  ClearRows(u, row, row + 1);
  u.con.At(row, 1, std::string(question) + " (Enter: " + offered + ")");
  u.con.At(row + 1, 1, "File: ");
  u.con.ShowCursor();
  const std::string typed = u.con.LineInput();
  if (typed.find('\x1b') != std::string::npos) return std::nullopt;
  const std::size_t first = typed.find_first_not_of(' ');
  // Blanks around the name are dropped: "  A.CSV " has first = 2 and last = 6, so 5 characters are
  // kept. Blanks alone count as Enter.
  const std::string name =
      first == std::string::npos ? offered : typed.substr(first, typed.find_last_not_of(' ') - first + 1);
  // A slash anywhere makes it a path of its own; a bare name goes into the data directory.
  if (name.find('/') != std::string::npos) return name;
  return u.data.path() + "/" + name;
}

std::optional<backup::Overwrite> ConfirmOutput(Utility& u, int ask_row, int result_row, const std::string& path) {
  const auto refusal =
      backup::TargetRefusalOf(path, backup::SuiteFolders(u.files, &u.state.names), backup::Overwrite::kRefuse);
  // A free target still returns kRefuse; kReplace is handed out only after the user has answered
  // yes.
  if (!refusal) return backup::Overwrite::kRefuse;
  const std::string name = console::Utf8ToCp437(std::filesystem::path(path).filename().string()).bytes;
  // Only an existing file can be agreed to; any other refusal is shown and ends the matter.
  if (refusal->kind != backup::TargetRefusal::Kind::kExists) {
    u.con.HideCursor();
    ShowOutcome(u, result_row, name + ": " + console::Utf8ToCp437(refusal->reason).bytes + ". Nothing was written.");
    return std::nullopt;
  }
  if (!AskYesNo(u, ask_row, name + " exists. Replace it (Y/N)? ")) return std::nullopt;
  return backup::Overwrite::kReplace;
}

std::string DateStamp(const console::DateTime& t) {
  char buffer[16];
  // 5 March 2024 gives "20240305", so names carrying the stamp sort by date.
  std::snprintf(buffer, sizeof buffer, "%04d%02d%02d", t.year, t.month, t.day);
  return buffer;
}

void ShowOutcome(Utility& u, int row, const std::string& text) {
  ClearRows(u, row, 24);
  const int next = ShowWrapped(u, row, text, 2);
  PushAnyKey(u, next + 1);
}

std::string FailureText(const std::string& lead, const console::DeviceError& error, const std::string& tail) {
  // The tail follows the full stop directly and must bring its own leading blank.
  return lead + ": " + error.what() + " (error code " + std::to_string(error.code()) + ")." + tail;
}

}  // namespace utility

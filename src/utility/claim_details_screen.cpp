// The claim details from function 7: the ten fields listed with what they
// hold, one chosen by its digit and typed anew; they are kept in the data
// directory at once, for every report made afterwards.
#include "console/device_error.h"
#include "console/keyboard.h"
#include "claim/claim_details.h"
#include "console/cp437_text.h"
#include "utility/file_prompt.h"
#include "utility/screen_parts.h"
#include "utility/screens.h"

namespace utility {
namespace {

constexpr int kFirstFieldRow = 5;
constexpr int kValueColumn = 32;
constexpr int kPromptRow = 19;
constexpr int kInputRow = 21;
constexpr int kMessageRow = 23;

// The digit of the n-th field (0-based): 1 to 9, then 0.
char DigitOf(std::size_t n) { return n == 9 ? '0' : static_cast<char>('1' + n); }

std::optional<std::size_t> FieldOfKey(const std::string& key) {
  if (key.size() != 1 || key[0] < '0' || key[0] > '9') return std::nullopt;
  return key[0] == '0' ? 9 : static_cast<std::size_t>(key[0] - '1');
}

// A value as the screen can show it on the rest of its row.
std::string OnScreen(const std::string& utf8) {
  std::string shown = console::Utf8ToCp437(utf8).bytes;
  constexpr std::size_t kRoom = console::kColumns - kValueColumn;
  if (shown.size() > kRoom) shown = shown.substr(0, kRoom - 3) + "...";
  return shown;
}

void DrawDetails(Utility& u, const claim::ClaimDetails& details) {
  DrawScreen(u, " CLAIM DETAILS ");
  u.con.At(4, 1, "Whose claim it is and what was lost: the claim reports open with these.");
  int row = kFirstFieldRow + 1;
  for (std::size_t i = 0; i < claim::kDetailFieldCount; ++i, ++row) {
    const claim::DetailFieldName& f = claim::DetailFields()[i];
    u.con.At(row, 2, std::string(" <") + DigitOf(i) + "> " + f.caption);
    u.con.At(row, kValueColumn, OnScreen(details[f.field]));
  }
  u.con.At(row + 1, 2, "A date of loss is typed as YYYY-MM-DD, such as 2026-03-09.");
  u.con.At(kPromptRow, 20, "Select a field to change: ");
  DrawLegend(u, {{60, " ESC/F10 - BACK "}});
}

// The new value of `field`, typed on the input row; nothing when the user
// gave up with ESC. An empty answer clears the field.
std::optional<std::string> AskValue(Utility& u, const claim::DetailFieldName& field) {
  ClearRows(u, kInputRow, kMessageRow);
  u.con.At(kInputRow, 1, std::string(field.caption) + " (Enter alone clears it, ESC keeps it):");
  u.con.At(kInputRow + 1, 1, "> ");
  u.con.ShowCursor();
  const std::string typed = u.con.LineInput(claim::kMostDetailBytes);
  if (typed.find('\x1b') != std::string::npos) return std::nullopt;
  const std::size_t first = typed.find_first_not_of(' ');
  if (first == std::string::npos) return std::string();
  return console::Cp437ToUtf8(typed.substr(first, typed.find_last_not_of(' ') - first + 1));
}

// Keeps the new value, or tells why it cannot be kept; true when kept.
bool Keep(Utility& u, claim::ClaimDetails& details, claim::DetailField field, const std::string& value) {
  if (const auto refusal = claim::DetailRefusal(field, value)) {
    u.con.Beep();
    ShowOutcome(u, kMessageRow, console::Utf8ToCp437(*refusal).bytes);
    return false;
  }
  claim::ClaimDetails changed = details;
  changed[field] = value;
  try {
    claim::WriteClaimDetails(u.outputs, u.data, changed);
  } catch (const console::DeviceError& error) {
    ShowOutcome(u, kMessageRow, FailureText("The details were not kept", error));
    return false;
  }
  details = changed;
  return true;
}

}  // namespace

Step ClaimDetailsScreen(Utility& u) {
  claim::ClaimDetails details = claim::ReadClaimDetails(u.data);
  for (;;) {
    DrawDetails(u, details);
    u.con.Locate(kPromptRow, 46);
    u.con.ShowCursor();
    const std::string key = u.con.keys().Read().text;
    if (IsLeaveKey(key)) return Step::kSafekeeping;
    const auto chosen = FieldOfKey(key);
    if (!chosen) {
      u.con.Beep();
      continue;
    }
    const claim::DetailFieldName& field = claim::DetailFields()[*chosen];
    if (const auto value = AskValue(u, field)) Keep(u, details, field.field, *value);
  }
}

}  // namespace utility

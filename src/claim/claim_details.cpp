/*
 * Checks, formats, parses and stores the claim details, all driven by one table of fields. Typed
 * values and stored text are held to different standards: DetailRefusal turns a bad value down
 * with a reason, while ParseClaimDetails mends or skips what it cannot use. WriteClaimDetails
 * formats values without checking them, so they must have passed DetailRefusal first: a line end
 * inside a value would split its line and lose the rest on reading.
 */
#include "claim/claim_details.h"

#include <algorithm>

#include "console/cp437_text.h"

namespace claim {
namespace {

constexpr const char* kFirstLine = "# BelongingsBook claim details";

// NameOf indexes this table by the enum's value, so the rows must stand in the order of
// DetailField. The second column is also the key in the saved file: after a renaming,
// ParseClaimDetails would pass over lines written under the old name.
constexpr std::array<DetailFieldName, kDetailFieldCount> kFields = {{
    {DetailField::kHolder, "holder", "Policyholder"},
    {DetailField::kAddress, "address", "Address"},
    {DetailField::kPhone, "phone", "Phone"},
    {DetailField::kEmail, "email", "E-mail"},
    {DetailField::kInsurer, "insurer", "Insurer"},
    {DetailField::kPolicy, "policy", "Policy number"},
    {DetailField::kClaim, "claim", "Claim number"},
    {DetailField::kLossDate, "loss-date", "Date of loss"},
    {DetailField::kCause, "cause", "Cause of loss"},
    {DetailField::kDescription, "description", "Description of the loss"},
}};

bool IsControl(unsigned char c) { return c < 32 || c == 127; }

// A control character in UTF-8 text: C0, DEL, or C1 (U+0080 to U+009F,
// the bytes C2 80 to C2 9F).
bool HoldsControl(std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (IsControl(c)) return true;
    // Expects valid UTF-8, where C2 is followed by 80 to BF: up to 9F it is a C1 control, while C2
    // A0, the no-break space, passes.
    if (c == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) <= 0x9F) return true;
  }
  return false;
}

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// YYYY-MM-DD naming a day of the calendar (years 1000 to 9999).
bool IsIsoDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  // The digits are checked before number() subtracts '0' from them.
  for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  const auto number = [&](std::size_t at, std::size_t n) {
    int v = 0;
    for (std::size_t i = at; i < at + n; ++i) v = v * 10 + (text[i] - '0');
    return v;
  };
  const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month must be in range before it indexes kDays below.
  if (year < 1000 || month < 1 || month > 12 || day < 1) return false;
  // 2024-02-29 passes with 28 + 1 days; 2023-02-29 and 1900-02-29 fail with 28, as 1900 divides by
  // 100 but not by 400.
  const int days = kDays[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
  return day <= days;
}

// A value read from the file as it can be shown and written: what is not
// UTF-8, and control characters, become blanks.
std::string Cleaned(std::string_view value) {
  std::string out;
  for (std::size_t at = 0; at < value.size();) {
    // The position found is relative to `at`, not to the start of the value.
    const std::size_t bad = console::FirstBadUtf8(value.substr(at));
    const std::string_view good = value.substr(at, bad == std::string_view::npos ? std::string_view::npos : bad);
    for (char c : good) out.push_back(IsControl(static_cast<unsigned char>(c)) ? ' ' : c);
    if (bad == std::string_view::npos) break;
    out.push_back(' ');
    // Steps over one bad byte only and looks afresh at the next, so good text after it is kept:
    // "A", FF, "B" becomes "A B".
    at += bad + 1;
  }
  return out;
}

std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

}  // namespace

const std::array<DetailFieldName, kDetailFieldCount>& DetailFields() { return kFields; }

std::optional<DetailField> DetailFieldNamed(std::string_view name) {
  for (const DetailFieldName& f : kFields) {
    if (name == f.name) return f.field;
  }
  return std::nullopt;
}

const DetailFieldName& NameOf(DetailField field) { return kFields[static_cast<std::size_t>(field)]; }

bool ClaimDetails::empty() const {
  return std::all_of(values.begin(), values.end(), [](const std::string& v) { return v.empty(); });
}

std::optional<std::string> DetailRefusal(DetailField field, std::string_view value) {
  const std::string name = NameOf(field).name;
  // This check comes first because HoldsControl relies on valid UTF-8.
  if (console::FirstBadUtf8(value) != std::string_view::npos) return name + ": the value is not UTF-8 text";
  if (HoldsControl(value)) {
    return name + ": the value holds a control character (a line end, a tab ...); type it on one line";
  }
  // Counts bytes, not characters: 500 two-byte letters just fit.
  if (value.size() > kMostDetailBytes) {
    return name + ": the value is longer than " + std::to_string(kMostDetailBytes) + " bytes";
  }
  if (field == DetailField::kLossDate && !value.empty() && !IsIsoDate(value)) {
    return name + ": \"" + std::string(value) + "\" is not a date; type it as YYYY-MM-DD, such as 2026-03-09";
  }
  return std::nullopt;
}

std::string FormatClaimDetails(const ClaimDetails& details) {
  std::string text = std::string(kFirstLine) + "\n";
  for (const DetailFieldName& f : kFields) {
    if (!details[f.field].empty()) text += std::string(f.name) + ": " + details[f.field] + "\n";
  }
  return text;
}

ClaimDetails ParseClaimDetails(std::string_view text) {
  ClaimDetails details;
  std::size_t at = 0;
  while (at < text.size()) {
    // Without a final line end, find gives npos and the minimum is the text's size, so the last
    // line is still read and the loop then ends.
    const std::size_t end = std::min(text.find('\n', at), text.size());
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Only the first colon divides the line: "cause: fire: kitchen" keeps "fire: kitchen" as its
    // value.
    const std::size_t colon = line.find(':');
    if (line.empty() || line[0] == '#' || colon == std::string_view::npos) continue;
    if (const auto field = DetailFieldNamed(Trimmed(line.substr(0, colon)))) {
      // Cleaning comes before trimming, so that a tab at either end becomes a blank and is trimmed
      // too. When a field is named twice, the later line wins.
      details[*field] = Trimmed(Cleaned(line.substr(colon + 1)));
    }
  }
  return details;
}

ClaimDetails ReadClaimDetails(backup::DataFolder& data) {
  const std::optional<std::string> text = data.ReadSmall(backup::kClaimDetailsFile, kMostDetailsFileBytes);
  return text ? ParseClaimDetails(*text) : ClaimDetails{};
}

void WriteClaimDetails(console::OutputFiles& outputs, backup::DataFolder& data, const ClaimDetails& details) {
  auto output = outputs.Create(data.path() + "/" + backup::kClaimDetailsFile);
  output->Write(FormatClaimDetails(details));
  output->Commit();
}

}  // namespace claim

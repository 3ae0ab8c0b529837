/*
 * Writes the claim as a workbook of two sheets, one with a row per entry and a line of totals, one
 * with the claim's details and summary facts. WriteClaimSpreadsheet creates the output first, has
 * libxlsxwriter build the workbook in a scratch folder, and copies the closed file into the output
 * before committing it. The sheet functions share one set of formats that belongs to the workbook.
 * Entry rows are laid down in group order, and the totals are formulas over exactly those rows, so
 * the row numbering of the two must agree. Ages are worked out from purchase dates as they were
 * typed.
 */
#include "claim/spreadsheet.h"

#include <unistd.h>
#include <xlsxwriter.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include "console/device_error.h"
#include "console/numbers.h"
#include "console/terminal_text.h"
#include "claim/claim_report.h"
#include "claim/file_copy.h"
#include "claim/money.h"
#include "claim/report_parts.h"

namespace claim {
namespace {

// The order here is the order of the sheet's columns and the index into kHeadings, so a new column
// needs its heading at the same place. ColumnRange names a column by a single letter, which holds
// for up to 26 of them.
enum Column : lxw_col_t {
  kEntry, kRoom, kItem, kModel, kSerial, kIdMark, kOwner, kType, kPurchaseDate, kAge, kWhereBought,
  kOriginalCost, kReplacementValue, kPhotos, kNotes, kRemark, kColumnCount
};

struct Heading {
  const char* text;
  double width;  // in characters, as a spreadsheet measures columns
};

constexpr std::array<Heading, kColumnCount> kHeadings = {{
    {"Entry", 7},         {"Room", 16},          {"Item", 30},
    {"Brand / model", 24}, {"Serial number", 20}, {"ID mark", 20},
    {"Owner", 14},        {"Type", 12},          {"Purchase date", 13},
    {"Age (years)", 11},  {"Where bought", 22},  {"Original cost", 14},
    {"Replacement value", 18}, {"Photos", 8},    {"Notes", 50},
    {"Remark", 40},
}};

constexpr const char* kCurrency = "$#,##0.00";

// A private folder for the workbook while libxlsxwriter writes it (it
// writes to a named file only): removed with whatever is in it.
class ScratchFolder {
 public:
  ScratchFolder() {
    const char* tmp = std::getenv("TMPDIR");
    path_ = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/bb-claim-XXXXXX";
    // mkdtemp replaces the X's inside path_ itself, so from here on path_ names the real folder,
    // which is open to this user alone.
    if (::mkdtemp(path_.data()) == nullptr) {
      console::ThrowFileWriteError(errno, "cannot make a temporary folder", path_);
    }
  }
  // The workbook goes first because rmdir removes none but an empty folder.
  ~ScratchFolder() {
    ::unlink(File().c_str());
    ::rmdir(path_.c_str());
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& path() const { return path_; }
  static constexpr const char* kName = "claim.xlsx";
  std::string File() const { return path_ + "/" + kName; }

 private:
  std::string path_;
};

// The workbook owns these formats: they are valid until workbook_close frees them with it, and
// cannot be shared with another workbook.
struct Formats {
  lxw_format* heading;
  lxw_format* money;
  lxw_format* misread_money;
  lxw_format* text;
  lxw_format* total_label;
  lxw_format* total_money;
  lxw_format* total_count;
};

Formats MakeFormats(lxw_workbook* book) {
  Formats f{};
  f.heading = workbook_add_format(book);
  format_set_bold(f.heading);
  format_set_bg_color(f.heading, 0xDDE3EA);
  format_set_text_wrap(f.heading);
  f.money = workbook_add_format(book);
  format_set_num_format(f.money, kCurrency);
  f.misread_money = workbook_add_format(book);
  format_set_num_format(f.misread_money, kCurrency);
  format_set_bg_color(f.misread_money, 0xFFF2A8);
  f.text = workbook_add_format(book);
  format_set_text_wrap(f.text);
  f.total_label = workbook_add_format(book);
  format_set_bold(f.total_label);
  f.total_money = workbook_add_format(book);
  format_set_bold(f.total_money);
  format_set_num_format(f.total_money, kCurrency);
  f.total_count = workbook_add_format(book);
  format_set_bold(f.total_count);
  return f;
}

// An empty text leaves its cell unwritten. The library expects UTF-8, so stored fields in code
// page 437 go through Shown before they come here.
void Text(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col, const std::string& text, lxw_format* format = nullptr) {
  if (!text.empty()) worksheet_write_string(sheet, row, col, text.c_str(), format);
}

// "NOTE: receipt in box 1; NOTE -1: appraised 2019": what the other
// columns do not hold.
std::string NotesOf(const ClaimData& data, const ClaimEntry& e) {
  std::string text;
  for (const auto& [caption, value] : OtherFields(data, e)) text += (text.empty() ? "" : "; ") + caption + ": " + value;
  return text;
}

// An amount as a number; one that does not read whole is marked: its cell
// shaded, a comment saying what was typed, and a remark in the last column.
void Amount(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col, const std::string& typed, const char* field,
            const Formats& f, std::string& remark) {
  // A blank amount leaves the cell empty, which keeps "not given" apart from a typed 0.
  if (typed.find_first_not_of(' ') == std::string::npos) return;
  const double read = console::NumericValue(typed);
  if (console::ReadsWhole(typed)) {
    worksheet_write_number(sheet, row, col, read, f.money);
    return;
  }
  // The number as read is still written, so the column's SUM counts it: "1,500" read as 1 adds 1
  // to the total.
  worksheet_write_number(sheet, row, col, read, f.misread_money);
  const std::string said = MisreadText(field, typed);
  worksheet_write_comment(sheet, row, col, (std::string(kMisreadMark) + " " + said).c_str());
  // The mark opens the remark once; a second misread amount of the same entry is joined to the
  // first with "; ".
  remark += (remark.empty() ? std::string(kMisreadMark) + " " : "; ") + said;
}

std::size_t PhotosOf(const ClaimEntry& e) {
  std::size_t n = 0;
  // Attachments of other types, such as a PDF receipt, are left out of the count.
  for (const attachments::Attachment& a : e.attached) n += attachments::IsPhotoType(a.type) ? 1 : 0;
  return n;
}

void EntryRow(lxw_worksheet* sheet, lxw_row_t row, const ClaimData& data, const ClaimEntry& e,
              const console::DateTime& today, const Formats& f) {
  worksheet_write_number(sheet, row, kEntry, e.number, nullptr);
  Text(sheet, row, kRoom, Shown(e.location));
  Text(sheet, row, kItem, Shown(e.description), f.text);
  Text(sheet, row, kModel, Shown(e.model));
  Text(sheet, row, kSerial, Shown(e.serial));
  Text(sheet, row, kIdMark, Shown(e.id_mark));
  Text(sheet, row, kOwner, Shown(e.owner));
  Text(sheet, row, kType, Shown(e.type));
  Text(sheet, row, kPurchaseDate, Shown(e.purchase_date));
  // Without a readable date the cell stays empty rather than showing an age of 0.
  if (const auto age = AgeInYears(e.purchase_date, today)) worksheet_write_number(sheet, row, kAge, *age, nullptr);
  Text(sheet, row, kWhereBought, Shown(e.purchased_from));
  // Both Amount calls add to this one text, so it is written after them.
  std::string remark;
  Amount(sheet, row, kOriginalCost, e.original_cost, "ORIGINAL COST", f, remark);
  Amount(sheet, row, kReplacementValue, e.value_text, "VALUE", f, remark);
  worksheet_write_number(sheet, row, kPhotos, static_cast<double>(PhotosOf(e)), nullptr);
  Text(sheet, row, kNotes, NotesOf(data, e), f.text);
  Text(sheet, row, kRemark, remark, f.text);
}

std::string ColumnRange(lxw_col_t col, lxw_row_t first, lxw_row_t last) {
  // The library counts rows from 0 and formulas from 1: column 11 with rows 1 to 3 gives "L2:L4".
  const std::string letter(1, static_cast<char>('A' + col));
  return letter + std::to_string(first + 1) + ":" + letter + std::to_string(last + 1);
}

void TotalsRow(lxw_worksheet* sheet, lxw_row_t row, const ClaimData& data, const Formats& f) {
  worksheet_write_string(sheet, row, kItem, "Total", f.total_label);
  double cost = 0, photos = 0;
  // These sums become the stored results of the formulas, shown by a reader that does not
  // recalculate; the replacement value takes data.total instead of a sum of its own.
  for (const ClaimEntry& e : data.entries) {
    cost += e.cost();
    photos += static_cast<double>(PhotosOf(e));
  }
  const struct {
    lxw_col_t col;
    double value;
    lxw_format* format;
  } totals[] = {{kOriginalCost, cost, f.total_money},
                {kReplacementValue, data.total, f.total_money},
                {kPhotos, photos, f.total_count}};
  for (const auto& t : totals) {
    // Row 1 means there are no entries. The range would come out as "L2:L1", which takes in the
    // formula's own cell, so a plain 0 is written.
    if (row == 1) {
      worksheet_write_number(sheet, row, t.col, 0, t.format);
      continue;
    }
    const std::string formula = "=SUM(" + ColumnRange(t.col, 1, row - 1) + ")";
    worksheet_write_formula_num(sheet, row, t.col, formula.c_str(), t.format, t.value);
  }
}

// The entries in the order the PDF lists them: room by room.
std::vector<std::uint32_t> RowOrder(const ClaimData& data) {
  std::vector<std::uint32_t> order;
  // The groups hold indexes into data.entries, not entry numbers. Each entry has to be in exactly
  // one group, or the formulas over the rows would differ from the sums TotalsRow takes over
  // data.entries.
  for (const ClaimGroup& g : data.groups) order.insert(order.end(), g.entries.begin(), g.entries.end());
  return order;
}

void ContentsSheet(lxw_workbook* book, const ClaimData& data, const console::DateTime& today, const Formats& f) {
  lxw_worksheet* sheet = workbook_add_worksheet(book, "Contents");
  for (lxw_col_t col = 0; col < kColumnCount; ++col) {
    worksheet_set_column(sheet, col, col, kHeadings[col].width, nullptr);
    worksheet_write_string(sheet, 0, col, kHeadings[col].text, f.heading);
  }
  worksheet_freeze_panes(sheet, 1, 0);
  lxw_row_t row = 1;
  for (std::uint32_t i : RowOrder(data)) EntryRow(sheet, row++, data, data.entries[i], today, f);
  // After the loop row is the line for the totals. The filter ends one row above it, so filtering
  // or sorting the entries leaves the totals in place; with no entries it covers the heading
  // alone.
  worksheet_autofilter(sheet, 0, 0, row - 1, kColumnCount - 1);
  TotalsRow(sheet, row, data, f);
}

void DetailsSheet(lxw_workbook* book, const ClaimData& data, const ClaimDetails& details,
                  const console::DateTime& today, const Formats& f) {
  lxw_worksheet* sheet = workbook_add_worksheet(book, "Claim details");
  worksheet_set_column(sheet, 0, 0, 26, nullptr);
  worksheet_set_column(sheet, 1, 1, 60, f.text);
  lxw_row_t row = 0;
  for (const DetailFieldName& field : DetailFields()) {
    worksheet_write_string(sheet, row, 0, field.caption, f.total_label);
    // The row advances even when the detail is empty, so its caption stands beside a blank cell.
    Text(sheet, row++, 1, details[field.field], f.text);
  }
  const std::pair<const char*, std::string> facts[] = {
      {"Catalog", Shown(data.catalog_name)},
      {"Report date", ReportDate(today)},
      {"Part reported", PartText(data)},
  };
  for (const auto& [caption, value] : facts) {
    worksheet_write_string(sheet, row, 0, caption, f.total_label);
    Text(sheet, row++, 1, value, f.text);
  }
  worksheet_write_string(sheet, row, 0, "Entries", f.total_label);
  worksheet_write_number(sheet, row++, 1, static_cast<double>(data.entries.size()), nullptr);
  worksheet_write_string(sheet, row, 0, "Total replacement value", f.total_label);
  worksheet_write_number(sheet, row, 1, data.total, f.money);
}

// Two-digit years: the century that puts the year no later than today.
int FullYear(int year, int digits, int this_year) {
  if (digits == 4) return year;
  // With this_year 2024 the century is 2000: 24 becomes 2024, while 25 would be 2025 and so
  // becomes 1925.
  const int century = this_year / 100 * 100;
  return century + year <= this_year ? century + year : century - 100 + year;
}

std::vector<std::string> DateParts(const std::string& text) {
  // Starting with one part means an empty text, like a leading, doubled or trailing separator,
  // leaves an empty part that the check below refuses.
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (c == '-' || c == '/' || c == '.') {
      parts.emplace_back();
    } else if (c >= '0' && c <= '9') {
      parts.back().push_back(c);
    } else {
      // A month's name or a blank inside the date ends here: an empty list means the text is no
      // date.
      return {};
    }
  }
  for (const std::string& p : parts) {
    // Parts of one, two or four digits pass, which also keeps them well within what atoi can read.
    if (p.empty() || p.size() > 4 || p.size() == 3) return {};
  }
  return parts;
}

}  // namespace

// Reads a year alone, a month and year, or a full date, and counts the birthdays passed since. A
// missing month or day counts as 1, so "1998" is taken as January 1, 1998. Text that fits no form
// gives no age.
std::optional<int> AgeInYears(const std::string& purchase_date, const console::DateTime& today) {
  std::string text = purchase_date;
  while (!text.empty() && text.back() == ' ') text.pop_back();
  // In an empty text find_first_not_of gives npos; min turns that into erasing nothing.
  text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
  const std::vector<std::string> parts = DateParts(text);
  if (parts.empty()) return std::nullopt;
  std::vector<int> n;
  for (const std::string& p : parts) n.push_back(std::atoi(p.c_str()));
  int year = 0, month = 1, day = 1;
  // A lone number has to have four digits; "98" falls through to the last branch and gives no age.
  if (parts.size() == 1 && parts[0].size() == 4) {
    year = n[0];
  } else if (parts.size() == 2) {
    // Four digits in front mark the year, so "1998-03" and "3/98" both mean March 1998.
    const bool year_first = parts[0].size() == 4;
    year = FullYear(n[year_first ? 0 : 1], static_cast<int>(parts[year_first ? 0 : 1].size()), today.year);
    month = n[year_first ? 1 : 0];
  } else if (parts.size() == 3) {
    const bool year_first = parts[0].size() == 4;
    year = year_first ? n[0] : FullYear(n[2], static_cast<int>(parts[2].size()), today.year);
    month = n[year_first ? 1 : 0];
    // Without a year in front the order is month, day, year: "3/15/98" is March 15, while
    // "15/3/98" gives month 15 and is refused below.
    day = n[year_first ? 2 : 1];
  } else {
    return std::nullopt;
  }
  // The day is held to 31 whatever the month, so "2/31/98" still gets an age. A four-digit year
  // such as "0098" is refused.
  if (month < 1 || month > 12 || day < 1 || day > 31 || year < 1000) return std::nullopt;
  int age = today.year - year;
  // The year is not full until the day comes round: bought 6/15/2020 and reported on 6/10/2024,
  // the difference of 4 drops to 3.
  if (today.month < month || (today.month == month && today.day < day)) --age;
  // A purchase date after today has no age.
  if (age < 0) return std::nullopt;
  return age;
}

std::size_t WriteClaimSpreadsheet(const ClaimData& data, const ClaimDetails& details, const console::DateTime& date,
                                  console::OutputFiles& outputs, const std::string& path) {
  auto output = outputs.Create(path);  // a folder that cannot be written fails here, before any work
  // Lives until the function returns or throws, so the folder outlasts the copy below and is
  // cleaned up on failure as well.
  const ScratchFolder scratch;
  lxw_workbook_options options{};
  // The library's own temporary files go into the scratch folder too. The pointer is into
  // scratch's string, which must stay unchanged while it is in use.
  options.tmpdir = const_cast<char*>(scratch.path().c_str());
  lxw_workbook* book = workbook_new_opt(scratch.File().c_str(), &options);
  if (book == nullptr) {
    throw console::DeviceError(console::error_code::kDeviceIoError,
                               "cannot write " + console::TerminalSafe(path) + ": out of memory");
  }
  const Formats formats = MakeFormats(book);
  ContentsSheet(book, data, date, formats);
  DetailsSheet(book, data, details, date, formats);
  // Closing is what assembles the file on disk, and it frees the workbook with its sheets and
  // formats, on failure too; book and formats must not be used after this.
  if (const lxw_error error = workbook_close(book); error != LXW_NO_ERROR) {
    throw console::DeviceError(console::error_code::kDeviceIoError,
                               "cannot write " + console::TerminalSafe(path) + ": " + lxw_strerror(error));
  }
  CopyFileInto(scratch.File(), *output);
  // Committed last, so a failure in building, closing or copying leaves by its exception before
  // this point.
  output->Commit();
  return data.entries.size();
}

}  // namespace claim

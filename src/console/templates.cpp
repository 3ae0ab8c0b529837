#include "console/templates.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "console/concat.h"
#include "console/numbers.h"

namespace console {
namespace {

// A number as its significant decimal digits and the power of ten of the
// first one: value = d.ddd... x 10^exponent.
struct DecimalDigits {
  std::string digits;
  int exponent = 0;
};

// Infinity and NaN cannot be written: NaN counts as 0, an infinity as the
// largest finite magnitude of its sign.
double Writable(double value) {
  if (std::isnan(value)) return 0.0;
  if (std::isinf(value)) {
    return value > 0 ? std::numeric_limits<double>::max() : -std::numeric_limits<double>::max();
  }
  return value;
}

// The first `count` significant digits of |value| (rounded by the C
// library, independent of the locale since only digits and the exponent are
// read back).
DecimalDigits SignificantDigits(double value, int count) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*e", count - 1, std::fabs(value));
  DecimalDigits result;
  const char* p = buffer;
  for (; *p != 'e' && *p != '\0'; ++p) {
    if (*p >= '0' && *p <= '9') result.digits.push_back(*p);
  }
  if (*p == 'e') result.exponent = std::atoi(p + 1);
  return result;
}

// Adds one unit in the last place of a digit string; "99" becomes "100".
void IncrementDigits(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  digits.insert(digits.begin(), '1');
}

// The digits of |value| x 10^decimals rounded to a whole number. Rounding
// works on the 15 significant digits a user would see for the value, half
// away from zero, so 2.675 rounds to 2.68 although its binary value lies a
// little below.
std::string ScaledRoundedDigits(double value, int decimals) {
  constexpr int kSignificant = 15;
  const DecimalDigits d = SignificantDigits(value, kSignificant);
  const int kept = d.exponent + 1 + decimals;  // digits in front of the cut
  if (kept <= 0) return (kept == 0 && d.digits[0] >= '5') ? "1" : "0";
  if (kept >= kSignificant) return d.digits + std::string(kept - kSignificant, '0');
  std::string result = d.digits.substr(0, kept);
  if (d.digits[kept] >= '5') IncrementDigits(result);
  return result;
}

std::string GroupInThrees(std::string_view digits) {
  std::string grouped;
  grouped.reserve(digits.size() + digits.size() / 3);
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped.push_back(',');
    grouped.push_back(digits[i]);
  }
  return grouped;
}

// A number field: `integer_positions` counts its "#" and "," in front of
// the point; `decimals` its "#" after the point (the point only exists when
// there are some).
struct NumberField {
  int integer_positions = 0;
  int decimals = 0;
  bool has_point = false;
  bool grouped = false;

  int Width() const { return integer_positions + (has_point ? decimals + 1 : 0); }
};

// The number as the field writes it, without the blanks in front. A minus
// sign stands directly before the first digit; a value that rounds to zero
// has none.
std::string NumberText(double value, const NumberField& field) {
  value = Writable(value);
  std::string digits = ScaledRoundedDigits(value, field.decimals);
  if (digits.size() < static_cast<std::size_t>(field.decimals) + 1) {
    digits.insert(0, field.decimals + 1 - digits.size(), '0');
  }
  const std::size_t whole_length = digits.size() - field.decimals;
  std::string_view whole = std::string_view(digits).substr(0, whole_length);
  const std::string_view fraction = std::string_view(digits).substr(whole_length);
  while (whole.size() > 1 && whole.front() == '0') whole.remove_prefix(1);

  const bool is_zero = digits.find_first_not_of('0') == std::string::npos;
  std::string text;
  if (value < 0 && !is_zero) text.push_back('-');
  text += field.grouped ? GroupInThrees(whole) : std::string(whole);
  if (field.has_point) {
    text.push_back('.');
    text.append(fraction);
  }
  return text;
}

// Writes the number right-aligned in its field. A number too long for the
// field is written in full: a cut digit would show a wrong amount.
void AppendNumber(std::string& out, double value, const NumberField& field) {
  const std::string text = NumberText(value, field);
  const auto width = static_cast<std::size_t>(field.Width());
  if (text.size() < width) out.append(width - text.size(), ' ');
  out += text;
}

void AppendText(std::string& out, std::string_view text, std::size_t width) {
  const std::string_view shown = text.substr(0, width);
  out.append(shown);
  out.append(width - shown.size(), ' ');
}

// Reads a number field starting at the "#" at `pos`; leaves `pos` behind it.
NumberField ParseNumberField(std::string_view tmpl, std::size_t& pos) {
  NumberField field;
  while (pos < tmpl.size() && (tmpl[pos] == '#' || tmpl[pos] == ',')) {
    if (tmpl[pos] == ',') field.grouped = true;
    ++field.integer_positions;
    ++pos;
  }
  // A point belongs to the field only when a "#" follows it; otherwise it
  // is an ordinary character after the field, as in "(#####)."
  if (pos + 1 < tmpl.size() && tmpl[pos] == '.' && tmpl[pos + 1] == '#') {
    field.has_point = true;
    ++pos;
    while (pos < tmpl.size() && tmpl[pos] == '#') {
      ++field.decimals;
      ++pos;
    }
  }
  return field;
}

// The width of a text field "\", blanks, "\" starting at `pos`, or 0 when
// the backslash there does not open one (it is then an ordinary character).
std::size_t TextFieldWidth(std::string_view tmpl, std::size_t pos) {
  std::size_t end = pos + 1;
  while (end < tmpl.size() && tmpl[end] == ' ') ++end;
  if (end >= tmpl.size() || tmpl[end] != '\\') return 0;
  return end - pos + 1;
}

// Number in running-text form without its surrounding blanks, as a text
// field shows a number.
std::string BareRunningNumber(double value) {
  std::string text = RunningNumber(value);
  text.pop_back();  // trailing blank
  if (text.front() == ' ') text.erase(0, 1);
  return text;
}

class ValueCursor {
 public:
  explicit ValueCursor(const std::vector<TemplateValue>& values) : values_(values) {}

  double NextNumber() {
    const TemplateValue* v = Next();
    if (v == nullptr) return 0.0;
    if (const auto* number = std::get_if<double>(v)) return *number;
    return NumericValue(std::get<std::string>(*v));
  }

  // A text value is returned as a view into the caller's vector; a
  // converted number is kept in `scratch`.
  std::string_view NextText(std::string& scratch) {
    const TemplateValue* v = Next();
    if (v == nullptr) return {};
    if (const auto* text = std::get_if<std::string>(v)) return *text;
    scratch = BareRunningNumber(std::get<double>(*v));
    return scratch;
  }

 private:
  const TemplateValue* Next() { return next_ < values_.size() ? &values_[next_++] : nullptr; }

  const std::vector<TemplateValue>& values_;
  std::size_t next_ = 0;
};

// Running-text digits of a value that is not written as a plain whole
// number: 7 significant digits, trailing zeros dropped, no leading zero in
// front of the point (".5"), and the exponent form "1.5E+20" only for
// magnitudes outside everyday amounts.
std::string RunningDigits(double magnitude) {
  constexpr int kSignificant = 7;
  DecimalDigits d = SignificantDigits(magnitude, kSignificant);
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();

  constexpr int kSmallestPositional = -7;
  constexpr int kLargestPositional = 15;
  if (d.exponent < kSmallestPositional || d.exponent > kLargestPositional) {
    std::string text(1, d.digits[0]);
    if (d.digits.size() > 1) text.append(".").append(d.digits, 1);
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "E%c%02d", d.exponent < 0 ? '-' : '+',
                  std::abs(d.exponent));
    return text + exponent;
  }
  if (d.exponent < 0) return Concat({".", std::string(-d.exponent - 1, '0'), d.digits});
  const auto whole_length = static_cast<std::size_t>(d.exponent) + 1;
  if (d.digits.size() <= whole_length) {
    return d.digits + std::string(whole_length - d.digits.size(), '0');
  }
  return d.digits.substr(0, whole_length) + "." + d.digits.substr(whole_length);
}

}  // namespace

std::string FormatTemplate(std::string_view tmpl, const std::vector<TemplateValue>& values) {
  std::string out;
  out.reserve(tmpl.size() + 8);
  ValueCursor cursor(values);
  std::string scratch;
  std::size_t pos = 0;
  while (pos < tmpl.size()) {
    const char c = tmpl[pos];
    if (c == '#') {
      const NumberField field = ParseNumberField(tmpl, pos);
      AppendNumber(out, cursor.NextNumber(), field);
    } else if (const std::size_t width = c == '\\' ? TextFieldWidth(tmpl, pos) : 0; width > 0) {
      AppendText(out, cursor.NextText(scratch), width);
      pos += width;
    } else {
      out.push_back(c);
      ++pos;
    }
  }
  return out;
}

std::string FormatTemplate(std::string_view tmpl, double value) {
  return FormatTemplate(tmpl, std::vector<TemplateValue>{value});
}

std::string FormatTemplate(std::string_view tmpl, std::string_view text) {
  return FormatTemplate(tmpl, std::vector<TemplateValue>{std::string(text)});
}

std::string RunningNumber(double value) {
  value = Writable(value);
  const double magnitude = std::fabs(value);
  std::string text(1, value < 0 ? '-' : ' ');
  constexpr double kLargestPlainWhole = 1e16;
  if (magnitude == 0.0) {
    text += '0';  // negative zero too
    text[0] = ' ';
  } else if (magnitude < kLargestPlainWhole && magnitude == std::trunc(magnitude)) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.0f", magnitude);
    text += buffer;
  } else {
    text += RunningDigits(magnitude);
  }
  text += ' ';
  return text;
}

}  // namespace console

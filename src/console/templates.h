// The output template formatter shared by screen, printer and files.
//
// A template is literal text with fields. A text field is a backslash, zero
// or more blanks and a backslash; its width is the blanks plus 2, the value
// left-aligned, blank-filled or cut. A number field is a run of "#" with
// optional "," among or right after them, optionally "." and more "#"; the
// value is rounded to the decimals after the ".", grouped in threes when the
// field holds a ",", and right-aligned. Everything else is copied as it is.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace console {

// One value for one field of a template, in order.
using TemplateValue = std::variant<double, std::string>;

// Formats `tmpl` with `values`, one per field. A field without a value is
// written as if it had the value 0 or the empty text; a value of the wrong
// kind is converted (a number for a text field is written in running-text
// form without blanks, a text for a number field by its numeric value).
std::string FormatTemplate(std::string_view tmpl, const std::vector<TemplateValue>& values);

// Shorthands for the common one-value templates.
std::string FormatTemplate(std::string_view tmpl, double value);
std::string FormatTemplate(std::string_view tmpl, std::string_view text);

// A number as running text writes it: a leading blank (or "-" when
// negative), the digits, a trailing blank. Whole numbers print without a
// decimal point; others with up to 7 significant digits ("ERROR CODE: " and
// 53 give "ERROR CODE:  53 ").
std::string RunningNumber(double value);

}  // namespace console

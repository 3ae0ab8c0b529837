/*
 * Turns a path into a single file name in steps whose order matters: the last part is taken,
 * unwanted bytes are dropped, and only then is the length cut, so the limit applies to the bytes
 * that remain. Numbered variants use the same rule for where an extension starts.
 */
#include "attachments/safe_name.h"

#include "console/concat.h"

namespace attachments {
namespace {

constexpr std::size_t kMaxNameBytes = 200;
constexpr std::size_t kMaxExtensionBytes = 16;

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }
bool IsUtf8Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

std::string LastPart(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string WithoutUnsafeBytes(const std::string& name) {
  std::string out;
  for (char ch : name) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (IsControl(c)) continue;
    if (c == '\\') ch = '_';
    // Compares with what was kept, not with the previous input byte, so two dots parted by a
    // dropped control byte still collapse into one.
    if (ch == '.' && !out.empty() && out.back() == '.') continue;
    out.push_back(ch);
  }
  std::size_t first = out.find_first_not_of('.');
  out.erase(0, first == std::string::npos ? out.size() : first);
  while (!out.empty() && (out.back() == '.' || out.back() == ' ')) out.pop_back();
  return out;
}

// Where the extension starts ("." included), or npos.
std::size_t ExtensionStart(const std::string& name) {
  std::size_t dot = name.find_last_of('.');
  // The length counts the dot, so at most 15 bytes may follow it; a longer tail belongs to the
  // stem.
  if (dot == std::string::npos || dot == 0 || name.size() - dot > kMaxExtensionBytes) return std::string::npos;
  return dot;
}

// Cuts text to at most length bytes without splitting a UTF-8 character.
std::string CutAt(const std::string& text, std::size_t length) {
  // Past this test text[length] exists and is the first byte left out. While it is a continuation
  // byte, the cut moves back to that character's start.
  if (text.size() <= length) return text;
  while (length > 0 && IsUtf8Continuation(static_cast<unsigned char>(text[length]))) --length;
  return text.substr(0, length);
}

std::string Shortened(const std::string& name) {
  if (name.size() <= kMaxNameBytes) return name;
  std::size_t dot = ExtensionStart(name);
  std::string extension = dot == std::string::npos ? "" : name.substr(dot);
  std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
  // The extension is at most 16 bytes, so the subtraction leaves at least 184 for the stem.
  return CutAt(stem, kMaxNameBytes - extension.size()) + extension;
}

}  // namespace

std::string SafeName(const std::string& path) {
  std::string name = Shortened(WithoutUnsafeBytes(LastPart(path)));
  return name.empty() ? "attachment" : name;
}

std::string NumberedName(const std::string& name, int n) {
  if (n <= 1) return name;
  std::size_t dot = ExtensionStart(name);
  const std::string suffix = console::Concat({"-", std::to_string(n)});
  if (dot == std::string::npos) return name + suffix;
  return name.substr(0, dot) + suffix + name.substr(dot);
}

}  // namespace attachments

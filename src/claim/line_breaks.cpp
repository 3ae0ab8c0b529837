#include "claim/line_breaks.h"

#include <algorithm>
#include <vector>

namespace claim {
namespace {

// The length of the UTF-8 sequence a lead byte begins (1 for a stray byte).
std::size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  for (;;) {
    const std::size_t blank = text.find(' ', at);
    if (blank == std::string_view::npos) {
      words.push_back(text.substr(at));
      return words;
    }
    words.push_back(text.substr(at, blank - at));
    at = blank + 1;
  }
}

// A word too wide for a line of its own, cut into pieces that each take
// as many whole characters as fit (at least one, so the cutting ends).
std::vector<std::string> Cut(std::string_view word, double width, const AdvanceOf& advance) {
  std::vector<std::string> pieces;
  std::size_t at = 0;
  while (at < word.size()) {
    std::size_t end = at;
    while (end < word.size()) {
      const std::size_t next = std::min(word.size(), end + SequenceLength(static_cast<unsigned char>(word[end])));
      if (end > at && advance(word.substr(at, next - at)) > width) break;
      end = next;
    }
    pieces.emplace_back(word.substr(at, end - at));
    at = end;
  }
  return pieces;
}

// One paragraph: a text without line ends of its own.
std::string BreakParagraph(std::string_view text, double width, const AdvanceOf& advance) {
  if (advance(text) <= width) return std::string(text);
  const double blank = advance(" ");
  std::vector<std::string> lines;
  std::string line;
  double line_width = 0;
  bool started = false;
  for (std::string_view word : Words(text)) {
    const double w = advance(word);
    if (started && line_width + blank + w <= width) {
      line += ' ';
      line += word;
      line_width += blank + w;
      continue;
    }
    if (started) lines.push_back(line);
    started = true;
    if (w <= width) {
      line = std::string(word);
      line_width = w;
      continue;
    }
    std::vector<std::string> pieces = Cut(word, width, advance);
    line = pieces.back();
    line_width = advance(line);
    pieces.pop_back();
    for (std::string& piece : pieces) lines.push_back(std::move(piece));
  }
  lines.push_back(line);
  std::string out = lines.front();
  for (std::size_t i = 1; i < lines.size(); ++i) out += "\n" + lines[i];
  return out;
}

}  // namespace

std::string BreakAtBlanks(std::string_view text, double width, const AdvanceOf& advance) {
  std::string out;
  for (std::size_t at = 0;;) {
    const std::size_t end = text.find('\n', at);
    out += BreakParagraph(text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at), width,
                          advance);
    if (end == std::string_view::npos) return out;
    out += '\n';
    at = end + 1;
  }
}

}  // namespace claim

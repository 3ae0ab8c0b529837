/*
 * Turns a line of key names into queued key events and hands them out in place of a keyboard. Type
 * and TypeChar append to one queue, script_, which Poll, Wait and WaitFor drain from the front.
 * Poll takes a key only if it is marked as typed ahead, while Wait takes whichever is next and
 * throws ScriptEnded once none is left.
 */
#include "console/scripted_terminal.h"

#include <map>

namespace console {
namespace {

std::optional<KeyEvent> NamedKey(std::string_view token) {
  static const std::map<std::string_view, KeyEvent> kNames = {
      {"Esc", KeyEvent::Char(27)},         {"Enter", KeyEvent::Char(13)},
      {"Tab", KeyEvent::Char(9)},          {"Bksp", KeyEvent::Char(8)},
      {"Space", KeyEvent::Char(' ')},      {"Up", KeyEvent::Extended(scan::kUp)},
      {"Down", KeyEvent::Extended(scan::kDown)}, {"Left", KeyEvent::Extended(scan::kLeft)},
      {"Right", KeyEvent::Extended(scan::kRight)}, {"PgUp", KeyEvent::Extended(scan::kPgUp)},
      {"PgDn", KeyEvent::Extended(scan::kPgDn)},   {"Home", KeyEvent::Extended(scan::kHome)},
      {"End", KeyEvent::Extended(scan::kEnd)},     {"Ins", KeyEvent::Extended(scan::kIns)},
      {"Del", KeyEvent::Extended(scan::kDel)},
  };
  if (auto it = kNames.find(token); it != kNames.end()) return it->second;
  // F11 fits this length test but fails the range below, so the parser types it as the three keys
  // F, 1 and 1.
  if (token.size() >= 2 && token.size() <= 3 && token[0] == 'F') {
    int n = 0;
    for (char c : token.substr(1)) {
      if (c < '0' || c > '9') return std::nullopt;
      n = n * 10 + (c - '0');
    }
    if (n >= 1 && n <= 10) return KeyEvent::Function(n);
  }
  return std::nullopt;
}

}  // namespace

std::vector<ScriptedKey> ParseKeyScript(std::string_view script) {
  std::vector<ScriptedKey> keys;
  std::size_t i = 0;
  while (i < script.size()) {
    if (script[i] == ' ') {
      ++i;
      continue;
    }
    std::size_t end = script.find(' ', i);
    if (end == std::string_view::npos) end = script.size();
    std::string_view token = script.substr(i, end - i);
    i = end;
    bool ahead = false;
    // A lone "~" fails the size test and stays a literal key.
    if (token.size() > 1 && token[0] == '~') {
      ahead = true;
      token.remove_prefix(1);
    }
    if (auto named = NamedKey(token)) {
      keys.push_back({*named, ahead});
    } else {
      for (char c : token) keys.push_back({KeyEvent::Char(static_cast<std::uint8_t>(c)), ahead});
    }
  }
  return keys;
}

void ScriptedTerminal::Type(std::string_view script) {
  for (auto& key : ParseKeyScript(script)) script_.push_back(key);
}

void ScriptedTerminal::TypeChar(std::uint8_t ch, bool typed_ahead) {
  script_.push_back({KeyEvent::Char(ch), typed_ahead});
}

std::optional<KeyEvent> ScriptedTerminal::Poll(const Screen&) {
  // Only the front key counts: with "a ~b" queued, polls find nothing until Wait has taken a; the
  // next Poll then returns b.
  if (script_.empty() || !script_.front().typed_ahead) return std::nullopt;
  KeyEvent e = script_.front().event;
  script_.pop_front();
  return e;
}

KeyEvent ScriptedTerminal::Wait(const Screen&) {
  // Counted before the throw, so the read that ends the script is included.
  ++waits_;
  if (script_.empty()) throw ScriptEnded();
  KeyEvent e = script_.front().event;
  script_.pop_front();
  return e;
}

std::optional<KeyEvent> ScriptedTerminal::WaitFor(const Screen& screen, std::chrono::milliseconds, WakeUp& wake) {
  // A pending wake-up goes first and leaves both script_ and waits_ untouched.
  if (wake.Take()) return std::nullopt;
  return Wait(screen);
}

void ScriptedTerminal::Restore(std::string_view closing_line) {
  if (restored_) return;
  restored_ = true;
  closing_line_ = std::string(closing_line);
}

}  // namespace console

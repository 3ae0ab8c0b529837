#include "console/keyboard.h"

namespace console {

void Keyboard::AssignFunctionKey(int n, std::string text) {
  if (n >= 1 && n <= 10) assigned_[static_cast<std::size_t>(n)] = std::move(text);
}

void Keyboard::ClearAssignments() { assigned_.fill({}); }

std::string Keyboard::Deliver(const KeyEvent& event) {
  switch (event.kind) {
    case KeyEvent::Kind::kChar:
      return CharKey(event.code);
    case KeyEvent::Kind::kExtended:
      return ExtendedKey(event.code);
    case KeyEvent::Kind::kFunction: {
      const std::string& text = event.code <= 10 ? assigned_[event.code] : std::string();
      if (text.empty()) return ExtendedKey(static_cast<std::uint8_t>(scan::kF1 + event.code - 1));
      // Each character of the assignment arrives as a keystroke of its own.
      for (std::size_t i = 1; i < text.size(); ++i) pending_.push_back(text[i]);
      return std::string(1, text[0]);
    }
  }
  return {};
}

std::string Keyboard::Poll() {
  if (!pending_.empty()) {
    char c = pending_.front();
    pending_.pop_front();
    return std::string(1, c);
  }
  auto event = terminal_.Poll(screen_);
  if (!event) return {};
  return Deliver(*event);
}

std::string Keyboard::Read() {
  if (!pending_.empty()) return Poll();
  return Deliver(terminal_.Wait(screen_));
}

char Keyboard::WaitForKey() { return Read().front(); }

void Keyboard::DiscardOne() { Poll(); }

}  // namespace console

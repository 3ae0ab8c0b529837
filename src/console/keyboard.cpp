#include "console/keyboard.h"

namespace console {

void Keyboard::AssignFunctionKey(int n, std::string text) {
  // Slot 0 stays empty, so key numbers index the array directly; other numbers are ignored.
  if (n >= 1 && n <= 10) assigned_[static_cast<std::size_t>(n)] = std::move(text);
}

void Keyboard::ClearAssignments() { assigned_.fill({}); }

Key Keyboard::Deliver(const KeyEvent& event) {
  switch (event.kind) {
    case KeyEvent::Kind::kChar:
      return {CharKey(event.code), false};
    case KeyEvent::Kind::kExtended:
      return {ExtendedKey(event.code), false};
    case KeyEvent::Kind::kFunction: {
      const std::string& text = event.code <= 10 ? assigned_[event.code] : std::string();
      if (text.empty()) return {ExtendedKey(static_cast<std::uint8_t>(scan::kF1 + event.code - 1)), true};
      // Each character of the assignment arrives as a keystroke of its own.
      for (std::size_t i = 1; i < text.size(); ++i) pending_.push_back(text[i]);
      return {std::string(1, text[0]), true};
    }
  }
  return {};
}

Key Keyboard::Poll() {
  if (!pending_.empty()) {
    char c = pending_.front();
    pending_.pop_front();
    return {std::string(1, c), true};
  }
  auto event = terminal_.Poll(screen_);
  if (!event) return {};
  return Deliver(*event);
}

Key Keyboard::Read() {
  if (!pending_.empty()) return Poll();
  return Deliver(terminal_.Wait(screen_));
}

Key Keyboard::ReadWithin(std::chrono::milliseconds timeout, WakeUp& wake) {
  if (!pending_.empty()) return Poll();
  const std::optional<KeyEvent> event = terminal_.WaitFor(screen_, timeout, wake);
  return event ? Deliver(*event) : Key{};
}

// An extended key gives character 0 here and its scan code is lost.
char Keyboard::WaitForKey() { return Read().text.front(); }

// Of a queued assignment this drops one character, not the rest.
void Keyboard::DiscardOne() { Poll(); }

}  // namespace console

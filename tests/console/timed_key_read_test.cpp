// The timed key read of the keyboard on the scripted terminal, and the
// wake-up another thread gives it.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "console/keyboard.h"
#include "console/scripted_terminal.h"
#include "console/wake_up.h"

namespace {

using std::chrono::seconds;

// Take clears the notification it reports, so two Notify calls give one true and then false.
TEST(WakeUp, NotificationsBeforeATakeAreOneAndATakeNeverWaits) {
  console::WakeUp wake;
  EXPECT_FALSE(wake.Take());
  wake.Notify();
  wake.Notify();
  EXPECT_TRUE(wake.Take());
  EXPECT_FALSE(wake.Take());
  std::thread other([&wake] { wake.Notify(); });
  other.join();
  EXPECT_TRUE(wake.Take()) << "a notification from another thread";
}

TEST(TimedKeyRead, AWakeUpIsAnsweredAndOtherwiseTheNextKeyComes) {
  console::ScriptedTerminal terminal;
  console::Screen screen;
  console::Keyboard keys(terminal, screen);
  console::WakeUp wake;
  terminal.Type("A F2");
  // F2 in the script now stands for two keys, X and Y; keys from the assignment come back with
  // true in the Key, the typed A with false.
  keys.AssignFunctionKey(2, "XY");

  wake.Notify();
  EXPECT_TRUE(keys.ReadWithin(seconds(1), wake).empty()) << "the notification comes before the key";
  EXPECT_EQ(keys.ReadWithin(seconds(1), wake), (console::Key{"A", false}));
  EXPECT_EQ(keys.ReadWithin(seconds(1), wake), (console::Key{"X", true}));
  wake.Notify();
  EXPECT_EQ(keys.ReadWithin(seconds(1), wake), (console::Key{"Y", true}))
      << "the rest of an assignment is typed already: it comes before the notification";
  // The notification that Y went ahead of was kept and is answered now.
  EXPECT_TRUE(keys.ReadWithin(seconds(1), wake).empty());
  EXPECT_THROW(keys.ReadWithin(seconds(1), wake), console::ScriptEnded) << "a used-up script ends the run";
  // The three are the reads that gave A and X and the one that threw; Y was already typed, and two
  // reads were answered by a notification.
  EXPECT_EQ(terminal.waits(), 3) << "each read that found no notification was a blocking read";
}

}  // namespace

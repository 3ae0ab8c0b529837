// Function 9 on the scripted terminal: the screen serves until ESC, sleeping
// in its key read between the server's news, and draws what the server
// told meanwhile (a phone paired, the new pairing address).
#include <gtest/gtest.h>
#include <httplib.h>

#include <regex>
#include <string>

#include "utility_harness.h"

namespace {

using utility_test::ScreenDump;
using utility_test::UtilityHarness;

constexpr int kLogColumn = 42;

// The pairing address on row 4: scheme, host and port, and the path.
std::smatch PairingAddress(const std::string& row) {
  static const std::regex address(R"((http://127\.0\.0\.1:[0-9]+)(/pair/[0-9a-f]+))");
  std::smatch found;
  std::regex_search(row, found, address);
  return found;
}

TEST(UtilityPhoneScreen, ServesUntilEscAndDrawsWhatTheServerToldWhileItWaited) {
  UtilityHarness h;
  h.dir.CopyFrom(std::string(BB_FIXTURES_DIR) + "/catalog-small");
  h.Run("9 Enter");
  ASSERT_TRUE(h.Shows("Open this address on the phone, or scan the code:")) << ScreenDump(h.screen());
  EXPECT_EQ(h.Text(6, kLogColumn, 22), "Serving; ESC stops it.");
  EXPECT_EQ(h.Text(25, 1, 20), " ESC - STOP SERVING ");
  const std::string row = h.Row(4);
  const std::smatch address = PairingAddress(row);
  ASSERT_FALSE(address.empty()) << row;
  const int waits = h.terminal.waits();

  // A phone pairs while the screen waits for a key: the server's news is
  // drawn at the screen's next look, and the screen waits again.
  httplib::Client phone(address[1].str());
  const httplib::Result paired = phone.Get(address[2].str());
  ASSERT_TRUE(paired) << httplib::to_string(paired.error());
  EXPECT_EQ(paired->status, 303);
  h.Press("x");
  EXPECT_EQ(h.Text(7, kLogColumn, 30), "A phone paired from 127.0.0.1.") << ScreenDump(h.screen());
  EXPECT_NE(h.Row(4), row) << "the used pairing address gives way to a new one";
  EXPECT_FALSE(PairingAddress(h.Row(4)).empty()) << h.Row(4);
  EXPECT_EQ(h.terminal.waits(), waits + 1) << "after drawing the news the screen waits again, once";

  h.Press("Esc");
  EXPECT_TRUE(h.Shows("Select a function:")) << ScreenDump(h.screen());
  EXPECT_FALSE(phone.Get("/")) << "the server stopped with the screen";
}

}  // namespace

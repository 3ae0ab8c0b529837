// The pairing code on the console reads back, by a QR reader, as the
// address it was drawn from, and fits the screen beside its text.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "phone/qr_code.h"
#include "support/temp_dir.h"

namespace {

// The rows as a greyscale picture, each module `scale` pixels square:
// a drawn half is light, a blank one dark, as the console shows them.
void WritePicture(const std::vector<std::string>& rows, const std::string& path, int scale = 6) {
  const int width = static_cast<int>(rows.at(0).size()), height = static_cast<int>(rows.size()) * 2;
  std::ofstream out(path, std::ios::binary);
  out << "P5\n" << width * scale << " " << height * scale << "\n255\n";
  for (int y = 0; y < height * scale; ++y) {
    const int module_row = y / scale;
    const std::string& row = rows[static_cast<std::size_t>(module_row / 2)];
    for (int x = 0; x < width * scale; ++x) {
      const auto glyph = static_cast<unsigned char>(row[static_cast<std::size_t>(x / scale)]);
      const bool top = module_row % 2 == 0;
      const bool light = glyph == 219 || (top ? glyph == 223 : glyph == 220);
      out.put(static_cast<char>(light ? 255 : 0));
    }
  }
}

std::string Decoded(const std::string& path) {
  std::string text;
  if (FILE* pipe = ::popen(("zbarimg -q --raw " + path + " 2>/dev/null").c_str(), "r")) {
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) text += buffer;
    ::pclose(pipe);
  }
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

TEST(PairingCode, ReadsBackAsTheAddressAndFitsTheConsole) {
  if (std::system("command -v zbarimg >/dev/null 2>&1") != 0) GTEST_SKIP() << "zbarimg (zbar-tools) is not installed";
  testing_support::TempDir dir;
  for (const std::string url : {"http://127.0.0.1:8080/pair/0123456789abcdef0123456789abcdef",
                                "https://192.168.100.200:65535/pair/ffffffffffffffffffffffffffffffff"}) {
    const std::vector<std::string> rows = phone::QrRows(url);
    ASSERT_FALSE(rows.empty()) << url;
    EXPECT_LE(rows.size(), 20u) << "with the address line and the legend on 25 rows";
    EXPECT_LE(rows[0].size(), 40u) << "half of an 80-column screen";
    const std::string picture = (dir / "code.pgm").string();
    WritePicture(rows, picture);
    EXPECT_EQ(Decoded(picture), url);
  }
}

}  // namespace

/*
 * Encodes a text with libqrencode and packs each pair of module rows into one line of block
 * characters, adding the light border as it goes.
 */
#include "phone/qr_code.h"

#include <qrencode.h>

#include <memory>

namespace phone {
namespace {

constexpr char kUpperHalf = static_cast<char>(223);
constexpr char kLowerHalf = static_cast<char>(220);
constexpr char kFullBlock = static_cast<char>(219);

struct CodeRelease {
  void operator()(QRcode* code) const { QRcode_free(code); }
};

}  // namespace

std::vector<std::string> QrRows(const std::string& text) {
  // Version 0 lets the library pick the smallest version that holds the text.
  std::unique_ptr<QRcode, CodeRelease> code(QRcode_encodeString8bit(text.c_str(), 0, QR_ECLEVEL_L));
  if (!code) return {};
  const int width = code->width;
  const int side = width + 2 * kQrQuietZone;
  // Light where the module is not dark; the border is light.
  auto light = [&](int row, int column) {
    const int r = row - kQrQuietZone, c = column - kQrQuietZone;
    if (r < 0 || c < 0 || r >= width || c >= width) return true;
    return (code->data[r * width + c] & 1) == 0;
  };
  std::vector<std::string> rows;
  for (int row = 0; row < side; row += 2) {
    std::string line;
    for (int column = 0; column < side; ++column) {
      const bool top = light(row, column);
      // QR widths are odd, so the last line has no lower module: a width of 29 gives a side of 33
      // and 17 lines.
      const bool bottom = row + 1 < side ? light(row + 1, column) : false;
      line += top && bottom ? kFullBlock : top ? kUpperHalf : bottom ? kLowerHalf : ' ';
    }
    rows.push_back(std::move(line));
  }
  return rows;
}

}  // namespace phone

/*
 * Replaces colour numbers outside 0..30, then derives the arrow colour from the corrected
 * foreground: 99 on 0 gives arrows in 7.
 */
#include "console/program_context.h"

namespace console {

Palette PaletteFromSettings(std::int16_t fore, std::int16_t back) {
  Palette palette{fore, back, 7};
  if (fore > 30 || fore < 0 || fore == back) palette.fore = 7;
  if (back > 30 || back < 0) palette.back = 0;
  palette.arrow = palette.fore == 15 ? 14 : palette.fore;
  return palette;
}

}  // namespace console

// The hand-back to KARDO: CAVEL ends and KARDO starts from the beginning.
// Nothing is saved on the way.
#include "cavel/screens.h"

namespace cavel {

Step HandBack(Cavel& cavel) {
  cavel.NormalColours();
  cavel.con.Clear();
  cavel.con.At(1, 1, "LOADING MAIN MENU ");
  cavel.con.terminal().Flush(cavel.con.screen());
  cavel.hand_over.Start("KARDO");
  return Step::kEnd;  // not reached: the hand-over ends CAVEL or throws
}

}  // namespace cavel

/*
 * Draws the items and maps keys to moves or choices. The bar's position lives in the caller's
 * variable, held by reference, so it must outlive the menu; moving repaints just the two items
 * concerned.
 */
#include "console/menu.h"

#include "console/keys.h"

namespace console {

Menu::Menu(ProgramContext& program, int column, std::vector<MenuItem> items, int& highlighted)
    : program_(program), column_(column), items_(std::move(items)), highlighted_(highlighted) {}

void Menu::DrawItem(int item, bool highlighted) {
  if (highlighted) {
    program_.ReverseColours();
  } else {
    program_.NormalColours();
  }
  const MenuItem& shown = items_[static_cast<std::size_t>(item - 1)];
  program_.con.At(shown.row, column_, shown.text);
  program_.NormalColours();
}

void Menu::Draw() {
  for (int item = 1; item <= size(); ++item) DrawItem(item, item == highlighted_);
}

void Menu::Move(int delta) {
  DrawItem(highlighted_, false);
  // Adding size() keeps the remainder from going negative: Up from item 1 of 4 gives -1, then 3,
  // then item 4.
  highlighted_ = ((highlighted_ - 1 + delta) % size() + size()) % size() + 1;
  DrawItem(highlighted_, true);
}

bool Menu::MoveBy(const Key& key) {
  if (IsExtendedKey(key, scan::kDown)) {
    Move(+1);
    return true;
  }
  if (IsExtendedKey(key, scan::kUp)) {
    Move(-1);
    return true;
  }
  return false;
}

// A digit chooses without moving the bar; items past 9 need Enter.
int Menu::ChosenBy(const Key& key) const {
  if (IsEnter(key)) return highlighted_;
  if (key.text.size() != 1) return 0;
  const int digit = key.code() - '0';
  return digit >= 1 && digit <= size() ? digit : 0;
}

}  // namespace console

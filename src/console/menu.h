// A menu of numbered items in one column: the highlighted item in reverse
// colours, Up and Down moving the bar around the ends, Enter choosing the
// highlighted item and a digit its item. The program keeps which item is
// highlighted (some keep it from one visit of the menu to the next).
#pragma once

#include <string>
#include <vector>

#include "console/keyboard.h"
#include "console/program_context.h"

namespace console {

struct MenuItem {
  int row;
  std::string text;
};

class Menu {
 public:
  // `highlighted` (1..items) is the program's own note of the bar.
  Menu(ProgramContext& program, int column, std::vector<MenuItem> items, int& highlighted);

  int size() const { return static_cast<int>(items_.size()); }

  // Every item, the highlighted one in reverse; normal colours afterwards.
  void Draw();
  // Moves the bar `delta` items on, around the ends.
  void Move(int delta);
  // Up and Down move the bar: whether `key` was one of them.
  bool MoveBy(const Key& key);
  // The item `key` chooses: the highlighted one for Enter, item n for the
  // digit n; 0 for any other key.
  int ChosenBy(const Key& key) const;

 private:
  void DrawItem(int item, bool highlighted);

  ProgramContext& program_;
  int column_;
  std::vector<MenuItem> items_;
  int& highlighted_;
};

}  // namespace console

#include "sheetcore/save_as_box.h"

#include <utility>

namespace {
SaveAsChooser& chooser() {
  static SaveAsChooser c;
  return c;
}
}  // namespace

void set_save_as_chooser(SaveAsChooser c) { chooser() = std::move(c); }
void reset_save_as_chooser() { chooser() = nullptr; }

bool choose_save_as(const SaveAsRequest& request, SaveAsChoice& choice) {
  return chooser() && chooser()(request, choice);
}

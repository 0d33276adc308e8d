// The page setup dialog as the user edits it: paper, orientation, margins in inches and the
// page model's first-column option, taken from the page setup record and given back on OK.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct PageSetupDialog;

namespace printdlg {

class PageSetupModel {
 public:
  // The papers offered: code and name.
  static const std::vector<std::pair<short, const char*>>& papers();

  explicit PageSetupModel(const PageSetupDialog& record);
  // Empty when the values fit the paper, else the message (nothing is given back then).
  std::string validate() const;
  // Writes the values into the record; false (record unchanged) when they do not validate.
  bool store(PageSetupDialog& record) const;

  short paper = 1;
  bool landscape = false;
  double left = 0, top = 0, right = 0, bottom = 0;  // inches
  double min_top = 0, min_bottom = 0;                // inches, from the printer
  bool first_column_only = true;
};

}  // namespace printdlg

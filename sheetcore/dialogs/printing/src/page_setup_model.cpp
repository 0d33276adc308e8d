#include "sheetdialogs/page_setup_model.h"

#include <cstdio>

#include "sheetcore/page_setup_dialog.h"

namespace printdlg {

namespace page_setup_model {
// Dialog units per inch: hundredths of a millimetre when the record says so, else thousandths
// of an inch.
double per_inch(unsigned flags) { return (flags & PSD_INHUNDREDTHSOFMILLIMETERS) != 0 ? 2540.0 : 1000.0; }
double inches(int units, unsigned flags) { return units / per_inch(flags); }
int units(double inches, unsigned flags) { return static_cast<int>(inches * per_inch(flags) + 0.5); }
}  // namespace page_setup_model

const std::vector<std::pair<short, const char*>>& PageSetupModel::papers() {
  static const std::vector<std::pair<short, const char*>> list = {
      {PAPER_LETTER, "Letter"}, {PAPER_LEGAL, "Legal"}, {PAPER_A3, "A3"}, {PAPER_A4, "A4"}, {PAPER_A5, "A5"}};
  return list;
}

PageSetupModel::PageSetupModel(const PageSetupDialog& r) {
  if (r.settings.mode) {
    paper = r.settings.mode->paper_size;
    landscape = r.settings.mode->orientation == 2;
  }
  left = page_setup_model::inches(r.margins.left, r.flags);
  top = page_setup_model::inches(r.margins.top, r.flags);
  right = page_setup_model::inches(r.margins.right, r.flags);
  bottom = page_setup_model::inches(r.margins.bottom, r.flags);
  if ((r.flags & PSD_MINMARGINS) != 0) {
    min_top = page_setup_model::inches(r.min_margins.top, r.flags);
    min_bottom = page_setup_model::inches(r.min_margins.bottom, r.flags);
  }
  first_column_only = r.first_column_only != 0;
}

std::string PageSetupModel::validate() const {
  const PaperPoints p = paper_points(paper);
  const double width = (landscape ? p.height : p.width) / 72.0;
  const double height = (landscape ? p.width : p.height) / 72.0;
  if (left < 0 || top < 0 || right < 0 || bottom < 0) return "The margins cannot be negative.";
  if (top < min_top - 1e-9 || bottom < min_bottom - 1e-9) {
    char text[160];
    std::snprintf(text, sizeof text, "The printer needs a top margin of at least %.2f in and a bottom margin of at least %.2f in.",
                  min_top, min_bottom);
    return text;
  }
  if (left + right >= width || top + bottom >= height) return "The margins leave no room on the paper for the worksheet.";
  return {};
}

bool PageSetupModel::store(PageSetupDialog& r) const {
  if (!validate().empty()) return false;
  if (!r.settings.mode) r.settings.mode = DevMode{};
  r.settings.mode->paper_size = paper;
  r.settings.mode->orientation = landscape ? 2 : 1;
  r.margins = {page_setup_model::units(left, r.flags), page_setup_model::units(top, r.flags),
               page_setup_model::units(right, r.flags), page_setup_model::units(bottom, r.flags)};
  r.first_column_only = first_column_only ? 1 : 0;
  return true;
}

}  // namespace printdlg

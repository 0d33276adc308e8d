#include "desktop/shadow_view.h"

#include <algorithm>
#include <iterator>

namespace {

// Delete line, insert line, delete, Enter, forward delete, the plot creations (514 to 521), Cut,
// delete regions, symbolic evaluation, insert matrix, insert function, optimise, Paste, Paste
// Special, Redo, text region, Undo, optimise equation.
constexpr int kRefused[] = {45,  46,  177, 181, 202, 514, 515, 516, 517, 518, 519, 520, 521, 522,
                            525, 535, 540, 556, 571, 573, 574, 581, 606, 608, 32889};

}  // namespace

CTessaryShadowView::CTessaryShadowView(CTessaryDoc* doc, QWidget* parent) : CTessaryView(doc, parent) {
  setAcceptDrops(false);
  viewport()->setAcceptDrops(false);
}

bool CTessaryShadowView::is_refused_command(int id) {
  return std::find(std::begin(kRefused), std::end(kRefused), id) != std::end(kRefused);
}

bool CTessaryShadowView::accepts_command(int id) const { return !is_refused_command(id); }

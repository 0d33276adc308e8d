#include "desktop/equation_debug_view.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <optional>

#include "desktop/modal_runner.h"
#include "qt_strings.h"
#include "sheetcore/document.h"
#include "sheetdialogs/developer_views.h"
#include "sheetmath/eq_region.h"

namespace desk {

CEqDbgDialog::CEqDbgDialog(const std::string& shown, QWidget* parent) : QDialog(parent) {
  setWindowTitle(tr("Equation Debug View"));
  text = new QPlainTextEdit(this);
  text->setReadOnly(true);
  text->setLineWrapMode(QPlainTextEdit::NoWrap);
  text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  set_text(shown);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  resize(480, 360);
}

void CEqDbgDialog::set_text(const std::string& shown) { text->setPlainText(qs(shown).remove(QLatin1Char('\r'))); }

void show_equation_debug_text(QWidget* parent, const eqRegion& region) {
  CEqDbgDialog dialog(equation_debug_text(region), parent);
  run_modal(dialog);
}

EquationDebugView::EquationDebugView(ActiveWorksheet worksheet, const eqRegion& region, QWidget* parent)
    : CEqDbgDialog(equation_debug_text(region), parent),
      worksheet_(std::move(worksheet)),
      region_(region.undo_identity()),
      shown_(equation_debug_text(region)) {
  setModal(false);
  setAttribute(Qt::WA_DeleteOnClose);
  setAttribute(Qt::WA_ShowWithoutActivating);
}

bool EquationDebugView::refresh() {
  docDocument* doc = worksheet_ ? worksheet_() : nullptr;
  const std::optional<std::string> now = doc != nullptr ? equation_debug_text_of(*doc, region_) : std::nullopt;
  if (!now) return false;
  if (*now != shown_) {
    shown_ = *now;
    set_text(shown_);
  }
  return true;
}

EquationDebugView* open_equation_debug_view(QWidget* parent, ActiveWorksheet worksheet, const eqRegion& region) {
  EquationDebugView* view = nullptr;
  if (parent != nullptr)
    for (EquationDebugView* open : parent->findChildren<EquationDebugView*>())
      if (open->region_identity() == region.undo_identity()) view = open;
  if (view == nullptr) view = new EquationDebugView(std::move(worksheet), region, parent);
  view->refresh();
  view->show();
  return view;
}

}  // namespace desk

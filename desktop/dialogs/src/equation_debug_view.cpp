#include "desktop/equation_debug_view.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "desktop/modal_runner.h"
#include "qt_strings.h"
#include "sheetdialogs/developer_views.h"

namespace desk {

CEqDbgDialog::CEqDbgDialog(const std::string& shown, QWidget* parent) : QDialog(parent) {
  setWindowTitle(tr("Equation Debug View"));
  text = new QPlainTextEdit(this);
  text->setReadOnly(true);
  text->setLineWrapMode(QPlainTextEdit::NoWrap);
  text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  // The text's lines end with carriage return and line feed.
  text->setPlainText(qs(shown).remove(QLatin1Char('\r')));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  resize(480, 360);
}

void show_equation_debug_text(QWidget* parent, const eqRegion& region) {
  CEqDbgDialog dialog(equation_debug_text(region), parent);
  run_modal(dialog);
}

}  // namespace desk

#include "desktop/zoom_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "desktop/field_focus.h"
#include "desktop/modal_runner.h"
#include "qt_strings.h"
#include "entry_dialog_parts.h"

namespace desk {

CZoomDlg::CZoomDlg(int current_percent, QWidget* parent) : QDialog(parent), model_(current_percent) {
  setWindowTitle(tr("Zoom"));
  auto* layout = new QVBoxLayout(this);
  // A key of its own for each choice: 200% and 25% both start with 2, 50% and 25% hold a 5.
  const auto keyed = [](int percent) {
    switch (percent) {
      case 50: return QStringLiteral("5&0%");
      case 25: return QStringLiteral("2&5%");
      default: return QStringLiteral("&%1%").arg(percent);
    }
  };
  for (int i = 0; i < 6; ++i) {
    radios[i] = new QRadioButton(
        i < viewdlg::ZoomDialog::kCustom
            ? keyed(viewdlg::ZoomDialog::kPresets[static_cast<size_t>(i)])
            : tr("&Custom:"),
        this);
    layout->addWidget(radios[i]);
    connect(radios[i], &QRadioButton::clicked, this, [this, i] {
      model_.choose(i);
      show_values();
      if (i == viewdlg::ZoomDialog::kCustom) select_for_typing(custom);
    });
  }
  custom = new QLineEdit(this);
  custom->setMaxLength(40);
  layout->addWidget(custom);
  message = add_message_and_buttons(*this, *layout);
  show_values();
}

void CZoomDlg::show_values() { show_choice_and_entry(model_, radios, *custom); }

void CZoomDlg::accept() {
  if (!take_entry(model_, *custom, *message)) {
    show_values();
    select_for_typing(custom);
    return;
  }
  if (model_.result() == 0) return reject();
  QDialog::accept();
}

int run_zoom_dialog(QWidget* parent, int current_percent) {
  CZoomDlg dialog(current_percent, parent);
  return run_modal_accepted(dialog) ? dialog.result_percent() : 0;
}

}  // namespace desk

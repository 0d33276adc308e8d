#include "desktop/colour_chooser.h"

#include <QDialogButtonBox>
#include <QPushButton>

#include "desktop/modal_runner.h"
#include "platform/message_texts.h"
#include "sheetdialogs/colour_font_choice.h"
#include "sheetdialogs/view_dialogs.h"

namespace desk {

QColor qcolour_of_value(uint32_t colour) {
  return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

uint32_t value_of_qcolour(const QColor& colour) {
  return rgb_value(static_cast<uint8_t>(colour.red()), static_cast<uint8_t>(colour.green()),
                   static_cast<uint8_t>(colour.blue()));
}

CColorChooserDlg::CColorChooserDlg(int kind, uint32_t colour, QWidget* parent)
    : QColorDialog(qcolour_of_value(colour), parent) {
  setOption(QColorDialog::DontUseNativeDialog);
  if (const char* key = colour_dialog_title_key(kind)) setWindowTitle(QString::fromUtf8(Msg(key)));
  else setWindowTitle(tr("Color"));
  if (auto* buttons = findChild<QDialogButtonBox*>()) {
    default_button = buttons->addButton(tr("&Default"), QDialogButtonBox::ResetRole);
    connect(default_button, &QPushButton::clicked, this, [this] {
      default_pressed_ = true;
      done(QDialog::Rejected);
    });
  }
}

bool choose_color(QWidget* parent, int kind, uint32_t& colour, bool& is_default) {
  viewdlg::remember_custom_color(colour);
  const auto& kept = viewdlg::custom_colors();
  for (int i = 0; i < static_cast<int>(kept.size()); ++i)
    QColorDialog::setCustomColor(i, qcolour_of_value(kept[static_cast<size_t>(i)]));
  CColorChooserDlg dialog(kind, colour, parent);
  ColourDialogOutcome outcome;
  outcome.ok = run_modal_accepted(dialog);
  outcome.chosen = value_of_qcolour(dialog.currentColor());
  outcome.default_pressed = dialog.default_pressed();
  // The user may have edited the custom colours in the box.
  for (int i = 0; i < static_cast<int>(kept.size()); ++i)
    viewdlg::set_custom_color(i, value_of_qcolour(QColorDialog::customColor(i)));
  return apply_colour_choice(outcome, colour, is_default);
}

}  // namespace desk

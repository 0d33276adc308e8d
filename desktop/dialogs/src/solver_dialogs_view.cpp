#include "desktop/solver_dialogs_view.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QUuid>
#include <QVBoxLayout>

#include "desktop/dialog_buttons.h"
#include "desktop/file_dialog.h"
#include "desktop/modal_runner.h"
#include "qt_strings.h"

namespace desk {

namespace solver_dialogs_view {

// The save dialog of the report remembers its own folder.
constexpr QUuid kReportDialog{0xB5DCD81D, 0x95A5, 0x46B3, 0xAF, 0x77, 0x7C, 0x8F, 0x01, 0x6B, 0xED, 0x58};

// The pairs are numbered in the model's order; the first button of each sets its switch.
}  // namespace solver_dialogs_view

CSolveAdvOptDlg::CSolveAdvOptDlg(uint32_t words[2], QWidget* parent)
    : QDialog(parent), words_(words), model_(words[0], words[1]) {
  setWindowTitle(tr("Advanced Options"));
  auto* layout = new QVBoxLayout(this);
  const auto& pairs = solverdlg::option_pairs();
  for (size_t i = 0; i < pairs.size(); ++i) {
    auto* box = new QGroupBox(tr("Option %1").arg(i + 1), this);
    auto* row = new QHBoxLayout(box);
    auto* group = new QButtonGroup(box);
    const int ids[2] = {pairs[i].on_button, pairs[i].off_button};
    const QString labels[2] = {tr("On"), tr("Off")};
    for (int k = 0; k < 2; ++k) {
      auto* radio = new QRadioButton(labels[k], box);
      group->addButton(radio);
      row->addWidget(radio);
      buttons_[ids[k] - 1090] = radio;
      radio->setChecked(model_.checked(ids[k]));
      const int id = ids[k];
      connect(radio, &QRadioButton::clicked, this, [this, id] { model_.click(id); });
    }
    layout->addWidget(box);
  }
  add_ok_cancel_buttons(this, layout);
}

QRadioButton* CSolveAdvOptDlg::button(int id) const { return id >= 1090 && id <= 1099 ? buttons_[id - 1090] : nullptr; }

void CSolveAdvOptDlg::accept() {
  words_[0] = model_.first;
  words_[1] = model_.second;
  QDialog::accept();
}

CSolverReportDlg::CSolverReportDlg(const char* report, QWidget* parent) : QDialog(parent), report_(report) {
  setWindowTitle(tr("Solver Report"));
  text = new QPlainTextEdit(this);
  text->setReadOnly(true);
  QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  fixed.setPointSize(9);
  text->setFont(fixed);
  if (report != nullptr) text->setPlainText(QString::fromUtf8(report));
  save = new QPushButton(tr("&Save..."), this);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  buttons->addButton(save, QDialogButtonBox::ActionRole);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(save, &QPushButton::clicked, this, [this] { save_report(); });
}

bool CSolverReportDlg::save_report() {
  const QString path = get_save_file_name(this, tr("Save Report"), QString(), QString(), QString(), nullptr,
                                          solver_dialogs_view::kReportDialog);
  if (path.isEmpty()) return false;
  std::string problem;
  if (solverdlg::save_report(path.toStdString(), report_, problem)) return true;
  show_message_box(this, qs(problem), true);
  return false;
}

bool run_solver_options(QWidget* parent, uint32_t words[2]) {
  return modal_accepted<CSolveAdvOptDlg>(parent, words);
}

void show_solver_report(QWidget* parent, const char* report) {
  CSolverReportDlg dialog(report, parent);
  run_modal(dialog);
}

}  // namespace desk

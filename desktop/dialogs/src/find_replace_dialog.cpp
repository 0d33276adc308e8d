#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>


#include "desktop/labelled_field.h"
#include "desktop/named_widget.h"
#include "desktop/worksheet_find_dialog.h"
#include "qt_strings.h"
#include "sheetcore/document.h"
#include "sheetdialogs/find_replace.h"

namespace desk {

namespace find_replace_dialog {

// How often the dialog checks that its worksheet is still the active one.
constexpr int kIdleCheckMs = 250;

QPointer<CFindReplaceDlg>& open_dialog() {
  static QPointer<CFindReplaceDlg> dialog;
  return dialog;
}

}  // namespace find_replace_dialog

CFindReplaceDlg::CFindReplaceDlg(bool find_only, ActiveWorksheet active, QWidget* parent)
    : QDialog(parent),
      model_(std::make_unique<findrep::FindReplaceDialogModel>(find_only)),
      active_(std::move(active)),
      worksheet_(active_ ? active_() : nullptr) {
  setWindowTitle(find_only ? tr("Find") : tr("Replace"));
  setModal(false);
  auto* layout = new QVBoxLayout(this);
  auto* fields = new QGridLayout;
  find_text = named<QLineEdit>("findText", qs(model_->find_text()), this);
  add_labelled_field(fields, 0, tr("Fi&nd what:"), find_text);
  if (!find_only) {
    replace_text = named<QLineEdit>("replaceText", qs(model_->replace_text()), this);
    add_labelled_field(fields, 1, tr("Re&place with:"), replace_text);
  }
  layout->addLayout(fields);

  auto* options = new QHBoxLayout;
  auto* checks = new QVBoxLayout;
  match_case = new QCheckBox(tr("Match &case"), this);
  whole_word = new QCheckBox(tr("Match &whole word only"), this);
  search_text = new QCheckBox(tr("Search &text regions"), this);
  search_math = new QCheckBox(tr("Search &math regions"), this);
  for (QCheckBox* box : {match_case, whole_word, search_text, search_math}) checks->addWidget(box);
  match_case->setChecked(model_->match_case);
  whole_word->setChecked(model_->whole_word);
  search_text->setChecked(model_->search_text);
  search_math->setChecked(model_->search_math);
  options->addLayout(checks);
  if (find_only) {
    auto* direction = new QGroupBox(tr("Direction"), this);
    auto* radios = new QVBoxLayout(direction);
    up = new QRadioButton(tr("&Up"), direction);
    down = new QRadioButton(tr("&Down"), direction);
    radios->addWidget(up);
    radios->addWidget(down);
    (model_->search_down ? down : up)->setChecked(true);
    options->addWidget(direction);
  }
  layout->addLayout(options);

  auto* buttons = new QDialogButtonBox(Qt::Horizontal, this);
  find_next = buttons->addButton(tr("&Find Next"), QDialogButtonBox::ActionRole);
  if (!find_only) {
    replace = buttons->addButton(tr("&Replace"), QDialogButtonBox::ActionRole);
    replace_all = buttons->addButton(tr("Replace &All"), QDialogButtonBox::ActionRole);
  }
  cancel = buttons->addButton(QDialogButtonBox::Cancel);
  layout->addWidget(buttons);

  connect(find_text, &QLineEdit::textChanged, this, [this](const QString& t) {
    model_->set_find_text(t.toStdString());
    update_buttons();
  });
  if (replace_text != nullptr)
    connect(replace_text, &QLineEdit::textChanged, this,
            [this](const QString& t) { model_->set_replace_text(t.toStdString()); });
  connect(find_next, &QPushButton::clicked, this, [this] { on_worksheet([this](docDocument& d) { model_->find_next(d); }); });
  if (replace != nullptr) {
    connect(replace, &QPushButton::clicked, this, [this] { on_worksheet([this](docDocument& d) { model_->replace(d); }); });
    connect(replace_all, &QPushButton::clicked, this,
            [this] { on_worksheet([this](docDocument& d) { model_->replace_all(d); }); });
  }
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  idle_ = new QTimer(this);
  connect(idle_, &QTimer::timeout, this, &CFindReplaceDlg::check_worksheet);
  idle_->start(find_replace_dialog::kIdleCheckMs);
  update_buttons();
}

CFindReplaceDlg::~CFindReplaceDlg() { findrep::restart_run(); }

bool CFindReplaceDlg::find_only() const { return model_->find_only(); }

void CFindReplaceDlg::check_worksheet() {
  docDocument* now = active_ ? active_() : nullptr;
  if (now == nullptr || now != worksheet_) close();
}

void CFindReplaceDlg::update_buttons() {
  const bool on = model_->buttons_enabled();
  for (QPushButton* b : {find_next, replace, replace_all})
    if (b != nullptr) b->setEnabled(on);
  find_next->setDefault(model_->default_button() == findrep::FindReplaceDialogModel::kFindNext);
  cancel->setDefault(model_->default_button() == findrep::FindReplaceDialogModel::kCancel);
}

void CFindReplaceDlg::take_checks() {
  model_->match_case = match_case->isChecked();
  model_->whole_word = whole_word->isChecked();
  model_->search_text = search_text->isChecked();
  model_->search_math = search_math->isChecked();
  if (down != nullptr) model_->search_down = down->isChecked();
}

template <class Work>
void CFindReplaceDlg::on_worksheet(Work work) {
  check_worksheet();
  if (worksheet_ == nullptr || !isVisible()) return;
  take_checks();
  work(*worksheet_);
  worksheet_->UpdateAllViews(HINT_REDRAW);
}

CFindReplaceDlg* open_find_replace() { return find_replace_dialog::open_dialog(); }

CFindReplaceDlg* show_find_replace(QWidget* parent, ActiveWorksheet active, bool find_only) {
  QPointer<CFindReplaceDlg>& open = find_replace_dialog::open_dialog();
  if (open != nullptr && open->find_only() != find_only) {
    open->close();
    delete open.data();
  }
  if (open == nullptr) {
    if (!active || active() == nullptr) return nullptr;
    open = new CFindReplaceDlg(find_only, std::move(active), parent);
    open->setAttribute(Qt::WA_DeleteOnClose);
  }
  open->show();
  open->raise();
  open->activateWindow();
  return open;
}

}  // namespace desk

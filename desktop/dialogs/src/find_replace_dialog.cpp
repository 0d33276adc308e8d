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

#include <cstdlib>

#include "desktop/modal_runner.h"
#include "desktop/worksheet_find_dialog.h"
#include "qt_strings.h"
#include "sheetcore/document.h"
#include "sheetdialogs/find_replace.h"
#include "sheetdialogs/view_dialogs.h"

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
  find_text = new QLineEdit(qs(model_->find_text()), this);
  find_text->setObjectName(QStringLiteral("findText"));
  auto* find_label = new QLabel(tr("Fi&nd what:"), this);
  find_label->setBuddy(find_text);
  fields->addWidget(find_label, 0, 0);
  fields->addWidget(find_text, 0, 1);
  if (!find_only) {
    replace_text = new QLineEdit(qs(model_->replace_text()), this);
    replace_text->setObjectName(QStringLiteral("replaceText"));
    auto* replace_label = new QLabel(tr("Re&place with:"), this);
    replace_label->setBuddy(replace_text);
    fields->addWidget(replace_label, 1, 0);
    fields->addWidget(replace_text, 1, 1);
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

// ---- the number dialogs

namespace find_replace_dialog {

// One entry, a message line, OK and Cancel over a model with `entry` and `confirm`.
template <class Model>
class EntryDialog : public QDialog {
 public:
  EntryDialog(Model& model, const QString& title, const QString& label, QWidget* parent)
      : QDialog(parent), model_(model) {
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel(label, this);
    entry = new QLineEdit(qs(model_.entry), this);
    entry->setObjectName(QStringLiteral("entry"));
    caption->setBuddy(entry);
    message = new QLabel(this);
    message->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(caption);
    layout->addWidget(entry);
    layout->addWidget(message);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  }
  void accept() override {
    model_.entry = entry->text().toStdString();
    const std::string refused = model_.confirm();
    if (!refused.empty()) {
      message->setText(qs(refused));
      entry->setText(qs(model_.entry));
      entry->selectAll();
      return;
    }
    QDialog::accept();
  }
  QLineEdit* entry;
  QLabel* message;

 private:
  Model& model_;
};

}  // namespace find_replace_dialog

std::optional<std::string> run_symbolic_number_dialog(QWidget* parent, bool digits) {
  viewdlg::NumberDialog model(digits ? viewdlg::NumberDialog::evalf_digits : viewdlg::NumberDialog::series_order);
  find_replace_dialog::EntryDialog<viewdlg::NumberDialog> dialog(
      model, digits ? QObject::tr("Floating Point Evaluation") : QObject::tr("Expand to Series"),
      digits ? QObject::tr("&Digits of precision:") : QObject::tr("&Order of approximation:"), parent);
  if (run_modal(dialog) != QDialog::Accepted) {
    model.cancel();
    return std::nullopt;
  }
  return model.result();
}

std::string LineCountModel::confirm() {
  const std::string trimmed = entry.substr(0, 40);
  char* end = nullptr;
  const long n = std::strtol(trimmed.c_str(), &end, 10);
  const bool whole = !trimmed.empty() && end != nullptr && *end == '\0';
  if (!whole || n < 1 || n > most_) {
    entry = "1";
    return QObject::tr("Enter a whole number of lines from 1 to %1.").arg(most_).toStdString();
  }
  chosen_ = static_cast<int>(n);
  return {};
}

int run_line_count_dialog(QWidget* parent, bool insert, int most) {
  LineCountModel model(most);
  find_replace_dialog::EntryDialog<LineCountModel> dialog(
      model, insert ? QObject::tr("Insert Lines") : QObject::tr("Delete Lines"),
      QObject::tr("&Number of lines (1 to %1):").arg(most), parent);
  return run_modal(dialog) == QDialog::Accepted ? model.result() : 0;
}

int run_goto_page_dialog(QWidget* parent, int page_count, int current_page) {
  viewdlg::GotoPageDialog model(page_count, current_page);
  find_replace_dialog::EntryDialog<viewdlg::GotoPageDialog> dialog(
      model, QObject::tr("Go to Page"), QObject::tr("&Page (1 to %1):").arg(page_count), parent);
  return run_modal(dialog) == QDialog::Accepted ? model.result() : 0;
}

}  // namespace desk

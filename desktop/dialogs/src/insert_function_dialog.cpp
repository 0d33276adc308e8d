#include "desktop/insert_function_dialog.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "desktop/help_context.h"
#include "desktop/help_pages.h"
#include "desktop/labelled_field.h"
#include "qt_strings.h"
#include "sheetdialogs/function_catalogue.h"
#include "sheetdialogs/insert_function_model.h"
#include "single_modeless.h"

namespace desk {

namespace {

QPointer<CInsertFunctionDialog>& open_insert_function() {
  static QPointer<CInsertFunctionDialog> dialog;
  return dialog;
}

}  // namespace

CInsertFunctionDialog::CInsertFunctionDialog(const FunctionCatalogue& catalogue, ActiveWorksheet active,
                                             QWidget* parent)
    : QDialog(parent), model_(std::make_unique<InsertFunctionModel>(catalogue)), active_(std::move(active)) {
  setWindowTitle(tr("Insert Function"));
  set_help_context(*this, kInsertFunctionHelp);
  setObjectName("InsertFunction");
  categories = new QListWidget(this);
  categories->setObjectName("categories");
  functions = new QListWidget(this);
  functions->setObjectName("functions");
  prototype = new QLineEdit(this);
  prototype->setReadOnly(true);
  description = new QPlainTextEdit(this);
  description->setReadOnly(true);
  insert_button = new QPushButton(tr("&Insert"), this);
  help_button = new QPushButton(tr("&Help"), this);
  ok_button = new QPushButton(tr("OK"), this);
  cancel_button = new QPushButton(tr("Cancel"), this);

  auto* lists = labelled_list_pair(tr("Function &category"), categories, tr("Function &name"), functions);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(help_button);
  buttons->addStretch();
  for (QPushButton* b : {insert_button, ok_button, cancel_button}) buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(lists);
  layout->addWidget(prototype);
  layout->addWidget(description);
  layout->addLayout(buttons);

  for (const std::string& c : model_->categories()) categories->addItem(qs(c));
  categories->setCurrentRow(model_->category());
  show_functions();

  connect(categories, &QListWidget::currentRowChanged, this, [this](int row) {
    model_->select_category(row);
    show_functions();
  });
  connect(functions, &QListWidget::currentRowChanged, this, [this](int row) {
    model_->select_function(row);
    show_selection();
  });
  connect(functions, &QListWidget::itemDoubleClicked, this, [this] { on_ok(); });
  connect(insert_button, &QPushButton::clicked, this, [this] { on_insert(); });
  connect(help_button, &QPushButton::clicked, this, [this] {
    if (model_->help_enabled()) show_help_page(model_->selected()->help_topic);
  });
  connect(ok_button, &QPushButton::clicked, this, [this] { on_ok(); });
  connect(cancel_button, &QPushButton::clicked, this, &QDialog::reject);
  update_enabling();
}

CInsertFunctionDialog::~CInsertFunctionDialog() = default;

void CInsertFunctionDialog::OnIdleTime() {
  if (isVisible()) update_enabling();
}

void CInsertFunctionDialog::show_functions() {
  const QSignalBlocker quiet(functions);
  functions->clear();
  for (const std::string& f : model_->functions()) functions->addItem(qs(f));
  functions->setCurrentRow(model_->function());
  show_selection();
}

void CInsertFunctionDialog::show_selection() {
  prototype->setText(qs(model_->prototype()));
  description->setPlainText(qs(model_->description()));
  // Help opens the function's page when the pages are installed.
  help_button->setEnabled(model_->help_enabled() && !help_page_path(model_->selected()->help_topic).empty());
}

void CInsertFunctionDialog::update_enabling() {
  const bool allowed = model_->update_enabling(active_ ? active_() : nullptr);
  ok_button->setEnabled(allowed);
  insert_button->setEnabled(allowed);
  ok_button->setDefault(allowed);
  cancel_button->setDefault(!allowed);
}

void CInsertFunctionDialog::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) update_enabling();
}

void CInsertFunctionDialog::on_insert() {
  docDocument* doc = active_ ? active_() : nullptr;
  if (doc == nullptr || !model_->insert(*doc)) return;
  cancel_button->setText(tr("Close"));
}

void CInsertFunctionDialog::on_ok() {
  if (model_->ok(active_ ? active_() : nullptr)) accept();
}

void CInsertFunctionDialog::reject() {
  model_->cancel();
  QDialog::reject();
}

CInsertFunctionDialog* show_insert_function(QWidget* parent, ActiveWorksheet active) {
  return show_single_modeless(open_insert_function(), [&] {
    return new CInsertFunctionDialog(function_catalogue(), std::move(active), parent);
  });
}

}  // namespace desk

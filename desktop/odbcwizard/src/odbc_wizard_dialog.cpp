#include "desktop/odbc_wizard_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWizardPage>
#include <string>
#include <vector>

#include "lwfc/service_table.h"
#include "odbcio/odbc_pages.h"
#include "sheetcore/site_services.h"

namespace desk {

// The columns page: Finish is enabled while a column is chosen.
class OdbcColumnsPage final : public QWizardPage {
 public:
  explicit OdbcColumnsPage(const odbcio::OdbcWizardSheet& sheet) : sheet_(sheet) {}
  bool isComplete() const override { return sheet_.finish_enabled; }
  void changed() { Q_EMIT completeChanged(); }

 private:
  const odbcio::OdbcWizardSheet& sheet_;
};

OdbcWizardDialog::OdbcWizardDialog(odbcio::OdbcWizardSheet& sheet, QWidget* parent) : QWizard(parent), sheet_(sheet) {
  setWindowTitle(tr("Wizard"));
  setOptions(options() | QWizard::NoBackButtonOnStartPage);
  warn = [this](const QString& text) { QMessageBox::warning(this, windowTitle(), text); };

  auto* first = new QWizardPage;
  first->setTitle(tr("ODBC data source"));
  auto* form = new QFormLayout(first);
  sources_ = new QComboBox;
  user_ = new QLineEdit;
  password_ = new QLineEdit;
  password_->setEchoMode(QLineEdit::Password);
  form->addRow(tr("Data source:"), sources_);
  form->addRow(tr("User name:"), user_);
  form->addRow(tr("Password:"), password_);
  connect(sources_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (!filling_) sheet_.SelectSource(index);
  });
  addPage(first);

  columns_page_ = new OdbcColumnsPage(sheet_);
  columns_page_->setTitle(tr("Table and columns"));
  columns_page_->setFinalPage(true);
  auto* layout = new QVBoxLayout(columns_page_);
  tables_ = new QComboBox;
  columns_ = new QListWidget;
  columns_->setSelectionMode(QAbstractItemView::MultiSelection);
  dates_ = new QCheckBox(tr("Include date and time columns"));
  select_all_ = new QPushButton(tr("Select All"));
  clear_all_ = new QPushButton(tr("Clear All"));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(select_all_);
  buttons->addWidget(clear_all_);
  buttons->addStretch();
  layout->addWidget(tables_);
  layout->addWidget(columns_);
  layout->addLayout(buttons);
  layout->addWidget(dates_);
  connect(tables_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (filling_) return;
    sheet_.SelectTable(index, message_box());
    show_columns();
  });
  connect(dates_, &QCheckBox::toggled, this, [this](bool on) {
    sheet_.SetIncludeDates(on, message_box());
    show_columns();
  });
  connect(columns_, &QListWidget::itemSelectionChanged, this, [this] {
    if (!filling_) columns_chosen();
  });
  connect(select_all_, &QPushButton::clicked, this, [this] {
    sheet_.SelectAll(true);
    show_columns();
  });
  connect(clear_all_, &QPushButton::clicked, this, [this] {
    sheet_.SelectAll(false);
    show_columns();
  });
  addPage(columns_page_);
}

std::function<void(const std::string&)> OdbcWizardDialog::message_box() {
  return [this](const std::string& text) {
    if (warn) warn(QString::fromStdString(text));
  };
}

void OdbcWizardDialog::initializePage(int id) {
  filling_ = true;
  if (id == 0) {
    sheet_.ActivateSourcePage();
    sources_->clear();
    for (const std::string& name : sheet_.sources.items) sources_->addItem(QString::fromStdString(name));
    sources_->setCurrentIndex(sheet_.sources.selected >= 0 ? sheet_.sources.selected : 0);
    if (sheet_.sources.selected < 0 && !sheet_.sources.items.empty()) sheet_.SelectSource(0);
    user_->setText(QString::fromStdString(sheet_.user));
  } else {
    tables_->clear();
    for (const std::string& name : sheet_.tables.items) tables_->addItem(QString::fromStdString(name));
    tables_->setCurrentIndex(sheet_.tables.selected);
    dates_->setChecked(sheet_.include_dates);
  }
  filling_ = false;
  if (id == 1) show_columns();
  QWizard::initializePage(id);
}

void OdbcWizardDialog::show_columns() {
  filling_ = true;
  columns_->clear();
  for (size_t i = 0; i < sheet_.columns.items.size(); ++i) {
    auto* item = new QListWidgetItem(QString::fromStdString(sheet_.columns.items[i]), columns_);
    item->setSelected(i < sheet_.columns.selected.size() && sheet_.columns.selected[i]);
  }
  filling_ = false;
  columns_page_->changed();
}

void OdbcWizardDialog::columns_chosen() {
  std::vector<std::string> names;
  for (int i = 0; i < columns_->count(); ++i)
    if (columns_->item(i)->isSelected()) names.push_back(columns_->item(i)->text().toStdString());
  sheet_.SelectColumns(names);
  columns_page_->changed();
}

bool OdbcWizardDialog::validateCurrentPage() {
  if (currentId() == 0) {
    sheet_.user = user_->text().toStdString();
    sheet_.password = password_->text().toStdString();
    return sheet_.Next(message_box());
  }
  return sheet_.Finish();
}

void install_odbc_wizard(SiteServices& site, QWidget* parent) {
  odbcio::OdbcWizardDialogs dialogs;
  dialogs.sheet = [parent](odbcio::OdbcWizardSheet& sheet) {
    OdbcWizardDialog dialog(sheet, parent);
    return dialog.exec() == QDialog::Accepted;
  };
  site.offer(odbcio::OdbcWizardDialogs::iid, lwfc::make_service_table(std::move(dialogs)).Get());
}

}  // namespace desk

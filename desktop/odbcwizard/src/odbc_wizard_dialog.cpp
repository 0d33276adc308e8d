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

#include "desktop/gated_wizard_page.h"
#include "desktop/modal_dialog.h"
#include "desktop/named_widget.h"
#include "desktop/odbc_property_sheet.h"
#include "lwfc/service_table.h"
#include "odbcio/odbc_pages.h"
#include "sheetcore/site_services.h"

namespace desk {

OdbcWizardDialog::OdbcWizardDialog(odbcio::OdbcWizardSheet& sheet, QWidget* parent) : QWizard(parent), sheet_(sheet) {
  setWindowTitle(tr("Wizard"));
  setOptions(options() | QWizard::NoBackButtonOnStartPage);
  warn = [this](const QString& text) { QMessageBox::warning(this, windowTitle(), text); };

  auto* sources = named<QComboBox>("Sources");
  auto* user = named<QLineEdit>("User");
  auto* password = named<QLineEdit>("Password");
  password->setEchoMode(QLineEdit::Password);
  auto* first = new GatedWizardPage(nullptr, [this, user, password] {
    sheet_.user = user->text().toStdString();
    sheet_.password = password->text().toStdString();
    return sheet_.Next(message_box());
  });
  first->setTitle(tr("ODBC data source"));
  auto* form = new QFormLayout(first);
  form->addRow(tr("Data source:"), sources);
  form->addRow(tr("User name:"), user);
  form->addRow(tr("Password:"), password);
  connect(sources, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (!filling_) sheet_.SelectSource(index);
  });
  addPage(first);

  // Finish is enabled while a column is chosen.
  auto* columns_page = new GatedWizardPage([this] { return sheet_.finish_enabled; }, [this] { return sheet_.Finish(); });
  columns_page->setTitle(tr("Table and columns"));
  columns_page->setFinalPage(true);
  auto* layout = new QVBoxLayout(columns_page);
  auto* tables = named<QComboBox>("Tables");
  auto* columns = named<QListWidget>("Columns");
  columns->setSelectionMode(QAbstractItemView::MultiSelection);
  auto* dates = named<QCheckBox>("Dates", tr("Include date and time columns"));
  auto* select_all = new QPushButton(tr("Select All"));
  auto* clear_all = new QPushButton(tr("Clear All"));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(select_all);
  buttons->addWidget(clear_all);
  buttons->addStretch();
  layout->addWidget(tables);
  layout->addWidget(columns);
  layout->addLayout(buttons);
  layout->addWidget(dates);
  connect(tables, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (filling_) return;
    sheet_.SelectTable(index, message_box());
    show_columns();
  });
  connect(dates, &QCheckBox::toggled, this, [this](bool on) {
    sheet_.SetIncludeDates(on, message_box());
    show_columns();
  });
  connect(columns, &QListWidget::itemSelectionChanged, this, [this, columns, columns_page] {
    if (filling_) return;
    std::vector<std::string> names;
    for (int i = 0; i < columns->count(); ++i)
      if (columns->item(i)->isSelected()) names.push_back(columns->item(i)->text().toStdString());
    sheet_.SelectColumns(names);
    columns_page->changed();
  });
  for (const auto& [button, chosen] : {std::pair{select_all, true}, std::pair{clear_all, false}}) {
    connect(button, &QPushButton::clicked, this, [this, all = chosen] {
      sheet_.SelectAll(all);
      show_columns();
    });
  }
  addPage(columns_page);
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
    auto* sources = findChild<QComboBox*>(QStringLiteral("Sources"));
    sources->clear();
    for (const std::string& name : sheet_.sources.items) sources->addItem(QString::fromStdString(name));
    sources->setCurrentIndex(sheet_.sources.selected >= 0 ? sheet_.sources.selected : 0);
    if (sheet_.sources.selected < 0 && !sheet_.sources.items.empty()) sheet_.SelectSource(0);
    findChild<QLineEdit*>(QStringLiteral("User"))->setText(QString::fromStdString(sheet_.user));
  } else {
    auto* tables = findChild<QComboBox*>(QStringLiteral("Tables"));
    tables->clear();
    for (const std::string& name : sheet_.tables.items) tables->addItem(QString::fromStdString(name));
    tables->setCurrentIndex(sheet_.tables.selected);
    findChild<QCheckBox*>(QStringLiteral("Dates"))->setChecked(sheet_.include_dates);
  }
  filling_ = false;
  if (id == 1) show_columns();
  QWizard::initializePage(id);
}

void OdbcWizardDialog::show_columns() {
  auto* columns = findChild<QListWidget*>(QStringLiteral("Columns"));
  filling_ = true;
  columns->clear();
  for (size_t i = 0; i < sheet_.columns.items.size(); ++i) {
    auto* item = new QListWidgetItem(QString::fromStdString(sheet_.columns.items[i]), columns);
    item->setSelected(i < sheet_.columns.selected.size() && sheet_.columns.selected[i]);
  }
  filling_ = false;
  static_cast<GatedWizardPage*>(page(1))->changed();
}

void install_odbc_wizard(SiteServices& site, QWidget* parent) {
  odbcio::OdbcWizardDialogs dialogs;
  dialogs.sheet = modal_over<OdbcWizardDialog>(parent);
  site.offer(odbcio::OdbcWizardDialogs::iid, lwfc::make_service_table(std::move(dialogs)).Get());
  install_odbc_property_sheet(site, parent);
}

}  // namespace desk

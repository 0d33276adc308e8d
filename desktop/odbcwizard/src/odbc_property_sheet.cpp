#include "desktop/odbc_property_sheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "desktop/control_sheet_chain.h"
#include "desktop/help_pages.h"
#include "desktop/named_widget.h"
#include "odbcio/odbc_pages.h"

namespace desk {
namespace {

QString odbc_qs(const std::string& s) { return QString::fromStdString(s); }

// The items of `choice` in `combo`, its selection shown.
void show_choice(QComboBox* combo, const odbcio::OdbcChoiceList& choice) {
  combo->clear();
  for (const std::string& item : choice.items) combo->addItem(odbc_qs(item));
  combo->setCurrentIndex(choice.selected);
  combo->setEnabled(choice.enabled);
}

}  // namespace

OdbcPropertySheetDialog::OdbcPropertySheetDialog(odbcio::OdbcPropertySheet& sheet, QWidget* parent)
    : QDialog(parent), sheet_(sheet) {
  setWindowTitle(tr("ODBC Read Properties"));
  warn = [this](const QString& text) { QMessageBox::warning(this, windowTitle(), text); };
  pages_ = new QTabWidget(this);
  pages_->addTab(make_source_page(), tr("Data Source"));
  pages_->addTab(make_advanced_page(), tr("Advanced"));
  pages_->addTab(make_general_page(), tr("General"));
  buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
  connect(buttons_, &QDialogButtonBox::accepted, this, &OdbcPropertySheetDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &OdbcPropertySheetDialog::reject);
  connect(buttons_->button(QDialogButtonBox::Help), &QPushButton::clicked, this, [this] {
    const auto page = static_cast<odbcio::OdbcPropertySheet::Page>(pages_->currentIndex());
    // The help has no page per dialog topic: the components' page describes every sheet.
    if (!show_help_page(sheet_.HelpTopic(page)) && !show_help_page("components.html"))
      QMessageBox::information(this, windowTitle(), tr("The help pages are not installed."));
  });
  connect(pages_, &QTabWidget::currentChanged, this, &OdbcPropertySheetDialog::page_changed);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_);
  layout->addWidget(buttons_);
  show_source();
}

QWidget* OdbcPropertySheetDialog::make_source_page() {
  auto* page = new QWidget;
  auto* sources = named<QComboBox>("Sources");
  auto* user = named<QLineEdit>("User", odbc_qs(sheet_.source.user));
  auto* password = named<QLineEdit>("Password", odbc_qs(sheet_.source.password));
  password->setEchoMode(QLineEdit::Password);
  auto* connect_button = named<QPushButton>("Connect", tr("Connect"));
  auto* tables = named<QComboBox>("Tables");
  auto* columns = named<QListWidget>("Columns");
  columns->setSelectionMode(QAbstractItemView::MultiSelection);
  auto* select_all = named<QPushButton>("SelectAll", tr("Select All"));
  auto* clear_all = named<QPushButton>("ClearAll", tr("Clear All"));
  auto* dates = named<QCheckBox>("Dates", tr("Include date and time columns"));
  dates->setChecked(sheet_.source.include_dates);
  auto* form = new QFormLayout;
  form->addRow(tr("Data source:"), sources);
  form->addRow(tr("User name:"), user);
  form->addRow(tr("Password:"), password);
  form->addRow(QString(), connect_button);
  form->addRow(tr("Table:"), tables);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(select_all);
  buttons->addWidget(clear_all);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(form);
  layout->addWidget(columns);
  layout->addLayout(buttons);
  layout->addWidget(dates);

  const auto read_login = [this, user, password] {
    sheet_.source.user = user->text().toStdString();
    sheet_.source.password = password->text().toStdString();
  };
  connect(sources, &QComboBox::activated, this, [this](int index) {
    sheet_.source.SelectSource(index);
    show_source();
  });
  connect(connect_button, &QPushButton::clicked, this, [this, read_login] {
    read_login();
    sheet_.source.PressConnect(message_box());
    show_source();
  });
  connect(tables, &QComboBox::activated, this, [this](int index) {
    sheet_.source.SelectTable(index, message_box());
    show_columns();
  });
  connect(dates, &QCheckBox::toggled, this, [this, read_login](bool on) {
    if (filling_) return;
    read_login();
    sheet_.source.SetIncludeDates(on, message_box());
    show_columns();
  });
  connect(columns, &QListWidget::itemSelectionChanged, this, [this, columns] {
    if (filling_) return;
    std::vector<std::string> names;
    for (int i = 0; i < columns->count(); ++i)
      if (columns->item(i)->isSelected()) names.push_back(columns->item(i)->text().toStdString());
    sheet_.source.SelectColumns(names);
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(sheet_.source.ok_enabled);
  });
  for (const auto& [button, chosen] : {std::pair{select_all, true}, std::pair{clear_all, false}}) {
    connect(button, &QPushButton::clicked, this, [this, all = chosen] {
      sheet_.source.SelectAll(all);
      show_columns();
    });
  }
  return page;
}

QWidget* OdbcPropertySheetDialog::make_advanced_page() {
  auto* page = new QWidget;
  auto* order = named<QListWidget>("Order");
  auto* up = named<QPushButton>("MoveUp", tr("Move Up"));
  auto* down = named<QPushButton>("MoveDown", tr("Move Down"));
  auto* use_condition = named<QCheckBox>("UseCondition", tr("Read only the rows where"));
  auto* condition = named<QLineEdit>("Condition");
  auto* labels = named<QCheckBox>("LabelColumns", tr("First row holds the column names"));
  auto* moves = new QVBoxLayout;
  moves->addWidget(up);
  moves->addWidget(down);
  moves->addStretch();
  auto* columns = new QHBoxLayout;
  columns->addWidget(order);
  columns->addLayout(moves);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(columns);
  layout->addWidget(use_condition);
  layout->addWidget(condition);
  layout->addWidget(labels);
  connect(use_condition, &QCheckBox::toggled, condition, &QWidget::setEnabled);
  for (const auto& [button, step] : {std::pair{up, -1}, std::pair{down, 1}}) {
    connect(button, &QPushButton::clicked, this, [this, order, by = step] {
      const int at = order->currentRow();
      if (by < 0)
        sheet_.advanced.MoveUp(at);
      else
        sheet_.advanced.MoveDown(at);
      const int now = std::clamp(at + by, 0, static_cast<int>(sheet_.advanced.order.size()) - 1);
      read_advanced();
      show_advanced();
      order->setCurrentRow(at < 0 ? -1 : now);
    });
  }
  return page;
}

QWidget* OdbcPropertySheetDialog::make_general_page() {
  auto* page = new QWidget;
  auto* outputs = named<QLineEdit>("Outputs", QString::number(sheet_.outputs()));
  outputs->setEnabled(false);
  auto* form = new QFormLayout(page);
  form->addRow(tr("Outputs:"), outputs);
  return page;
}

std::function<void(const std::string&)> OdbcPropertySheetDialog::message_box() {
  return [this](const std::string& text) {
    if (warn) warn(odbc_qs(text));
  };
}

void OdbcPropertySheetDialog::show_source() {
  filling_ = true;
  show_choice(findChild<QComboBox*>(QStringLiteral("Sources")), sheet_.source.sources);
  show_choice(findChild<QComboBox*>(QStringLiteral("Tables")), sheet_.source.tables);
  findChild<QPushButton*>(QStringLiteral("Connect"))->setEnabled(sheet_.source.connect_enabled);
  for (const char* name : {"SelectAll", "ClearAll"})
    findChild<QPushButton*>(QLatin1String(name))->setEnabled(sheet_.source.buttons_enabled);
  auto* dates = findChild<QCheckBox*>(QStringLiteral("Dates"));
  dates->setEnabled(sheet_.source.buttons_enabled);
  dates->setChecked(sheet_.source.include_dates);
  filling_ = false;
  show_columns();
}

void OdbcPropertySheetDialog::show_columns() {
  auto* columns = findChild<QListWidget*>(QStringLiteral("Columns"));
  filling_ = true;
  columns->clear();
  const odbcio::OdbcMultiList& list = sheet_.source.columns;
  for (size_t i = 0; i < list.items.size(); ++i) {
    auto* item = new QListWidgetItem(odbc_qs(list.items[i]), columns);
    item->setSelected(i < list.selected.size() && list.selected[i]);
  }
  columns->setEnabled(list.enabled);
  filling_ = false;
  buttons_->button(QDialogButtonBox::Ok)->setEnabled(sheet_.source.ok_enabled);
}

void OdbcPropertySheetDialog::show_advanced() {
  auto* order = findChild<QListWidget*>(QStringLiteral("Order"));
  order->clear();
  for (const std::string& name : sheet_.advanced.order) order->addItem(odbc_qs(name));
  auto* use_condition = findChild<QCheckBox*>(QStringLiteral("UseCondition"));
  use_condition->setChecked(sheet_.advanced.use_condition);
  auto* condition = findChild<QLineEdit*>(QStringLiteral("Condition"));
  condition->setText(odbc_qs(sheet_.advanced.condition));
  condition->setEnabled(sheet_.advanced.use_condition);
  findChild<QCheckBox*>(QStringLiteral("LabelColumns"))->setChecked(sheet_.advanced.label_columns);
}

void OdbcPropertySheetDialog::read_advanced() {
  sheet_.advanced.use_condition = findChild<QCheckBox*>(QStringLiteral("UseCondition"))->isChecked();
  sheet_.advanced.condition = findChild<QLineEdit*>(QStringLiteral("Condition"))->text().toStdString();
  sheet_.advanced.label_columns = findChild<QCheckBox*>(QStringLiteral("LabelColumns"))->isChecked();
}

void OdbcPropertySheetDialog::page_changed(int index) {
  if (sheet_.shown() == odbcio::OdbcPropertySheet::advanced_page) read_advanced();
  sheet_.Show(static_cast<odbcio::OdbcPropertySheet::Page>(index));
  if (index == odbcio::OdbcPropertySheet::advanced_page) show_advanced();
  if (index == odbcio::OdbcPropertySheet::source_page) show_columns();
}

void OdbcPropertySheetDialog::accept() {
  sheet_.source.user = findChild<QLineEdit*>(QStringLiteral("User"))->text().toStdString();
  sheet_.source.password = findChild<QLineEdit*>(QStringLiteral("Password"))->text().toStdString();
  if (sheet_.shown() == odbcio::OdbcPropertySheet::advanced_page) read_advanced();
  if (!sheet_.OK(message_box())) return;
  QDialog::accept();
}

void OdbcPropertySheetDialog::reject() {
  sheet_.Cancel();
  QDialog::reject();
}

void install_odbc_property_sheet(SiteServices& site, QWidget* parent) {
  offer_control_property_sheet(site, [owner = QPointer<QWidget>(parent)](IUnknown* control) -> HRESULT {
    odbcio::OdbcPropertySheet sheet;
    if (!sheet.Open(control)) return E_NOINTERFACE;
    OdbcPropertySheetDialog dialog(sheet, owner);
    return dialog.exec() == QDialog::Accepted ? S_OK : S_FALSE;
  });
}

}  // namespace desk

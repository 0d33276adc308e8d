// The ODBC read component's property sheet over its model: the data-source page (data source,
// user, password, Connect, table, columns), the advanced page (query order, condition, labels)
// and the general page. Its fields are named Sources, User, Password, Connect, Tables, Columns,
// SelectAll, ClearAll, Dates, Order, MoveUp, MoveDown, UseCondition, Condition, LabelColumns and
// Outputs.
#pragma once

#include <QDialog>

#include <functional>
#include <string>

class QDialogButtonBox;
class QTabWidget;
class SiteServices;

namespace odbcio {
class OdbcPropertySheet;
}

namespace desk {

class OdbcPropertySheetDialog final : public QDialog {
  Q_OBJECT

 public:
  // The sheet over `sheet`, opened on its control.
  OdbcPropertySheetDialog(odbcio::OdbcPropertySheet& sheet, QWidget* parent = nullptr);
  QTabWidget* pages() const { return pages_; }
  QDialogButtonBox* buttons() const { return buttons_; }
  void accept() override;
  void reject() override;
  // Messages go through this (tests replace it).
  std::function<void(const QString&)> warn;

 private:
  QWidget* make_source_page();
  QWidget* make_advanced_page();
  QWidget* make_general_page();
  void show_source();
  void show_columns();
  void show_advanced();
  void read_advanced();
  void page_changed(int index);
  std::function<void(const std::string&)> message_box();
  odbcio::OdbcPropertySheet& sheet_;
  QTabWidget* pages_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
  bool filling_ = false;
};

// Offers in `site` the component's property sheet in this window, parented to `parent`, in
// front of the control property sheet offered before.
void install_odbc_property_sheet(SiteServices& site, QWidget* parent = nullptr);

}  // namespace desk

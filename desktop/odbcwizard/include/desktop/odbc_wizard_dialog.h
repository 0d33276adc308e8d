// The ODBC read component's insertion wizard: page 1 the data source, user and password, page 2
// the table and its columns, over the wizard's sheet. install_odbc_wizard() offers it to the
// component's wizard. Its fields are named Sources, User, Password, Tables, Columns and Dates.
#pragma once

#include <QWizard>

#include <functional>
#include <string>

class SiteServices;

namespace odbcio {
class OdbcWizardSheet;
}

namespace desk {

class OdbcWizardDialog final : public QWizard {
  Q_OBJECT

 public:
  OdbcWizardDialog(odbcio::OdbcWizardSheet& sheet, QWidget* parent = nullptr);
  void initializePage(int id) override;
  // Messages go through this (tests replace it).
  std::function<void(const QString&)> warn;

 private:
  void show_columns();
  std::function<void(const std::string&)> message_box();
  odbcio::OdbcWizardSheet& sheet_;
  bool filling_ = false;
};

// Offers in `site` the ODBC read component's wizard pages and its property sheet in this window,
// parented to `parent` (the sheet in front of the control property sheet offered before).
void install_odbc_wizard(SiteServices& site, QWidget* parent = nullptr);

}  // namespace desk

// The ODBC read component's insertion wizard: page 1 the data source, user and password, page 2
// the table and its columns, over the wizard's sheet. install_odbc_wizard() offers it to the
// component's wizard.
#pragma once

#include <QWizard>

#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class SiteServices;

namespace odbcio {
class OdbcWizardSheet;
}

namespace desk {

class OdbcColumnsPage;

class OdbcWizardDialog final : public QWizard {
  Q_OBJECT

 public:
  OdbcWizardDialog(odbcio::OdbcWizardSheet& sheet, QWidget* parent = nullptr);
  bool validateCurrentPage() override;
  void initializePage(int id) override;

  QComboBox* sources() const { return sources_; }
  QLineEdit* user() const { return user_; }
  QLineEdit* password() const { return password_; }
  QComboBox* tables() const { return tables_; }
  QListWidget* columns() const { return columns_; }
  QCheckBox* dates() const { return dates_; }
  QPushButton* select_all() const { return select_all_; }
  QPushButton* clear_all() const { return clear_all_; }
  // Messages go through this (tests replace it).
  std::function<void(const QString&)> warn;

 private:
  void show_columns();
  void columns_chosen();
  std::function<void(const std::string&)> message_box();
  odbcio::OdbcWizardSheet& sheet_;
  QComboBox* sources_ = nullptr;
  QLineEdit* user_ = nullptr;
  QLineEdit* password_ = nullptr;
  QComboBox* tables_ = nullptr;
  QListWidget* columns_ = nullptr;
  QCheckBox* dates_ = nullptr;
  QPushButton* select_all_ = nullptr;
  QPushButton* clear_all_ = nullptr;
  OdbcColumnsPage* columns_page_ = nullptr;
  bool filling_ = false;
};

// Offers in `site` the ODBC read component's wizard pages in this window, parented to `parent`.
void install_odbc_wizard(SiteServices& site, QWidget* parent = nullptr);

}  // namespace desk

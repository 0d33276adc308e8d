// The area lock and unlock dialogs and the protect and unprotect worksheet dialogs, each over its
// model. A refused password or a confirmation that differs shows its message and keeps the
// dialog open.
#pragma once

#include <QDialog>
#include <memory>

#include "sheetdialogs/lock_dialogs.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;
class docDocument;

namespace desk {

// Each runs its dialog modally; true when the dialog did its work.
bool run_lock_dialog(QWidget* parent, docDocument& doc);
bool run_unlock_dialog(QWidget* parent, docDocument& doc);
bool run_protect_dialog(QWidget* parent, docDocument& doc);
bool run_unprotect_dialog(QWidget* parent, docDocument& doc);

class CLockDlg : public QDialog {
  Q_OBJECT

 public:
  CLockDlg(docDocument& doc, QWidget* parent = nullptr);
  ~CLockDlg() override;
  void accept() override;

  QLineEdit* password;
  QLineEdit* confirmation;
  QCheckBox* collapse;
  QCheckBox* show_time_stamp;

 private:
  std::unique_ptr<lockdlg::LockDialog> model_;
};

class CUnlockDlg : public QDialog {
  Q_OBJECT

 public:
  CUnlockDlg(docDocument& doc, QWidget* parent = nullptr);
  ~CUnlockDlg() override;
  void accept() override;

  QLineEdit* password;
  QCheckBox* expand;

 private:
  std::unique_ptr<lockdlg::UnlockDialog> model_;
};

class CProtectDlg : public QDialog {
  Q_OBJECT

 public:
  CProtectDlg(docDocument& doc, QWidget* parent = nullptr);
  ~CProtectDlg() override;
  void accept() override;

  QLineEdit* password;
  QLineEdit* confirmation;
  QRadioButton* levels[3];

 private:
  std::unique_ptr<lockdlg::ProtectDialog> model_;
};

class CUnprotectDlg : public QDialog {
  Q_OBJECT

 public:
  CUnprotectDlg(docDocument& doc, QWidget* parent = nullptr);
  ~CUnprotectDlg() override;
  void accept() override;

  QLineEdit* password;

 private:
  std::unique_ptr<lockdlg::UnprotectDialog> model_;
};

}  // namespace desk

// The questions of worksheets kept in a document library: check out on opening (Check Out, Open
// Read-Only, Cancel), what becomes of the check-out on closing (check in, undo the check-out,
// keep it), and the check-in comment with the choice to share the new version publicly.
#pragma once

#include <QDialog>
#include <memory>
#include <string>

#include "sheetdialogs/remote_document_dialogs.h"

class IDAVResource;
struct LibraryPrompts;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace desk {

// The worksheet library's library questions answered with the dialogs below, over the active
// window, as the program lends them in its application host (sheetcore/program_services.h).
LibraryPrompts library_dialog_prompts();

// Ends with LIBRARY_OPEN_READ_ONLY, LIBRARY_CHECK_OUT or Rejected.
class CSharepointCheckoutDlg : public QDialog {
  Q_OBJECT

 public:
  CSharepointCheckoutDlg(const std::string& url, QWidget* parent = nullptr);

  QLabel* label;
  QPushButton* check_out;
  QPushButton* read_only;
  QPushButton* cancel;
};

// Ends with the chosen LibraryAnswer or Rejected. Throws DavError when the resource cannot say
// whether its check-out can be undone.
class CSharepointCheckinDlg : public QDialog {
  Q_OBJECT

 public:
  CSharepointCheckinDlg(const std::string& url, IDAVResource& resource, QWidget* parent = nullptr);
  void accept() override;
  // The radio button of a LibraryAnswer (1003 to 1005), or null.
  QRadioButton* button(int id) const;

  QLabel* label;

 private:
  remotedlg::CheckinDialogModel model_;
  QRadioButton* buttons_[3];
};

// The check-in comment form: OK is offered once the form is shown; OK checks the form and takes
// its comment and sharing choice into the model.
class CSharePointHTMLDlg : public QDialog {
  Q_OBJECT

 public:
  CSharePointHTMLDlg(const std::string& form_url, QWidget* parent = nullptr);
  ~CSharePointHTMLDlg() override;
  void accept() override;
  const remotedlg::CheckinFormModel& model() const { return model_; }

  QLabel* document;
  QPlainTextEdit* comment;
  QCheckBox* share_publicly;
  QPushButton* ok;

 private:
  class FormPage;
  remotedlg::CheckinFormModel model_;
  std::unique_ptr<FormPage> page_;
};

// The three questions run modally (desktop/modal_runner.h); each answers as the prompts do.
int ask_library_checkout(QWidget* parent, const std::string& url);
int ask_library_checkin(QWidget* parent, const std::string& url, IDAVResource& resource);
bool ask_checkin_comment(QWidget* parent, const std::string& form_url, std::string& comment, bool& publish);

}  // namespace desk

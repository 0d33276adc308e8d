#include "desktop/library_dialogs.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "desktop/dialog_buttons.h"
#include "desktop/labelled_field.h"
#include "desktop/modal_runner.h"
#include "qt_strings.h"
#include "sheetcore/program_services.h"
#include "webdav/dav_resource.h"
#include "webdav/library_prompts.h"

namespace desk {

namespace library_dialogs {

// The document named by the form's address ("...?Cmd=CHECKIN&DocumentURL=<document>"), shown
// without a password.
std::string form_document(const std::string& form_url) {
  const std::string key = "DocumentURL=";
  const size_t at = form_url.find(key);
  return at == std::string::npos ? std::string() : dav_url_without_credentials(form_url.substr(at + key.size()));
}

}  // namespace library_dialogs

CSharepointCheckoutDlg::CSharepointCheckoutDlg(const std::string& url, QWidget* parent) : QDialog(parent) {
  setWindowTitle(tr("Check Out"));
  auto* layout = new QVBoxLayout(this);
  label = new QLabel(qs(remotedlg::file_label(
                         tr("%s is checked in to its document library. Check it out to edit it, or open it "
                            "read-only?")
                             .toStdString(),
                         url)),
                     this);
  label->setWordWrap(true);
  layout->addWidget(label);
  auto* buttons = new QDialogButtonBox(this);
  check_out = buttons->addButton(tr("&Check Out"), QDialogButtonBox::AcceptRole);
  read_only = buttons->addButton(tr("Open &Read-Only"), QDialogButtonBox::AcceptRole);
  cancel = buttons->addButton(QDialogButtonBox::Cancel);
  check_out->setDefault(true);
  layout->addWidget(buttons);
  connect(check_out, &QPushButton::clicked, this, [this] { done(LIBRARY_CHECK_OUT); });
  connect(read_only, &QPushButton::clicked, this, [this] { done(LIBRARY_OPEN_READ_ONLY); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

CSharepointCheckinDlg::CSharepointCheckinDlg(const std::string& url, IDAVResource& resource, QWidget* parent)
    : QDialog(parent), model_(resource) {
  model_.init();
  setWindowTitle(tr("Check In"));
  auto* layout = new QVBoxLayout(this);
  label = new QLabel(qs(remotedlg::file_label(tr("You have %s checked out. Before it closes:").toStdString(), url)), this);
  label->setWordWrap(true);
  layout->addWidget(label);
  auto* group = new QButtonGroup(this);
  const QString texts[3] = {tr("Check &in the worksheet"), tr("&Undo the check-out (changes since it are discarded)"),
                            tr("&Keep the worksheet checked out")};
  for (int i = 0; i < 3; ++i) {
    const int id = LIBRARY_CHECK_IN + i;
    buttons_[i] = new QRadioButton(texts[i], this);
    group->addButton(buttons_[i], id);
    layout->addWidget(buttons_[i]);
    buttons_[i]->setChecked(model_.choice() == id);
    connect(buttons_[i], &QRadioButton::clicked, this, [this, id] { model_.choose(id); });
  }
  buttons_[1]->setEnabled(model_.undo_allowed());
  add_ok_cancel_buttons(this, layout);
}

QRadioButton* CSharepointCheckinDlg::button(int id) const {
  return id >= LIBRARY_CHECK_IN && id <= LIBRARY_KEEP_CHECKED_OUT ? buttons_[id - LIBRARY_CHECK_IN] : nullptr;
}

void CSharepointCheckinDlg::accept() { done(model_.choice()); }

// The form as this dialog shows it: its own fields stand for the page's elements, and its
// validation takes any comment.
class CSharePointHTMLDlg::FormPage final : public remotedlg::CheckinFormPage {
 public:
  explicit FormPage(CSharePointHTMLDlg& dialog) : dialog_(dialog) {}
  std::optional<Value> call(const std::string& function, bool) override {
    if (function != remotedlg::kValidateFunction) return std::nullopt;
    return Value(true);
  }
  std::optional<Value> read(const std::string& element, const std::string& property) override {
    if (element == remotedlg::kSharingElement && property == "checked")
      return Value(dialog_.share_publicly->isChecked());
    if (element == remotedlg::kCommentElement && property == "value")
      return Value(dialog_.comment->toPlainText().toStdString());
    return std::nullopt;
  }

 private:
  CSharePointHTMLDlg& dialog_;
};

CSharePointHTMLDlg::CSharePointHTMLDlg(const std::string& form_url, QWidget* parent)
    : QDialog(parent), model_(form_url), page_(std::make_unique<FormPage>(*this)) {
  setWindowTitle(tr("Check In"));
  auto* layout = new QVBoxLayout(this);
  document = new QLabel(qs(library_dialogs::form_document(form_url)), this);
  document->setWordWrap(true);
  layout->addWidget(document);
  comment = new QPlainTextEdit(this);
  add_labelled_field(layout, tr("&Comment for this version:"), comment);
  share_publicly = new QCheckBox(tr("&Share this version publicly"), this);
  layout->addWidget(share_publicly);
  auto* box = ok_cancel_buttons(this);
  ok = box->button(QDialogButtonBox::Ok);
  ok->setEnabled(model_.ok_enabled());
  layout->addWidget(box);
  // The form is complete once built.
  model_.page_loaded();
  ok->setEnabled(model_.ok_enabled());
}

CSharePointHTMLDlg::~CSharePointHTMLDlg() = default;

void CSharePointHTMLDlg::accept() {
  if (!model_.ok_enabled()) return;
  if (model_.confirm(*page_)) QDialog::accept();
}

int ask_library_checkout(QWidget* parent, const std::string& url) {
  CSharepointCheckoutDlg dialog(url, parent);
  const int answer = run_modal(dialog);
  return answer == LIBRARY_CHECK_OUT || answer == LIBRARY_OPEN_READ_ONLY ? answer : LIBRARY_CANCEL;
}

int ask_library_checkin(QWidget* parent, const std::string& url, IDAVResource& resource) {
  CSharepointCheckinDlg dialog(url, resource, parent);
  const int answer = run_modal(dialog);
  return answer >= LIBRARY_CHECK_IN && answer <= LIBRARY_KEEP_CHECKED_OUT ? answer : LIBRARY_CANCEL;
}

bool ask_checkin_comment(QWidget* parent, const std::string& form_url, std::string& comment, bool& publish) {
  CSharePointHTMLDlg dialog(form_url, parent);
  if (run_modal(dialog) != QDialog::Accepted) return false;
  comment = dialog.model().comment;
  publish = dialog.model().share_publicly;
  return true;
}

LibraryPrompts library_dialog_prompts() {
  LibraryPrompts prompts;
  prompts.checkout = [](const std::string& url) { return ask_library_checkout(QApplication::activeWindow(), url); };
  prompts.checkin = [](const std::string& url, IDAVResource& resource) {
    return ask_library_checkin(QApplication::activeWindow(), url, resource);
  };
  prompts.checkin_form = [](const std::string& form_url, std::string& comment, bool& publish) {
    return ask_checkin_comment(QApplication::activeWindow(), form_url, comment, publish);
  };
  return prompts;
}

}  // namespace desk

#include "desktop/ebook_batch_window.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "desktop/automation_host.h"
#include "desktop/dialog_buttons.h"
#include "desktop/resource_center_frame.h"
#include "platform/module.h"
#include "rescenter/resource_center_doc.h"
#include "sheetcore/tessary_doc.h"
#include "web_get_entry.h"

namespace tsauto {

namespace {

constexpr int kNextPageCommand = 2772;

// Key presses waiting between two pages of the walk: taken off the queue, the End key noted.
// Dialogs before and after the walk get their keys.
class EndKeyWatch final : public QObject {
 public:
  bool take_end() {
    end_ = false;
    QCoreApplication::instance()->installEventFilter(this);
    // Window events only: bus calls wait until the run has ended.
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
    QCoreApplication::instance()->removeEventFilter(this);
    return end_;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_End) end_ = true;
    return true;
  }

 private:
  bool end_ = false;
};

// A GET without redirections, through the network module (loaded at the first check and kept);
// false when it cannot be loaded.
bool web_get_answers_200(const std::string& url) {
  static const HMODULE module = LoadLibraryA(kWebGetModule);
  const auto get = module != nullptr ? ts::module_symbol<WebGetEntry>(module, kWebGetEntry) : nullptr;
  return get != nullptr && get(url.c_str()) != 0;
}

QWidget* program_main_window() {
  AutomationHost* host = automation_host();
  return host != nullptr ? host->main_window() : nullptr;
}

// The hidden window's questions answered as without a person; its web pages count as shown
// (no one looks at them: the walk reads their files).
class UnattendedBookHost final : public rc::ResourceCenterHost {
 public:
  bool show_html(const std::string& path) override { return QFileInfo(QString::fromStdString(path)).isFile(); }
};

// The e-book in its window and the worksheets opened through the program. Without a person the
// e-book gets a hidden window of its own, whose questions are answered as without a person.
class FrameBook final : public EbookBatchBook {
 public:
  explicit FrameBook(bool person) : person_(person) {}
  bool open(const std::string& path) override {
    if (person_) {
      frame_ = desk::open_book_window(program_main_window(), path);
    } else {
      own_ = std::make_unique<desk::ResourceCenterFrame>(nullptr, true);
      own_->document().set_host(&unattended_);
      own_->open(path);
      frame_ = own_.get();
    }
    return !frame_.isNull() && !frame_->document().book_folder().empty();
  }
  CTessaryDoc* page() override {
    if (frame_.isNull() || frame_->document().page_kind() != rc::kWorksheetPage) return nullptr;
    return frame_->document().page_doc();
  }
  std::string page_file(int n) override { return frame_.isNull() ? std::string() : frame_->document().GetFile(n); }
  std::string shown_page_file() override {
    if (frame_.isNull() || frame_->document().page_kind() == rc::kFailed) return {};
    return frame_->document().GetPageFile();
  }
  bool next_page() override {
    if (frame_.isNull()) return false;
    // A page that does not open leaves the position where it was: the walk ends there.
    const int before = frame_->document().page_table().GetCurrentIndex();
    return frame_->run_command(kNextPageCommand) && frame_->document().page_table().GetCurrentIndex() != before;
  }
  CTessaryDoc* open_worksheet(const std::string& path) override {
    AutomationHost* host = automation_host();
    return host != nullptr ? host->open_document(path, nullptr) : nullptr;
  }
  void close_worksheet(CTessaryDoc* doc) override {
    if (AutomationHost* host = automation_host()) host->close_document(doc);
  }

 private:
  bool person_;
  UnattendedBookHost unattended_;
  std::unique_ptr<desk::ResourceCenterFrame> own_;
  QPointer<desk::ResourceCenterFrame> frame_;
};

class DialogUi final : public EbookBatchUi {
 public:
  bool choose_steps(QuibModeSteps& steps, bool restricted) override {
    QuibModeDialog dialog(program_main_window(), steps, restricted);
    if (dialog.exec() != QDialog::Accepted) return false;
    steps = dialog.steps();
    return true;
  }
  bool has_main_window() override { return program_main_window() != nullptr; }
  std::string choose_book() override {
    return QFileDialog::getOpenFileName(program_main_window(), QStringLiteral("Open Handbook File"), QString(),
                                        QStringLiteral("Handbook File (*.sbk *.hbk);;All Files (*)"))
        .toStdString();
  }
  void message(const std::string& text) override {
    QMessageBox::information(program_main_window(), QStringLiteral("Tessary"), QString::fromStdString(text));
  }
  bool end_pressed() override { return keys_.take_end(); }
  bool web_link_ok(const std::string& url) override { return web_get_answers_200(url); }

 private:
  EndKeyWatch keys_;
};

// Answers given beforehand; the messages are kept.
class ScriptedUi final : public EbookBatchUi {
 public:
  ScriptedUi(std::string book, const QuibModeSteps& steps) : book_(std::move(book)), steps_(steps) {}
  bool choose_steps(QuibModeSteps& steps, bool) override {
    steps = steps_;
    return true;
  }
  bool has_main_window() override { return program_main_window() != nullptr; }
  std::string choose_book() override { return book_; }
  void message(const std::string& text) override { messages.push_back(text); }
  bool end_pressed() override { return false; }
  bool web_link_ok(const std::string& url) override { return web_get_answers_200(url); }
  std::vector<std::string> messages;

 private:
  std::string book_;
  QuibModeSteps steps_;
};

}  // namespace

QuibModeDialog::QuibModeDialog(QWidget* parent, const QuibModeSteps& steps, bool restricted)
    : QDialog(parent), base_(steps) {
  setWindowTitle(QStringLiteral("E-book Batch"));
  auto* layout = new QVBoxLayout(this);
  const std::vector<int> shown = quib_mode_shown_boxes(restricted);
  for (const QuibModeBox& b : quib_mode_boxes()) {
    auto* box = new QCheckBox(QString::fromLatin1(b.caption), this);
    box->setChecked(steps.*(b.step));
    layout->addWidget(box);
    if (std::find(shown.begin(), shown.end(), b.id) == shown.end()) {
      box->setEnabled(false);
      box->hide();
    }
    boxes_.emplace_back(b.id, box);
  }
  desk::add_ok_cancel_buttons(this, layout);
  if (restricted) {
    adjustSize();
    setFixedHeight(kQuibModeRestrictedHeight);
  }
}

QuibModeSteps QuibModeDialog::steps() const {
  QuibModeSteps steps = base_;
  for (const QuibModeBox& b : quib_mode_boxes())
    if (QCheckBox* box = this->box(b.id)) steps.*(b.step) = box->isChecked();
  return steps;
}

QCheckBox* QuibModeDialog::box(int id) const {
  for (const auto& [box_id, box] : boxes_)
    if (box_id == id) return box;
  return nullptr;
}

void run_ebook_batch_with_dialogs(bool restricted) {
  DialogUi ui;
  FrameBook book(true);
  run_ebook_batch(ui, book, restricted);
}

std::vector<std::string> run_ebook_batch_scripted(const std::string& book_path, const QuibModeSteps& steps) {
  ScriptedUi ui(QFileInfo(QString::fromStdString(book_path)).absoluteFilePath().toStdString(), steps);
  FrameBook book(false);
  run_ebook_batch(ui, book, false);
  return ui.messages;
}

}  // namespace tsauto

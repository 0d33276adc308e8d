#include "desktop/application_shell.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSettings>
#include <QTimer>

#include "desktop/child_frame.h"
#include "desktop/default_settings.h"
#include "desktop/document_manager.h"
#include "desktop/mail_program.h"
#include "desktop/main_frame.h"
#include "desktop/profile_store.h"
#include "desktop/qt_application_host.h"
#include "desktop/recovery_autosave.h"
#include "desktop/recovery_store.h"
#include "desktop/resource_center_command.h"
#include "desktop/small_dialogs.h"
#include "desktop/splash.h"
#include "desktop/tessary_view.h"
#include "app/busy_section.h"
#include "app/sheet_core.h"
#include "sheetcore/application_host.h"
#include "sheetcore/document_view.h"
#include "sheetcore/program_services.h"
#include "sheetcore/tessary_app.h"
#include "sheetcore/tessary_doc.h"

namespace desk {
namespace {

constexpr const char* kVersion = "11.0";

}  // namespace

namespace {

// The splash sees key and mouse presses first: they close it and go no further.
class SplashKeys final : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    return CSplashWnd::filter(event) || QObject::eventFilter(watched, event);
  }
};

}  // namespace

ApplicationShell::ApplicationShell(Options options)
    : options_(std::move(options)), splash_keys_(std::make_unique<SplashKeys>()) {
  QCoreApplication::instance()->installEventFilter(splash_keys_.get());
  if (options_.settings == nullptr) own_settings_ = std::make_unique<QSettings>();
  settings_ = options_.settings != nullptr ? options_.settings : own_settings_.get();
  if (options_.profile == nullptr) {
    // The program's own settings: a new user's start with the machine-wide defaults.
    copy_default_settings_on_first_run();
    own_profile_ = std::make_unique<AppProfileStore>();
  }
  profile_ = options_.profile != nullptr ? options_.profile : own_profile_.get();
  apply_editor_preferences(*profile_);
  host_ = std::make_unique<QtApplicationHost>();
  // File Send Mail hands worksheet copies to the desktop's mail program.
  program_services_of(*host_)->hand_to_mail = hand_to_mail_program;
  attach_application_host(host_.get());
  // Network transfers show the busy state, keep the window answering and end on Esc.
  install_busy_hooks();
  docs_ = std::make_unique<CTSDocManager>(std::move(options_.prompts), profile_);
  recovery_ = std::make_unique<RecoveryStore>(options_.recovery_folder);
  frame_ = std::make_unique<CMainFrame>(*docs_, *profile_, *settings_);
  host_->set_parent_window(frame_.get());
  host_->set_idle_work([this] { frame_->update_status(); });
}

ApplicationShell::~ApplicationShell() {
  QCoreApplication::instance()->removeEventFilter(splash_keys_.get());
  host_->set_idle_work(nullptr);
  CSplashWnd::reset();
  autosave_.reset();
  // Windows first, then the documents they show; the library goes back to its headless host.
  frame_.reset();
  for (CTessaryDoc* doc : docs_->documents()) docs_->DiscardDocument(doc);
  docs_.reset();
  CTessaryApp::instance().set_main_window_visible(false);
  reset_busy_state();
  if (attached_application_host() == host_.get()) attach_application_host(nullptr);
}

bool ApplicationShell::start(const StartCommand& command) {
  // Author mode: the worksheet library offers what e-book authors need (the index page of the
  // region properties).
  if (command.author) theDll().SetAuthorMode();
  const std::string last = profile_->read("Resources", "LastWelcome", "0.0");
  const bool new_version = is_new_version(kVersion, last);
  if (new_version) profile_->write("Resources", "LastWelcome", kVersion);

  const bool opening = !command.files.empty() || !command.books.empty();
  // The window shows before the files open: one that waits for a server keeps it answered.
  if (options_.show_frame) {
    frame_->place_and_show(opening);
    CTessaryApp::instance().set_main_window_visible(true);
  }
  for (const std::string& file : command.files) docs_->OpenDocumentFile(QString::fromStdString(file));
  // The recovered worksheets after the files: in front of them, the last one active.
  const int restored = options_.offer_recovery ? offer_recovery() : 0;
  if (command.files.empty() && restored == 0) docs_->NewDocument();

  const bool splash = options_.show_splash && !command.no_splash;
  CSplashWnd::enable(splash && options_.show_frame);
  if (options_.show_frame) {
    CSplashWnd::show_splash(frame_.get());
    // Files or e-books named to open come first: no tip of the day waits in front of them.
    const StartPages pages = start_pages(splash, !frame_->isMinimized(), new_version, opening,
                                         profile_->read_int("Resources", "Startup", 0));
    // The tip decides itself whether the user wants it.
    if (pages.tip) show_tip_of_the_day(frame_.get(), true);
    // The resource centre once the program runs (its opener is installed after start-up).
    if (pages.welcome || pages.home) {
      const std::string page = pages.welcome ? resource_center_welcome_page() : std::string();
      QTimer::singleShot(0, frame_.get(), [page] { show_resource_center_page(page); });
    }
  }
  autosave_ = std::make_unique<RecoveryAutosave>(*docs_, *recovery_);
  return true;
}

int ApplicationShell::write_recovery_copies() { return recovery_->update(*docs_); }

int ApplicationShell::offer_recovery() {
  const std::vector<RecoveryEntry> entries = recovery_->list();
  if (entries.empty()) return 0;
  std::string text = std::to_string(entries.size()) +
                     (entries.size() == 1 ? " worksheet was" : " worksheets were") +
                     " not saved when the program last ended:\n";
  for (const RecoveryEntry& e : entries) text += "\n    " + e.title.toStdString();
  text += "\n\nRestore the recovered copies? (No discards them; Cancel keeps them for the next start.)";
  const MessageAnswer answer = host_->show_message({MessageBoxKind::yes_no_cancel, "Tessary", text, false});
  if (answer == MessageAnswer::no) {
    recovery_->discard_all();
    return 0;
  }
  if (answer != MessageAnswer::yes) return 0;
  int restored = 0;
  // Restoring removes the copy, so the next entry moves up; one that cannot be read stays.
  int at = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (CTessaryDoc* doc = recovery_->restore(at, *docs_)) {
      ++restored;
      // Calculated in its windows, as Calculate does: its answers show without F9.
      for (CChildFrame* f : frame_->frames_of(doc))
        if (f->view() != nullptr) f->view()->core_view().cmd_calculate_screen();
    } else {
      ++at;
    }
  }
  return restored;
}

ApplicationShell::StartPages ApplicationShell::start_pages(bool splash, bool window_shown, bool new_version,
                                                         bool opening_files, int centre_at_start) {
  StartPages pages;
  if (!splash || !window_shown) return pages;
  if (new_version) {
    pages.welcome = true;
  } else if (!opening_files) {
    pages.tip = true;
    pages.home = centre_at_start != 0;
  }
  return pages;
}

bool ApplicationShell::is_new_version(const std::string& current, const std::string& last_welcome) {
  return current > last_welcome;
}

}  // namespace desk

#include "desktop/resource_center_frame.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPointer>
#include <QScreen>
#include <algorithm>
#include <vector>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include "desktop/key_lock_panes.h"
#include "desktop/palette_owner.h"
#include "desktop/popup_windows.h"
#include "desktop/program_registry.h"
#include "desktop/resource_center_command.h"
#include "desktop/file_output.h"
#include "desktop/hyperlink_actions.h"
#include "desktop/tessary_view.h"
#include "desktop/window_placement.h"
#include "page_view.h"
#include "qt_rescenter_host.h"
#include "rescenter/rescenter_strings.h"
#include "rescenter/resource_center_doc.h"
#include "rescenter_dialogs.h"
#include "sheetcore/document.h"
#include "sheetcore/tessary_doc.h"
#include "app/tsry_app.h"
#include "desktop/profile_store.h"

namespace desk {

namespace {

enum : int {
  ID_RC_BACK = 2916,
  ID_RC_FORWARD = 2917,
  ID_RC_PREVIOUS = 2771,
  ID_RC_NEXT = 2772,
  ID_RC_CONTENTS = 2915,
  ID_RC_HISTORY = 2774,
  ID_RC_SEARCH = 32772,
  ID_RC_OPEN = 57601,
  ID_RC_REFRESH = 2776,
  ID_RC_STOP = 2777,
  ID_RC_BOOKMARKS = 32891,
  ID_RC_PRINT = 57607,
  ID_RC_PRINT_PREVIEW = 57609,
};
constexpr int kOpenEbookCommand = 163;

using Frame = ResourceCenterFrame;
struct FrameCommand {
  int id;
  const char* text;
  const char* key;  // in the standard shortcut set
  const char* menu;  // null: toolbar only
  bool on_toolbar;
  bool (*enabled)(Frame&);
  void (*run)(Frame&);
  // The own shortcut set's key where it differs from the standard set's (the function-key set
  // of the worksheet windows: open on F5, find on Ctrl+F5, save on F6).
  const char* own_key = nullptr;
};

bool frame_idle(Frame& f) { return !f.document().IsComputing(); }
bool frame_on_book_page(Frame& f) { return frame_idle(f) && f.document().IsBookPage(); }

const FrameCommand kFrameCommands[] = {
    {ID_RC_BACK, "&Back", "Alt+Left", "&Go", true, [](Frame& f) { return frame_idle(f) && f.document().CanGoBack(); },
     [](Frame& f) { f.document().GoBack(); }},
    {ID_RC_FORWARD, "&Forward", "Alt+Right", "&Go", true,
     [](Frame& f) { return frame_idle(f) && f.document().CanGoForward(); }, [](Frame& f) { f.document().GoForward(); }},
    {ID_RC_PREVIOUS, "&Previous Page", "Ctrl+PgUp", "&Go", true,
     [](Frame& f) { return frame_on_book_page(f) && !f.document().page_table().IsCurrentFirst(); },
     [](Frame& f) { f.document().GoToPreviousPage(); }},
    {ID_RC_NEXT, "&Next Page", "Ctrl+PgDown", "&Go", true,
     [](Frame& f) { return frame_on_book_page(f) && !f.document().page_table().IsCurrentLast(); },
     [](Frame& f) { f.document().GoToNextPage(); }},
    {ID_RC_CONTENTS, "&Contents", "Alt+Home", "&Go", true, [](Frame& f) { return frame_idle(f) && !f.document().IsBusy(3); },
     [](Frame& f) { f.document().GoToContents(); }},
    {ID_RC_HISTORY, "&History...", "Ctrl+H", "&Go", false, [](Frame&) { return true; }, nullptr},
    {ID_RC_SEARCH, "&Search...", "Ctrl+F", "&Go", true, frame_on_book_page, nullptr, "Ctrl+F5"},
    {ID_RC_REFRESH, "&Refresh", "F5", "&Go", true,
     [](Frame& f) { return frame_idle(f) && !f.document().IsBusy(3); }, [](Frame& f) { f.document().Refresh(); },
     "Ctrl+R"},
    {ID_RC_STOP, "S&top", "", nullptr, false, [](Frame& f) { return f.document().IsBusy(3); },
     [](Frame& f) { f.document().StopLoading(3); }},
    {ID_RC_OPEN, "&Open E-book...", "Ctrl+O", "&File", false, [](Frame&) { return true; }, nullptr, "F5"},
    {ID_RC_PRINT, "&Print...", "Ctrl+P", "&File", false, [](Frame& f) { return !f.document().page_location().empty(); },
     nullptr},
    {ID_RC_PRINT_PREVIEW, "Print Pre&view", "", "&File", false,
     [](Frame& f) { return f.document().page_kind() == rc::kWorksheetPage && !f.document().page_location().empty(); },
     nullptr},
    {ID_RC_BOOKMARKS, "Book&marks", "", nullptr, true, [](Frame& f) { return !f.document().IsBusy(3); }, nullptr},
    {rc::ID_ANNOTATE, "&Annotate", "", "&Annotations", false, [](Frame&) { return true; }, nullptr},
    {rc::ID_ANNOTATION_COLOR, "Show Annotations in &Colour", "", "&Annotations", false, [](Frame&) { return true; },
     nullptr},
    {rc::ID_SAVE_ANNOTATIONS, "&Save Annotations", "Ctrl+S", "&Annotations", false, nullptr, nullptr, "F6"},
    {rc::ID_SAVE_ALL_ANNOTATIONS, "Save A&ll Annotations", "", "&Annotations", false, nullptr, nullptr},
    {rc::ID_SHOW_BOOK_PAGE, "Show &Original Page", "", "&Annotations", false, nullptr, nullptr},
    {rc::ID_SHOW_ANNOTATED_PAGE, "Show A&nnotated Page", "", "&Annotations", false, nullptr, nullptr},
    {rc::ID_DELETE_ANNOTATIONS, "&Delete Annotations", "", "&Annotations", false, nullptr, nullptr},
    {rc::ID_DELETE_ALL_ANNOTATIONS, "Delete All Annotations of the &Book", "", "&Annotations", false, nullptr,
     nullptr},
};

const char* frame_command_key(const FrameCommand& c, int set) {
  return set == 0 && c.own_key != nullptr ? c.own_key : c.key;
}

// The shortcut set frames take when they are made; 0 until the program records its set.
int& recorded_shortcut_set() {
  static int set = 0;
  return set;
}

const FrameCommand* frame_command(int id) {
  for (const FrameCommand& c : kFrameCommands)
    if (c.id == id) return &c;
  return nullptr;
}

}  // namespace

ResourceCenterFrame::ResourceCenterFrame(QWidget* parent, bool page_engine)
    : QMainWindow(parent), shortcut_set_(recorded_shortcut_set()) {
  setAttribute(Qt::WA_DeleteOnClose, false);
  host_ = std::make_unique<QtRescenterHost>(*this);
  doc_ = std::make_unique<rc::CResourceCenterDoc>(host_.get(), page_engine);
  doc_->OnNewDocument();
  stack_ = new QStackedWidget(this);
  setCentralWidget(stack_);
  if (doc_->page_doc() != nullptr) {
    page_view_ = new CPageView(*doc_, *this, stack_);
    stack_->addWidget(page_view_);
    // Links and navigation requests of worksheet pages go to the document.
    connect(&page_view_->hyperlinks(), &HyperlinkActions::openWorksheetRequested, this,
            [this](const QString& path) { doc_->OnLink(path.toStdString()); });
    connect(&page_view_->hyperlinks(), &HyperlinkActions::goToRequested, this,
            [this](const QString& target) { doc_->OnGoTo(target.toStdString()); });
    connect(&page_view_->hyperlinks(), &HyperlinkActions::browseRequested, this,
            [this](int code) { doc_->OnBrowse(code); });
    connect(page_view_, &CTessaryView::statusTextChanged, this,
            [this](const QString& text) { statusBar()->showMessage(text); });
    if (docDocument* core = doc_->page_doc()->core())
      page_listener_ = core->changed_listeners().add([this] {
        doc_->UpdateTitle();
        refresh_state();
      });
  }
  html_ = new QTextBrowser(stack_);
  // The HTML view follows no link itself and fetches nothing from the network; nothing on a
  // page runs.
  html_->setOpenLinks(false);
  html_->setOpenExternalLinks(false);
  connect(html_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { follow_html_link(url); });
  stack_->addWidget(html_);
  address_ = new QComboBox(this);
  address_->setEditable(true);
  address_->setInsertPolicy(QComboBox::NoInsert);
  address_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  connect(address_->lineEdit(), &QLineEdit::returnPressed, this, [this] { go_to_typed_address(); });
  build_toolbar();
  // The lock keys' panes at the status bar's right end, as the main window's.
  new desk::KeyLockPanes(statusBar(), {desk::LockKey::caps, desk::LockKey::num, desk::LockKey::scroll});
  bookmarks_.Load(nullptr);
  resize(760, 620);
  host_->title_changed({});
  refresh_state();
}

ResourceCenterFrame::~ResourceCenterFrame() {
  address_history_.Save();
  if (page_listener_ != 0 && doc_->page_doc() != nullptr && doc_->page_doc()->core() != nullptr)
    doc_->page_doc()->core()->changed_listeners().remove(page_listener_);
  // The page view goes before the document it shows.
  delete page_view_;
  page_view_ = nullptr;
}

void ResourceCenterFrame::build_toolbar() {
  toolbar_ = addToolBar(QStringLiteral("Navigation"));
  for (const FrameCommand& c : kFrameCommands) {
    auto* action = new QAction(QString::fromUtf8(c.text), this);
    action->setData(c.id);
    action->setShortcut(QKeySequence(QString::fromUtf8(frame_command_key(c, shortcut_set_))));
    if (c.id == rc::ID_ANNOTATE || c.id == rc::ID_ANNOTATION_COLOR) action->setCheckable(true);
    connect(action, &QAction::triggered, this, [this, id = c.id] { run_command(id); });
    if (c.on_toolbar) toolbar_->addAction(action);
    if (c.menu != nullptr) {
      QMenu* menu = nullptr;
      for (QAction* top : menuBar()->actions())
        if (top->text() == QString::fromUtf8(c.menu)) menu = top->menu();
      if (menu == nullptr) menu = menuBar()->addMenu(QString::fromUtf8(c.menu));
      menu->addAction(action);
    }
    addAction(action);
  }
  auto* bar = addToolBar(QStringLiteral("Address"));
  bar->addWidget(new QLabel(QString::fromUtf8(rc::rescenter_string(rc::IDS_ADDRESS_LABEL)) + QStringLiteral(" "), bar));
  bar->addWidget(address_);
}

void ResourceCenterFrame::use_shortcut_set(int set) {
  shortcut_set_ = set;
  for (QAction* action : actions())
    if (const FrameCommand* c = frame_command(action->data().toInt()); c != nullptr)
      action->setShortcut(QKeySequence(QString::fromUtf8(frame_command_key(*c, set))));
}

QKeySequence ResourceCenterFrame::command_key(int id) const {
  for (QAction* action : actions())
    if (action->data().toInt() == id) return action->shortcut();
  return {};
}

bool ResourceCenterFrame::html_shown() const { return stack_->currentWidget() == html_; }

bool ResourceCenterFrame::command_enabled(int id) {
  const FrameCommand* c = frame_command(id);
  if (c == nullptr) return false;
  if (c->enabled == nullptr) return doc_->IsCommandEnabled(id);
  return c->enabled(*this);
}

bool ResourceCenterFrame::run_command(int id) {
  if (!command_enabled(id)) return false;
  switch (id) {
    case ID_RC_HISTORY:
      show_history();
      break;
    case ID_RC_SEARCH:
      show_search();
      break;
    case ID_RC_BOOKMARKS:
      show_bookmarks_menu();
      break;
    case ID_RC_PRINT: {
      QPrinter printer;
      QPrintDialog dialog(&printer, this);
      std::string problem;
      if (dialog.exec() == QDialog::Accepted && !print_page(printer, problem))
        QMessageBox::warning(this, QStringLiteral("Tessary"), QString::fromStdString(problem));
      break;
    }
    case ID_RC_PRINT_PREVIEW: {
      QPrintPreviewDialog preview(this);
      connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* printer) {
        std::string problem;
        print_page(*printer, problem);
      });
      // The palettes go back to the main window while the preview shows.
      reown_palettes(nullptr);
      preview.exec();
      reown_palettes(this, [this] { return page_context(); });
      break;
    }
    case ID_RC_OPEN: {
      const std::string path = choose_book ? choose_book()
                                           : QFileDialog::getOpenFileName(this, QStringLiteral("Open"), QString(),
                                                                          QStringLiteral("E-books (*.hbk);;All Files (*)"))
                                                 .toStdString();
      if (!path.empty()) open(path);
      break;
    }
    default:
      if (const FrameCommand* c = frame_command(id); c != nullptr && c->run != nullptr)
        c->run(*this);
      else
        doc_->RunCommand(id);
      break;
  }
  refresh_state();
  return true;
}

void ResourceCenterFrame::refresh_state() {
  for (QAction* action : actions()) {
    const int id = action->data().toInt();
    if (id == 0) continue;
    action->setEnabled(command_enabled(id));
    if (action->isCheckable()) action->setChecked(doc_->IsCommandChecked(id));
  }
  const QString shown = QString::fromStdString(doc_->GetPageFile());
  if (address_->currentText() != shown) address_->setEditText(shown);
}

bool ResourceCenterFrame::open(const std::string& path) {
  bool ok = doc_->OnOpenDocument(path.c_str());
  if (ok && rc::lower_ascii(rc::SplitLocation(path).extension) == "hbk") ok = doc_->OnOpenDocument(nullptr);
  refresh_state();
  return ok;
}

bool ResourceCenterFrame::print_page(QPrinter& printer, std::string& problem) {
  if (html_shown()) {
    html_->print(&printer);
    return true;
  }
  if (doc_->page_doc() == nullptr) {
    problem = "There is no page to print.";
    return false;
  }
  return print_to_printer(*doc_->page_doc(), printer, problem);
}

int ResourceCenterFrame::go_to_typed_address() {
  const std::string typed = address_->currentText().toStdString();
  const int kind = rc::GoToTypedAddress(*doc_, typed);
  if (kind != rc::kFailed) {
    address_history_.Load(rc::address_history_folder());
    address_history_.AddTyped(typed);
    address_->clear();
    for (const std::string& e : address_history_.entries()) address_->addItem(QString::fromStdString(e));
  }
  refresh_state();
  return kind;
}

void ResourceCenterFrame::follow_html_link(const QUrl& url) {
  const QUrl target = html_->source().resolved(url);
  if (target.isLocalFile()) {
    doc_->OnLink(target.toLocalFile().toStdString() + (target.hasFragment() ? "#" + target.fragment().toStdString() : ""));
  } else {
    // Web addresses, mail and script links: outside the book, only with the user's consent.
    host_->open_outside(target.toString().toStdString());
  }
  refresh_state();
}

void ResourceCenterFrame::show_search() {
  auto* dialog = new SearchDialog(*doc_, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->show();
}

void ResourceCenterFrame::show_history() {
  HistoryDialog dialog(*doc_, this);
  dialog.exec();
  refresh_state();
}

void ResourceCenterFrame::show_bookmarks_menu() {
  QMenu menu(this);
  menu.addAction(QString::fromUtf8(rc::kAddBookmarkTitle), this, [this] {
    bookmarks_.AddTail(rc::MakeBookmark(*doc_));
    bookmarks_.Save(nullptr);
  });
  menu.addAction(QString::fromUtf8(rc::kOrganizeBookmarksTitle), this, [this] {
    BookmarkOrganizer organizer(bookmarks_, this);
    organizer.exec();
    bookmarks_.Save(nullptr);
  });
  menu.addSeparator();
  std::vector<QMenu*> levels{&menu};
  for (size_t i = rc::CBookmarkList::kFirstBookmark; i < bookmarks_.size(); ++i) {
    const rc::BOOKMARKENTRY& e = bookmarks_.at(i);
    const size_t level = e.nLevel < 0 ? 0 : static_cast<size_t>(e.nLevel);
    levels.resize(std::min(levels.size(), level + 1));
    if (e.is_folder()) {
      levels.push_back(levels.back()->addMenu(QString::fromStdString(e.strTitle)));
    } else {
      const rc::BOOKMARKENTRY entry = e;
      levels.back()->addAction(QString::fromStdString(e.strTitle), this, [this, entry] {
        rc::GoToBookmark(*doc_, entry);
        refresh_state();
      });
    }
  }
  menu.exec(QCursor::pos());
}

void ResourceCenterFrame::closeEvent(QCloseEvent* e) {
  if (doc_->IsBusy(1) || !doc_->SaveModified()) {
    e->ignore();
    return;
  }
  doc_->OnCloseDocument();
  e->accept();
  active_ = false;
  reown_palettes(nullptr);
}

void ResourceCenterFrame::changeEvent(QEvent* e) {
  QMainWindow::changeEvent(e);
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
    active_ = true;
    reown_palettes(this, [this] { return page_context(); });
  }
}

bool ResourceCenterFrame::DispCmdMsg(int command, int, void*) { return run_command(command); }

bool ResourceCenterFrame::DispCommand(uint32_t word_parameter, int32_t) {
  return run_command(static_cast<int>(word_parameter & 0xFFFFu));
}

std::string ResourceCenterFrame::GetFile(int index) const { return doc_->GetFile(index); }

CommandContext ResourceCenterFrame::page_context() {
  CommandContext context;
  if (page_view_ != nullptr && !html_shown() && doc_->page_doc() != nullptr) {
    context.document = doc_->page_doc();
    context.view = &page_view_->core_view();
  }
  return context;
}

namespace {
// The open e-book windows, newest first, with the path each was opened with.
struct OpenBookWindow {
  QPointer<ResourceCenterFrame> frame;
  std::string path;
};
std::vector<OpenBookWindow>& open_book_windows() {
  static std::vector<OpenBookWindow> windows;
  return windows;
}
// The resource centre's own window and its book.
OpenBookWindow& centre_window() {
  static OpenBookWindow centre;
  return centre;
}
void forget_closed_book_windows() {
  auto& windows = open_book_windows();
  windows.erase(std::remove_if(windows.begin(), windows.end(), [](const OpenBookWindow& w) { return w.frame.isNull(); }),
                windows.end());
}
void bring_forward(ResourceCenterFrame& frame) {
  frame.show();
  frame.raise();
  frame.activateWindow();
}
// The narrowest a book window is made to stand beside its owner.
constexpr int kNarrowestBesideOwner = 360;
// A new book window stands beside its owner's window, never over it: when neither side has
// room, an owner in its normal state makes room on its right.
void place_beside_owner(ResourceCenterFrame& frame, QWidget* owner) {
  QWidget* main = owner != nullptr ? owner->window() : nullptr;
  if (main == nullptr || !main->isVisible() || main->isMinimized() || main->screen() == nullptr) return;
  const QRect available = main->screen()->availableGeometry();
  const desk::SideBySide placed = desk::side_by_side(main->geometry(), frame.size(), desk::window_frame_margins(*main),
                                                     available, kNarrowestBesideOwner);
  if (placed.owner != main->geometry() && !main->isMaximized() && !main->isFullScreen()) main->setGeometry(placed.owner);
  frame.setGeometry(placed.beside);
}
ResourceCenterFrame* make_book_window(QWidget* owner) {
  auto* frame = new ResourceCenterFrame(owner);
  frame->setWindowFlag(Qt::Window);
  frame->setAttribute(Qt::WA_DeleteOnClose);
  // Pop-up links of the pages show in the program's popup window.
  if (CPopupWindows* popups = owner != nullptr ? owner->findChild<CPopupWindows*>() : nullptr)
    popups->serve_view(frame->page_view());
  place_beside_owner(*frame, owner);
  frame->show();
  return frame;
}
// The program's "WinKeys" preference (1, the standard set, unless the user chose otherwise).
int win_keys_preference() { return AppProfileStore().read_int("Preferences", "WinKeys", 1); }
}  // namespace

int resource_center_shortcuts() { return recorded_shortcut_set(); }

void set_resource_center_shortcuts(int set, QWidget* frame) {
  if (frame != nullptr && set != recorded_shortcut_set()) {
    if (auto* rc_frame = qobject_cast<ResourceCenterFrame*>(frame)) rc_frame->use_shortcut_set(set);
    return;
  }
  recorded_shortcut_set() = set;
}

void switch_all_resource_center_shortcuts(int set) {
  forget_closed_book_windows();
  if (!centre_window().frame.isNull()) set_resource_center_shortcuts(set, centre_window().frame.data());
  for (const OpenBookWindow& w : open_book_windows()) set_resource_center_shortcuts(set, w.frame.data());
  set_resource_center_shortcuts(set, nullptr);
}

int set_resource_center_property(int property) {
  ResourceCenterFrame* frame = centre_window().frame.data();
  if (frame == nullptr) return 0;
  if (property == 0) frame->document().SetQuietMode(true);
  return 1;
}

std::vector<ResourceCenterFrame*> open_book_windows_list() {
  forget_closed_book_windows();
  std::vector<ResourceCenterFrame*> out;
  for (const OpenBookWindow& w : open_book_windows()) out.push_back(w.frame.data());
  return out;
}

ResourceCenterFrame* resource_center_window() { return centre_window().frame.data(); }

ResourceCenterFrame* show_resource_center(QWidget* owner, const std::string& program_folder, const std::string& page) {
  set_resource_center_shortcuts(win_keys_preference(), nullptr);
  const std::string book = rc::ResourceCenterBook(program_folder);
  if (book.empty() && !page.empty() && page[0] == '/') {
    // A page of the program's own (the help) shows without the centre's book.
    OpenBookWindow& centre = centre_window();
    if (centre.frame.isNull()) centre = {make_book_window(owner), std::string()};
    ResourceCenterFrame* frame = centre.frame.data();
    bring_forward(*frame);
    const bool shown = frame->document().OnOpenDocument(page.c_str());
    frame->refresh_state();
    return shown ? frame : nullptr;
  }
  if (book.empty()) {
    QMessageBox::information(owner, QStringLiteral("Tessary"),
                             QString::fromUtf8(rc::rescenter_string(rc::IDS_CENTRE_BOOK_MISSING)));
    return nullptr;
  }
  OpenBookWindow& centre = centre_window();
  bool made = false;
  if (!centre.frame.isNull() && centre.path != book) {
    // The window on the other book stays, as an e-book window.
    forget_closed_book_windows();
    open_book_windows().insert(open_book_windows().begin(), centre);
    centre = {};
  }
  if (centre.frame.isNull()) {
    centre = {make_book_window(owner), book};
    made = true;
    if (!centre.frame->document().OnOpenDocument(book.c_str())) return centre.frame.data();
  }
  ResourceCenterFrame* frame = centre.frame.data();
  bring_forward(*frame);
  if (!page.empty()) {
    const std::string location = rc::ResourceCenterPage(book, page);
    if (!location.empty()) frame->document().OnOpenDocument(location.c_str());
  } else if (made) {
    frame->document().OnOpenDocument(nullptr);
  }
  frame->refresh_state();
  return frame;
}

ResourceCenterFrame* open_book_window(QWidget* owner, const std::string& path) {
  set_resource_center_shortcuts(win_keys_preference(), nullptr);
  forget_closed_book_windows();
  auto& windows = open_book_windows();
  // A book already open in a window: that window comes to the front.
  for (auto it = windows.begin(); it != windows.end(); ++it)
    if (!path.empty() && rc::iequal(it->path, path)) {
      OpenBookWindow found = *it;
      windows.erase(it);
      windows.insert(windows.begin(), found);
      bring_forward(*found.frame);
      return found.frame.data();
    }
  ResourceCenterFrame* frame = make_book_window(owner);
  if (!path.empty()) frame->open(path);
  windows.insert(windows.begin(), {frame, path});
  return frame;
}

std::vector<BookMenuItem> book_menu_items(const std::vector<std::string>& paths) {
  std::vector<BookMenuItem> items;
  for (const std::string& path : paths)
    if (std::string title = rc::ReadBookTitle(path); !title.empty()) items.push_back({std::move(title), path});
  return items;
}

std::vector<BookMenuItem> installed_book_menu_items() {
  LocatorList known;
  TsryApp::Instance().GetAllKnownHandbooks(known);
  std::vector<std::string> paths;
  for (int32_t i = 0; i < known.count(); ++i) {
    std::string text;
    known[i].Write(text);
    paths.push_back(text);
  }
  return book_menu_items(paths);
}

void fill_book_menu(QMenu& menu, QWidget* owner, const std::vector<BookMenuItem>& items) {
  menu.clear();
  if (items.empty()) {
    menu.addAction(QStringLiteral("(No e-books installed)"))->setEnabled(false);
    return;
  }
  for (const BookMenuItem& item : items)
    menu.addAction(QString::fromStdString(item.title), &menu,
                   [owner, path = item.path] { open_book_window(owner, path); });
}

namespace {
// The main window becoming active clears `Activate` of every resource-centre window.
class MainWindowActivation final : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ActivationChange)
      if (auto* w = qobject_cast<QWidget*>(watched); w != nullptr && w->isActiveWindow()) clear_book_windows_active();
    return QObject::eventFilter(watched, event);
  }
  static void clear_book_windows_active() {
    if (ResourceCenterFrame* centre = centre_window().frame.data()) centre->SetActivate(false);
    for (ResourceCenterFrame* book : open_book_windows_list()) book->SetActivate(false);
  }
};
}  // namespace

void register_resource_center(ProgramRegistry& registry, QWidget* owner, const std::string& program_folder) {
  registry.open_resource_center = [owner, program_folder] { show_resource_center(owner, program_folder); };
  registry.open_ebook = [owner] {
    const QString path = QFileDialog::getOpenFileName(owner, QStringLiteral("Open E-book"), QString(),
                                                      QStringLiteral("E-books (*.hbk)"));
    if (!path.isEmpty()) open_book_window(owner, path.toStdString());
  };
  registry.switch_resource_center_shortcuts = [](int set) { switch_all_resource_center_shortcuts(set); };
  registry.open_resource_center_page = [owner, program_folder](const std::string& page) {
    return show_resource_center(owner, program_folder, page) != nullptr;
  };
  const QString filter_name = QStringLiteral("resource_center_activation");
  if (owner != nullptr && owner->findChild<QObject*>(filter_name, Qt::FindDirectChildrenOnly) == nullptr) {
    auto* filter = new MainWindowActivation(owner);
    filter->setObjectName(filter_name);
    owner->installEventFilter(filter);
  }
  // The installed e-books follow Open E-book in its menu, read when the menu opens.
  auto* window = qobject_cast<QMainWindow*>(owner);
  if (window == nullptr) return;
  for (QAction* top : window->menuBar()->actions()) {
    QMenu* menu = top->menu();
    if (menu == nullptr) continue;
    const QList<QAction*> items = menu->actions();
    for (qsizetype i = 0; i < items.size(); ++i) {
      if (items[i]->data().toInt() != kOpenEbookCommand) continue;
      auto* books = new QMenu(QStringLiteral("&Installed E-books"), menu);
      books->setObjectName(QStringLiteral("installed_ebooks"));
      menu->insertMenu(i + 1 < items.size() ? items[i + 1] : nullptr, books);
      QObject::connect(books, &QMenu::aboutToShow, books,
                       [books, owner] { fill_book_menu(*books, owner, installed_book_menu_items()); });
      return;
    }
  }
}

}  // namespace desk

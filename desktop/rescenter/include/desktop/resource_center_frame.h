// The resource-centre window: a frame with the navigation toolbar, the browse bar (address box
// with its history, bookmarks), the page view of worksheet pages and the HTML view of web
// pages, over the resource-centre document. Its commands are rows of one table.
#pragma once

#include <QKeySequence>
#include <QMainWindow>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "desktop/command_table.h"
#include "rescenter/browse_actions.h"

class CTessaryView;
class QComboBox;
class QPrinter;
class QStackedWidget;
class QTextBrowser;
class QToolBar;
class QUrl;

namespace rc {
class CResourceCenterDoc;
}

namespace desk {

class ResourceCenterFrame : public QMainWindow {
  Q_OBJECT

 public:
  // `page_engine`: whether worksheet pages calculate.
  explicit ResourceCenterFrame(QWidget* parent = nullptr, bool page_engine = true);
  ~ResourceCenterFrame() override;

  // Opens a book (".hbk") at its start page, or another page; false when nothing opened.
  bool open(const std::string& path);
  rc::CResourceCenterDoc& document() { return *doc_; }
  CTessaryView* page_view() const { return page_view_; }
  QTextBrowser* html_view() const { return html_; }
  QComboBox* address_box() const { return address_; }
  bool html_shown() const;
  rc::CBookmarkList& bookmarks() { return bookmarks_; }

  // The frame's commands by identifier (the same from toolbar, keys and tests).
  bool command_enabled(int id);
  bool run_command(int id);
  // Prints the page shown (a worksheet page through the worksheet's print path, a web page as
  // the browser shows it); false with the reason in `problem`.
  bool print_page(QPrinter& printer, std::string& problem);
  // Opens the address box's text.
  int go_to_typed_address();
  void refresh_state();

  // The keyboard-shortcut set of the window's keys: nonzero the standard set, 0 the own set.
  int shortcut_set() const { return shortcut_set_; }
  void use_shortcut_set(int set);
  // The key a command has now (empty: none).
  QKeySequence command_key(int id) const;

  // What scripts and the program's batch tools reach: `Activate` is set while the window is
  // the active one (cleared when it closes or the main window becomes active); `DispCmdMsg`
  // and `DispCommand` run a command of the window as its menu would (whether it ran);
  // `GetFile` names the file of the book's n-th page (empty past the last).
  bool Activate() const { return active_; }
  void SetActivate(bool active) { active_ = active; }
  bool DispCmdMsg(int command, int notification_code, void* extra);
  bool DispCommand(uint32_t word_parameter, int32_t long_parameter);
  std::string GetFile(int index) const;

  // The worksheet page and view the math palettes act on while this window owns them (none
  // while a web page shows).
  CommandContext page_context();

  // What the window asks (tests replace it); the default shows the dialog.
  std::function<std::string()> choose_book;

 protected:
  // Taking the floating palettes when the window becomes active.
  void changeEvent(class QEvent* e) override;
  void closeEvent(class QCloseEvent* e) override;

 private:
  friend class QtRescenterHost;
  void follow_html_link(const QUrl& url);
  void build_toolbar();
  void show_search();
  void show_history();
  void show_bookmarks_menu();

  std::unique_ptr<class QtRescenterHost> host_;
  std::unique_ptr<rc::CResourceCenterDoc> doc_;
  rc::CBookmarkList bookmarks_;
  rc::AddressHistory address_history_;
  QStackedWidget* stack_ = nullptr;
  CTessaryView* page_view_ = nullptr;
  QTextBrowser* html_ = nullptr;
  QComboBox* address_ = nullptr;
  QToolBar* toolbar_ = nullptr;
  int shortcut_set_ = 0;
  bool active_ = false;
  // The page document's changes listener: a changed page turns the annotation commands on.
  int page_listener_ = 0;
};

// The shortcut set windows take when they are made (0 until the program records one).
int resource_center_shortcuts();
// With a resource-centre window and a set other than the recorded one, switches that window
// only; otherwise records the set for windows made later. Other widgets are left alone.
void set_resource_center_shortcuts(int set, QWidget* frame = nullptr);
// Switches every open resource-centre and e-book window to `set` and records it.
void switch_all_resource_center_shortcuts(int set);

// Property 0 puts the resource centre's document into quiet mode (no annotation folder, no
// questions about annotations; pages marked for it keep their annotations silently); other
// values change nothing. 0 when the resource centre is not open, else 1.
int set_resource_center_property(int property);

// The resource centre on its book (`program_folder`'s, or the profile's), at `page` when given
// (relative pages lie in the book's content folder). A resource-centre window on another book
// stays open as an e-book window. Null, after a message, when the book cannot be found.
ResourceCenterFrame* show_resource_center(QWidget* owner, const std::string& program_folder,
                                          const std::string& page = {});
// The open e-book windows, newest first (the resource centre's own window not among them).
std::vector<ResourceCenterFrame*> open_book_windows_list();
// The resource centre's own window (null while it is not open).
ResourceCenterFrame* resource_center_window();

// The installed e-books' menu: each book whose file has a ".title" line, by that title.
struct BookMenuItem {
  std::string title;
  std::string path;
};
std::vector<BookMenuItem> book_menu_items(const std::vector<std::string>& paths);
// The same for the e-books the program knows (its e-book folder and the installed list).
std::vector<BookMenuItem> installed_book_menu_items();
// Fills `menu` with the installed e-books (each opens in its window), or with one greyed item
// when there are none.
void fill_book_menu(class QMenu& menu, QWidget* owner, const std::vector<BookMenuItem>& items);

// A window on the e-book or page `path` (none: an empty window); a book already open in a
// window brings that window to the front instead.
ResourceCenterFrame* open_book_window(QWidget* owner, const std::string& path);

struct ProgramRegistry;

// Registers what the Help menu's commands open: the resource centre on the program's own e-book
// (found from `program_folder`), at a page of it, and an e-book the user chooses, each in a
// window of its own owned by `owner`; and the switcher of the open windows' shortcut sets.
void register_resource_center(ProgramRegistry& registry, QWidget* owner, const std::string& program_folder);

}  // namespace desk

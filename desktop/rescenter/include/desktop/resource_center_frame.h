// The resource-centre window: a frame with the navigation toolbar, the browse bar (address box
// with its history, bookmarks), the page view of worksheet pages and the HTML view of web
// pages, over the resource-centre document. Its commands are rows of one table.
#pragma once

#include <QMainWindow>
#include <memory>
#include <string>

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

  // What the window asks (tests replace it); the default shows the dialog.
  std::function<std::string()> choose_book;

 protected:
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
};

// A window on the e-book or page `path` (none: an empty window); a book already open in a
// window brings that window to the front instead.
ResourceCenterFrame* open_book_window(QWidget* owner, const std::string& path);

// Installs the Help menu's commands: the resource centre on the program's own e-book (found
// from `program_folder`) and an e-book the user chooses; each opens a window of its own owned
// by `owner`.
void install_resource_center_command(QWidget* owner, const std::string& program_folder);

}  // namespace desk

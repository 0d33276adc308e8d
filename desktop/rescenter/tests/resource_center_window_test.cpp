// The resource-centre window over a small e-book: it opens at the contents, browses by its
// commands, follows links of the HTML view (places outside the book only with consent) and
// takes typed addresses.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPrinter>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <optional>

#include "desktop/resource_center_command.h"
#include "desktop/resource_center_frame.h"
#include "desktop/tessary_view.h"
#include "desktop/test_app.h"
#include "rescenter/bookmark_list.h"
#include "rescenter_dialogs.h"
#include "rescenter/resource_center_doc.h"
#include "sheetcore/document.h"
#include "sheetcore/framework_files.h"
#include "sheetcore/tessary_doc.h"
#include "testsupport/scoped_env.h"
#include "testsupport/scoped_home.h"
#include "settings/app_profile.h"
#include "desktop/scoped_registration.h"
#include <QMainWindow>
#include <QMenuBar>

namespace {

void write_empty_worksheet(const std::string& path) {
  CTessaryDoc doc(true, false);
  doc.set_unlisted(true);
  ASSERT_TRUE(doc.OnNewDocument());
  PosixFile file;
  ASSERT_TRUE(file.Open(path, PosixFile::modeReadWrite | PosixFile::modeCreate));
  FrameworkArchive ar(&file, FrameworkArchive::store);
  doc.Serialize(ar);
  ar.Close();
  file.Close();
}

// Answers the next message box with `button` once it shows.
void answer_next_box(QMessageBox::StandardButton button) {
  QTimer::singleShot(0, [button] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(w); box != nullptr && box->isVisible()) {
        box->button(button)->click();
        return;
      }
    answer_next_box(button);
  });
}

class ResourceCenterWindow : public testing::Test {
 protected:
  void SetUp() override {
    desk::test_app();
    root = home.path() + "/books";
    std::filesystem::create_directories(root + "/guide");
    std::ofstream(root + "/guide.hbk") << ".version 3\n.title Guide\nTOC toc.tsd : Contents\n"
                                          "notes notes.htm : Notes\nintro intro.tsd : Introduction\n";
    write_empty_worksheet(root + "/guide/toc.tsd");
    write_empty_worksheet(root + "/guide/intro.tsd");
    std::ofstream(root + "/guide/notes.htm")
        << "<html><body><script>document.write('ran')</script><a href=\"intro.tsd\">Intro</a> "
           "<a href=\"http://example.org/\">Web</a></body></html>\n";
  }
  ts::testing::ScopedHome home;
  // The bookmark and address files go to the temporary home, never the user's.
  ts::testing::ScopedEnv data_home{"XDG_DATA_HOME", home.path() + "/data"};
  std::string root;
  // Registers the resource centre over `main` as the program does, in the host the library runs
  // with, until the test ends.
  void register_centre(QWidget* main, const std::string& folder) {
    registered_.emplace([=](desk::ProgramRegistry& r) { desk::register_resource_center(r, main, folder); });
  }
  std::optional<desk::testing::ScopedRegistration> registered_;
};

TEST_F(ResourceCenterWindow, OpensBrowsesAndFollowsLinksOfTheHtmlView) {
  desk::ResourceCenterFrame frame(nullptr, false);
  frame.show();
  ASSERT_TRUE(frame.open(root + "/guide.hbk"));
  EXPECT_EQ(frame.windowTitle(), QStringLiteral(" Guide: Contents"));
  EXPECT_FALSE(frame.html_shown());
  EXPECT_FALSE(frame.command_enabled(2916));  // nothing to go back to yet
  ASSERT_TRUE(frame.run_command(2772));
  EXPECT_TRUE(frame.html_shown());
  EXPECT_TRUE(frame.command_enabled(2916));
  EXPECT_FALSE(frame.html_view()->toPlainText().contains(QStringLiteral("ran")));
  // A link inside the book opens its worksheet page in the page view.
  Q_EMIT frame.html_view()->anchorClicked(QUrl(QStringLiteral("intro.tsd")));
  EXPECT_FALSE(frame.html_shown());
  EXPECT_EQ(frame.document().page_name(), "intro");
  ASSERT_TRUE(frame.run_command(2916));
  EXPECT_TRUE(frame.html_shown());
  // A web link asks first; No leaves the page as it is.
  answer_next_box(QMessageBox::No);
  Q_EMIT frame.html_view()->anchorClicked(QUrl(QStringLiteral("http://example.org/")));
  EXPECT_TRUE(frame.html_shown());
  EXPECT_EQ(frame.document().GetPageFile(), root + "/guide/notes.htm");
  // A typed address opens.
  frame.address_box()->setEditText(QString::fromStdString(root + "/guide/toc.tsd"));
  QTest::keyClick(frame.address_box()->lineEdit(), Qt::Key_Return);
  EXPECT_FALSE(frame.html_shown());
  EXPECT_EQ(frame.document().page_name(), "TOC");
  EXPECT_EQ(frame.address_box()->currentText().toStdString(), root + "/guide/toc.tsd");
  // The page shown prints, worksheet or web page.
  for (int step = 0; step < 2; ++step) {
    const QString pdf = QString::fromStdString(home.path() + "/page" + std::to_string(step) + ".pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    std::string problem;
    EXPECT_TRUE(frame.print_page(printer, problem)) << problem;
    EXPECT_GT(std::filesystem::file_size(pdf.toStdString()), 0u);
    EXPECT_EQ(frame.command_enabled(57609), step == 0);
    if (step == 0) ASSERT_TRUE(frame.run_command(2772));
  }
}

TEST_F(ResourceCenterWindow, HelpCommandOpensAWindowAndAnnotationCommandsFollowTheDocument) {
  desk::ResourceCenterFrame frame(nullptr, false);
  frame.choose_book = [this] { return root + "/guide.hbk"; };
  ASSERT_TRUE(frame.run_command(57601));
  EXPECT_EQ(frame.document().page_name(), "TOC");
  EXPECT_FALSE(frame.command_enabled(rc::ID_SAVE_ANNOTATIONS));
  // The context menu of a book page carries the annotation commands.
  const std::unique_ptr<QMenu> menu = frame.page_view()->make_context_menu(QPoint(300, 400));
  ASSERT_NE(menu, nullptr);
  bool has_annotate = false;
  for (const QAction* a : menu->actions()) has_annotate = has_annotate || a->data().toInt() == rc::ID_ANNOTATE;
  EXPECT_TRUE(has_annotate);
  ASSERT_TRUE(frame.run_command(rc::ID_ANNOTATE));
  EXPECT_TRUE(frame.document().annotating());
  frame.document().SetPageModified(true);
  EXPECT_TRUE(frame.command_enabled(rc::ID_SAVE_ANNOTATIONS));
  ASSERT_TRUE(frame.run_command(rc::ID_SAVE_ANNOTATIONS));
  EXPECT_TRUE(std::filesystem::exists(root + "/guide/toc.tsu"));
  // The same book opened twice: one window, brought to the front.
  desk::ResourceCenterFrame* first = desk::open_book_window(nullptr, root + "/guide.hbk");
  EXPECT_EQ(desk::open_book_window(nullptr, root + "/GUIDE.hbk"), first);
  EXPECT_EQ(first->document().page_name(), "TOC");
  const QPointer<desk::ResourceCenterFrame> guard(first);
  first->close();
  EXPECT_TRUE(QTest::qWaitFor([&] { return guard.isNull(); }));
  // The Help command is served once the resource centre is registered, and only then.
  desk::CommandContext context;
  EXPECT_FALSE(desk::command_state(32775, context).enabled);
  register_centre(&frame, {});
  EXPECT_TRUE(desk::command_state(32775, context).enabled);
  registered_.reset();
  EXPECT_FALSE(desk::command_state(32775, context).enabled);
}

TEST_F(ResourceCenterWindow, BookmarkOrganizerCopiesPastesAndKeepsTheRoot) {
  rc::CBookmarkList list;
  ASSERT_TRUE(list.Load((home.path() + "/marks.htm").c_str()));
  rc::BOOKMARKENTRY folder;
  folder.strTitle = "Guides";
  list.AddTail(folder);
  rc::BOOKMARKENTRY mark;
  mark.strTitle = "Intro";
  mark.strURL = root + "/guide/intro.tsd";
  mark.nID = rc::RegisteredMessageId(mark.strURL);
  mark.nLevel = 1;
  list.AddTail(mark);
  desk::BookmarkOrganizer organizer(list, nullptr);
  organizer.select_entry(rc::CBookmarkList::npos);
  organizer.delete_selected();  // the root stays
  EXPECT_EQ(list.size(), 4u);
  organizer.select_entry(2);
  organizer.copy_selected(false);
  organizer.select_entry(3);
  organizer.paste();
  ASSERT_EQ(list.size(), 6u);
  EXPECT_EQ(list.at(4).strTitle, "Guides");
  EXPECT_EQ(list.at(4).nLevel, 1);
  EXPECT_EQ(list.at(5).nLevel, 2);
  organizer.select_entry(4);
  organizer.delete_selected();
  EXPECT_EQ(list.size(), 4u);
  organizer.select_entry(rc::CBookmarkList::npos);
  organizer.new_folder();
  EXPECT_EQ(list.at(2).strTitle, "New Folder");
  EXPECT_EQ(organizer.tree()->topLevelItem(0)->childCount(), 2);
  // Moves: a folder onto its own child beeps and stays; the bookmark onto the root goes first.
  QTreeWidgetItem* root_item = organizer.tree()->topLevelItem(0);
  QTreeWidgetItem* guides = root_item->child(1);
  ASSERT_EQ(guides->text(0), QStringLiteral("Guides"));
  EXPECT_FALSE(organizer.move_item(guides, guides->child(0)));
  ASSERT_TRUE(organizer.move_item(organizer.tree()->topLevelItem(0)->child(1)->child(0), organizer.tree()->topLevelItem(0)));
  EXPECT_EQ(list.at(2).strTitle, "Intro");
  EXPECT_EQ(list.at(2).nLevel, 0);
  // Save as another file, and read it back through Open.
  organizer.save_as(home.path() + "/exported.htm");
  rc::CBookmarkList other;
  desk::BookmarkOrganizer reader(other, nullptr);
  reader.open_file(home.path() + "/exported.htm");
  EXPECT_EQ(other.size(), list.size());
  EXPECT_EQ(other.m_strPath, home.path() + "/exported.htm");
  ASSERT_TRUE(list.Save(nullptr));
}

TEST_F(ResourceCenterWindow, SearchAndHistoryDialogsOpenPages) {
  {
    std::ofstream dct(root + "/guide/guide.dct", std::ios::binary);
    dct << ",0,0\r\nintegral,2,0\r\nnotes,1,8\r\n";
    std::ofstream rfs(root + "/guide/guide.rfs", std::ios::binary);
    const char refs[] = {2, 0, 1, 0, 2, 0, 2, 0, 1, 0, 1, 0};
    rfs.write(refs, sizeof refs);
  }
  desk::ResourceCenterFrame frame(nullptr, false);
  ASSERT_TRUE(frame.open(root + "/guide.hbk"));
  ASSERT_TRUE(frame.command_enabled(32772));
  desk::SearchDialog search(frame.document(), &frame);
  ASSERT_EQ(search.words()->count(), 2);
  QTest::keyClicks(search.word_box(), QStringLiteral("NO"));
  EXPECT_EQ(search.words()->currentRow(), 1);
  EXPECT_EQ(search.word_box()->text(), QStringLiteral("NO"));
  search.words()->setCurrentRow(0);
  EXPECT_EQ(search.word_box()->text(), QStringLiteral("integral"));
  search.show_pages();
  ASSERT_EQ(search.pages()->count(), 1);
  EXPECT_EQ(search.pages()->item(0)->text(), QStringLiteral("Introduction  (2)"));
  search.pages()->setCurrentRow(0);
  search.go_to_page();
  EXPECT_EQ(frame.document().page_name(), "intro");

  ASSERT_TRUE(frame.run_command(2771));  // back a page: the notes
  desk::HistoryDialog history(frame.document(), &frame);
  ASSERT_EQ(history.list()->count(), frame.document().visited().Count());
  EXPECT_EQ(history.list()->item(0)->text(), QStringLiteral(" Notes"));
  history.list()->setCurrentRow(1);  // the page before: the introduction
  history.open_chosen();
  EXPECT_EQ(frame.document().page_name(), "intro");
  EXPECT_EQ(history.result(), QDialog::Accepted);
}

// A frame takes the recorded set when it is made; a set given with a frame switches that frame
// only, and only when it differs from the recorded one; the program's switch reaches every open
// e-book window.
TEST_F(ResourceCenterWindow, ShortcutSetsFollowTheRecordedSetAndSwitchWindows) {
  const auto key = [](const char* text) { return QKeySequence(QString::fromUtf8(text)); };
  desk::set_resource_center_shortcuts(1);
  desk::ResourceCenterFrame standard(nullptr, false);
  EXPECT_EQ(standard.shortcut_set(), 1);
  EXPECT_EQ(standard.command_key(57601), key("Ctrl+O"));
  desk::set_resource_center_shortcuts(1, &standard);  // the same set: recorded only
  EXPECT_EQ(standard.command_key(57601), key("Ctrl+O"));
  desk::set_resource_center_shortcuts(0, &standard);
  EXPECT_EQ(standard.shortcut_set(), 0);
  const struct {
    int id;
    const char *own, *standard;
  } keys[] = {{57601, "F5", "Ctrl+O"}, {32772, "Ctrl+F5", "Ctrl+F"}, {2776, "Ctrl+R", "F5"},
              {rc::ID_SAVE_ANNOTATIONS, "F6", "Ctrl+S"}, {2916, "Alt+Left", "Alt+Left"}};
  for (const auto& k : keys) EXPECT_EQ(standard.command_key(k.id), key(k.own)) << k.id;
  EXPECT_EQ(desk::resource_center_shortcuts(), 1);
  {
    desk::ResourceCenterFrame later(nullptr, false);
    EXPECT_EQ(later.shortcut_set(), 1);
    for (const auto& k : keys) EXPECT_EQ(later.command_key(k.id), key(k.standard)) << k.id;
  }
  QWidget other;
  desk::set_resource_center_shortcuts(0, &other);  // not a resource-centre window: nothing
  EXPECT_EQ(desk::resource_center_shortcuts(), 1);
  desk::set_resource_center_shortcuts(0);
  desk::ResourceCenterFrame own(nullptr, false);
  EXPECT_EQ(own.command_key(57601), key("F5"));
  // The own set's Open key opens a book.
  own.choose_book = [this] { return root + "/guide.hbk"; };
  own.show();
  own.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&own));
  QTest::keyClick(&own, Qt::Key_F5);
  EXPECT_EQ(own.document().page_name(), "TOC");

  // The program's switch, through the Help commands' installer: open windows and later ones.
  QMainWindow main;
  register_centre(&main, {});
  desk::ResourceCenterFrame* book = desk::open_book_window(nullptr, root + "/guide.hbk");
  EXPECT_EQ(book->shortcut_set(), 1);  // the stored preference: the standard set
  desk::switch_resource_center_shortcuts(0);
  EXPECT_EQ(book->command_key(57601), key("F5"));
  EXPECT_EQ(desk::resource_center_shortcuts(), 0);
  const QPointer<desk::ResourceCenterFrame> guard(book);
  book->close();
  EXPECT_TRUE(QTest::qWaitFor([&] { return guard.isNull(); }));
  registered_.reset();
  desk::set_resource_center_shortcuts(0);
}

// The resource centre opens on its book at a page of the book's folder, is reused while its book
// stays, leaves a window on another book open as an e-book window, and goes quiet on property 0.
TEST_F(ResourceCenterWindow, ResourceCentreReusesItsWindowAndGoesQuiet) {
  EXPECT_EQ(desk::set_resource_center_property(0), 0);  // not open
  ASSERT_TRUE(WriteProfileString("Resource Center", "Zudaro", root + "/guide.hbk"));
  desk::ResourceCenterFrame* centre = desk::show_resource_center(nullptr, {}, "intro.tsd");
  ASSERT_NE(centre, nullptr);
  const QPointer<desk::ResourceCenterFrame> centre_guard(centre);
  EXPECT_EQ(centre->document().page_name(), "intro");
  EXPECT_EQ(desk::show_resource_center(nullptr, {}), centre);
  EXPECT_EQ(centre->document().page_name(), "intro");  // an open centre stays where it is
  EXPECT_TRUE(centre->document().IsAnnotatablePage());
  EXPECT_EQ(desk::set_resource_center_property(1), 1);
  EXPECT_TRUE(centre->document().IsAnnotatablePage());
  EXPECT_EQ(desk::set_resource_center_property(0), 1);
  EXPECT_FALSE(centre->document().IsAnnotatablePage());
  // Quiet: leaving a changed book page asks nothing.
  centre->document().SetPageModified(true);
  EXPECT_TRUE(centre->document().SaveModified());

  std::filesystem::copy_file(root + "/guide.hbk", root + "/other.hbk");
  std::filesystem::create_directories(root + "/other");
  write_empty_worksheet(root + "/other/toc.tsd");
  ASSERT_TRUE(WriteProfileString("Resource Center", "Zudaro", root + "/other.hbk"));
  desk::ResourceCenterFrame* second = desk::show_resource_center(nullptr, {});
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, centre);
  EXPECT_EQ(second->document().page_name(), "TOC");
  const std::vector<desk::ResourceCenterFrame*> books = desk::open_book_windows_list();
  ASSERT_FALSE(books.empty());
  EXPECT_EQ(books.front(), centre);
  // The old centre's window is an e-book window now: opening its book brings it forward.
  EXPECT_EQ(desk::open_book_window(nullptr, root + "/guide.hbk"), centre);

  // A book that cannot be found: a message, no window.
  ASSERT_TRUE(WriteProfileString("Resource Center", "Zudaro", root + "/missing.hbk"));
  answer_next_box(QMessageBox::Ok);
  EXPECT_EQ(desk::show_resource_center(nullptr, {}), nullptr);
  const QPointer<desk::ResourceCenterFrame> second_guard(second);
  second->close();
  centre->close();
  EXPECT_TRUE(QTest::qWaitFor([&] { return centre_guard.isNull() && second_guard.isNull(); }));
  EXPECT_EQ(desk::set_resource_center_property(0), 0);
}

// The installed e-books' menu lists the books whose files carry a ".title" line and opens them.
TEST_F(ResourceCenterWindow, BookMenuListsTitledBooksAndOpensThem) {
  std::ofstream(root + "/untitled.hbk") << ".version 3\nTOC toc.tsd : Contents\n";
  std::ofstream(root + "/spaced.hbk") << ".version 3\n   .title   Spaced Book  \r\n";
  std::ofstream(root + "/wrongcase.hbk") << ".Title Not This\n";
  const std::vector<desk::BookMenuItem> items = desk::book_menu_items(
      {root + "/guide.hbk", root + "/untitled.hbk", root + "/missing.hbk", root + "/spaced.hbk", root + "/wrongcase.hbk"});
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].title, "Guide");
  EXPECT_EQ(items[0].path, root + "/guide.hbk");
  EXPECT_EQ(items[1].title, "Spaced Book");

  QMenu menu;
  desk::fill_book_menu(menu, nullptr, {});
  ASSERT_EQ(menu.actions().size(), 1);
  EXPECT_FALSE(menu.actions()[0]->isEnabled());
  desk::fill_book_menu(menu, nullptr, items);
  ASSERT_EQ(menu.actions().size(), 2);
  EXPECT_EQ(menu.actions()[1]->text(), QStringLiteral("Spaced Book"));
  menu.actions()[0]->trigger();
  const std::vector<desk::ResourceCenterFrame*> books = desk::open_book_windows_list();
  ASSERT_FALSE(books.empty());
  EXPECT_EQ(books.front()->document().page_name(), "TOC");
  const QPointer<desk::ResourceCenterFrame> guard(books.front());
  books.front()->close();
  EXPECT_TRUE(QTest::qWaitFor([&] { return guard.isNull(); }));

  // The installer puts the menu right after Open E-book.
  QMainWindow main;
  QMenu* help = main.menuBar()->addMenu(QStringLiteral("&Help"));
  help->addAction(QStringLiteral("Open &E-book..."))->setData(163);
  help->addAction(QStringLiteral("&About"));
  register_centre(&main, {});
  ASSERT_EQ(help->actions().size(), 3);
  ASSERT_NE(help->actions()[1]->menu(), nullptr);
  EXPECT_EQ(help->actions()[1]->menu()->objectName(), QStringLiteral("installed_ebooks"));
}

}  // namespace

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
  desk::install_resource_center_command(&frame, {});
  EXPECT_TRUE(desk::has_resource_center_opener());
  desk::set_resource_center_opener({}, {});
  EXPECT_FALSE(desk::has_resource_center_opener());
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

}  // namespace

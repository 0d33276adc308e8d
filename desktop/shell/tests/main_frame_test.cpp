#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMdiArea>
#include <QMenu>
#include <QMimeData>
#include <QUrl>
#include <QSignalSpy>
#include <QStatusBar>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "desktop/child_frame.h"
#include "desktop/command_table.h"
#include "desktop/small_dialogs.h"
#include "desktop/template_catalogue.h"
#include "desktop/tessary_view.h"
#include "shell_fixture.h"
#include "sheetcore/document.h"
#include "sheetcore/tessary_doc.h"

namespace {

using ShellWindows = ShellFixture;

std::string file_name(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

TEST_F(ShellWindows, EachFileOfTheCommandLineOpensInItsOwnWindow) {
  start({example(), loop_sheet()});
  const std::vector<CChildFrame*> frames = frame().child_frames();
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(file_name(frames[0]->document()->GetPathName()), "worksheet.tsd");
  EXPECT_EQ(file_name(frames[1]->document()->GetPathName()), "endless_loop.tsd");
  for (CChildFrame* f : frames) {
    EXPECT_EQ(f->view()->document(), f->document());
    EXPECT_EQ(f->windowTitle().toStdString(), f->document()->GetTitle() + "[*]");
  }
  // The window opened last is the active one; commands act on its document.
  EXPECT_EQ(frame().active_child(), frames[1]);
  EXPECT_EQ(frame().command_context().document, frames[1]->document());
  EXPECT_TRUE(box_texts().empty());
}

TEST_F(ShellWindows, WithoutFilesABlankWorksheetOpens) {
  start();
  ASSERT_EQ(frame().child_frames().size(), 1u);
  EXPECT_TRUE(frame().active_document()->GetPathName().empty());
  EXPECT_TRUE(frame().child_frames()[0]->isMaximized());  // the first window of an empty frame
}

TEST_F(ShellWindows, TheFirstStartShowsTheWholeFrameOnTheScreen) {
  start();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame()));
  const QRect available = frame().screen()->availableGeometry();
  EXPECT_TRUE(available.contains(frame().frameGeometry()))
      << frame().frameGeometry().x() << "," << frame().frameGeometry().y() << " " << frame().frameGeometry().width()
      << "x" << frame().frameGeometry().height();
}

TEST_F(ShellWindows, TheTitleNamesTheWorksheetOnceWithItsModifiedMark) {
  start({example()});
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame()));
  QWindow* shown = frame().windowHandle();
  ASSERT_NE(shown, nullptr);
  // The maximized worksheet window lends its name; the window system adds the program's.
  EXPECT_EQ(shown->title(), QStringLiteral("worksheet.tsd"));
  CTessaryView* view = frame().active_child()->view();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 400));
  QTest::keyClicks(view, QStringLiteral("q:1"));
  ASSERT_TRUE(frame().active_document()->IsModified());
  EXPECT_TRUE(QTest::qWaitFor([&] { return shown->title() == QStringLiteral("worksheet.tsd*"); }, 2000))
      << shown->title().toStdString();
  // Side by side, each window carries its own name and mark; the frame only the program's.
  ASSERT_TRUE(frame().run_command("ID_FILE_NEW"));
  frame().run_command("ID_WINDOW_TILE_VERT");
  EXPECT_TRUE(QTest::qWaitFor([&] { return shown->title().isEmpty(); }, 2000)) << shown->title().toStdString();
  EXPECT_EQ(frame().child_frames().front()->windowTitle(), QStringLiteral("worksheet.tsd[*]"));
  EXPECT_EQ(frame().child_frames().back()->windowTitle(), QStringLiteral("Untitled-1[*]"));
  EXPECT_TRUE(frame().child_frames().front()->isWindowModified());
  EXPECT_FALSE(frame().child_frames().back()->isWindowModified());
}

TEST_F(ShellWindows, AFileThatDoesNotOpenShowsOneBoxAndTheOthersStay) {
  const std::string missing = dir_.filePath(QStringLiteral("missing.tsd")).toStdString();
  start({example(), missing});
  EXPECT_EQ(box_texts().size(), 1u);
  ASSERT_EQ(frame().child_frames().size(), 1u);
  EXPECT_EQ(file_name(frame().active_document()->GetPathName()), "worksheet.tsd");
}

TEST_F(ShellWindows, CommandsRunByNumberIdentifierAndKey) {
  start({example()});
  ASSERT_EQ(frame().window_count(), 1);
  EXPECT_TRUE(frame().run_command(57600));  // File New by number
  EXPECT_EQ(frame().window_count(), 2);
  EXPECT_TRUE(frame().run_command("ID_FILE_NEW"));
  EXPECT_EQ(frame().window_count(), 3);

  const desk::CommandInfo* file_new = desk::find_command("ID_FILE_NEW");
  ASSERT_NE(file_new, nullptr);
  ASSERT_FALSE(file_new->shortcut.empty());
  frame().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
  const QKeySequence keys(QString::fromUtf8(file_new->shortcut.data(), static_cast<qsizetype>(file_new->shortcut.size())));
  QTest::keySequence(frame().active_child()->view(), keys);
  EXPECT_TRUE(QTest::qWaitFor([&] { return frame().window_count() == 4; }, 2000));

  // Window arrangement: side by side, each half the area.
  frame().run_command("ID_WINDOW_TILE_VERT");
  const std::vector<CChildFrame*> frames = frame().child_frames();
  const int area = frame().mdi_area()->viewport()->width();
  for (size_t i = 0; i < frames.size(); ++i) {
    EXPECT_EQ(frames[i]->geometry().left(), static_cast<int>(i) * area / 4) << i;
    EXPECT_EQ(frames[i]->geometry().width(), area / 4) << i;
    EXPECT_EQ(frames[i]->geometry().top(), 0) << i;
  }
  const bool status_shown = frame().bar_visible(59393);
  EXPECT_TRUE(frame().run_command("ID_VIEW_STATUS_BAR"));
  EXPECT_NE(frame().bar_visible(59393), status_shown);
}

TEST_F(ShellWindows, DocumentCommandsAreDisabledWithoutADocument) {
  start({example()});
  frame().active_child()->close_without_asking();
  docs().DiscardDocument(docs().documents().front());
  ASSERT_TRUE(QTest::qWaitFor([&] { return frame().window_count() == 0; }, 2000));
  const desk::CommandContext context = frame().command_context();
  EXPECT_EQ(context.document, nullptr);
  EXPECT_FALSE(desk::command_state(57603, context).enabled);  // Save
  EXPECT_FALSE(frame().run_command(57603));
  EXPECT_TRUE(desk::command_state(57600, context).enabled);  // New
}

TEST_F(ShellWindows, ClosingAModifiedWorksheetAsksAndCancelKeepsIt) {
  start({example()});
  CChildFrame* child = frame().active_child();
  CTessaryDoc* doc = child->document();
  doc->SetModifiedFlag(true);

  answers_ = {MessageAnswer::cancel};
  EXPECT_FALSE(child->close());
  ASSERT_EQ(host().messages().size(), 1u);
  EXPECT_EQ(host().messages()[0].kind, MessageBoxKind::yes_no_cancel);
  ASSERT_EQ(frame().child_frames().size(), 1u);
  EXPECT_TRUE(docs().holds(doc));
  EXPECT_TRUE(doc->IsModified());

  // The main frame's close asks too, and Cancel keeps program and worksheet.
  answers_ = {MessageAnswer::cancel};
  EXPECT_FALSE(frame().close());
  EXPECT_TRUE(frame().isVisible());
  EXPECT_TRUE(docs().holds(doc));

  // No: closed without saving.
  answers_ = {MessageAnswer::no};
  EXPECT_TRUE(child->close());
  EXPECT_TRUE(QTest::qWaitFor([&] { return frame().window_count() == 0; }, 2000));
  EXPECT_TRUE(docs().documents().empty());
}

TEST_F(ShellWindows, FileCloseCommandAsksForTheActiveDocument) {
  start({example()});
  frame().active_document()->SetModifiedFlag(true);
  answers_ = {MessageAnswer::cancel};
  EXPECT_TRUE(frame().run_command("ID_FILE_CLOSE"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return host().messages().size() == 1; }, 2000));
  EXPECT_EQ(frame().window_count(), 1);
  answers_ = {MessageAnswer::no};
  EXPECT_TRUE(frame().run_command("ID_FILE_CLOSE"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return frame().window_count() == 0; }, 2000));
}

TEST_F(ShellWindows, TheRulerFollowsTheDocumentAndItsToggle) {
  start({example()});
  CChildFrame* child = frame().active_child();
  docDocument* core = child->document()->core();
  ASSERT_NE(core, nullptr);
  EXPECT_FALSE(child->ruler_shown());
  core->NotifyRulerActivation(1);
  frame().update_status();  // the idle pass
  EXPECT_TRUE(child->ruler_shown());
  child->toggle_ruler();
  EXPECT_FALSE(child->ruler_shown());
  EXPECT_EQ(core->QueryRulerActivation(), 0);
}

TEST_F(ShellWindows, PlacementIsKeptBetweenRuns) {
  profile_.write("Window", "Position", "10,20,610,470");
  start();
  EXPECT_EQ(frame().geometry(), QRect(10, 20, 600, 450));
  frame().setGeometry(30, 40, 500, 400);
  frame().save_layout();
  EXPECT_EQ(profile_.read("Window", "Position", ""), "30,40,530,440");
  EXPECT_EQ(profile_.read_int("Window", "Maximized", -1), 0);
}

}  // namespace

namespace {

TEST_F(ShellWindows, TheTemplateDropDownOffersBlankProgramAndUserTemplates) {
  start();
  QDir(dir_.path()).mkpath(QStringLiteral("program/Templates"));
  QDir(dir_.path()).mkpath(QStringLiteral("user/Templates"));
  for (const char* name : {"program/Templates/Beam.tst", "program/Templates/Shared.tst", "user/Templates/Mine.tst",
                           "user/Templates/Shared.tst"})
    ASSERT_TRUE(QFile::copy(QString::fromStdString(example()), dir_.filePath(QString::fromLatin1(name))));
  const desk::TemplateCatalogue catalogue(dir_.filePath(QStringLiteral("program")).toStdString(),
                                          dir_.filePath(QStringLiteral("user")).toStdString());
  QMenu menu;
  frame().fill_template_menu(menu, catalogue);
  frame().fill_template_menu(menu, catalogue);  // filled anew each time it opens
  QStringList texts;
  for (QAction* a : menu.actions()) texts << a->text();
  // A user template hides the program's of the same name.
  EXPECT_EQ(texts, (QStringList{desk::CNewDlg::blank_label(), QStringLiteral("Beam"), QStringLiteral("Mine"),
                                QStringLiteral("Shared")}));
  EXPECT_EQ(menu.actions()[3]->data().toInt(), 1);

  menu.actions()[2]->trigger();  // Mine
  ASSERT_EQ(frame().window_count(), 2);
  CTessaryDoc* made = frame().active_document();
  EXPECT_TRUE(made->GetPathName().empty());  // a new worksheet, not the template file
  EXPECT_FALSE(made->IsEmpty());
  menu.actions()[0]->trigger();  // blank
  ASSERT_EQ(frame().window_count(), 3);
  EXPECT_TRUE(frame().active_document()->IsEmpty());
}

TEST_F(ShellWindows, DroppedWorksheetFilesOpen) {
  start();
  auto* data = new QMimeData;
  data->setUrls({QUrl::fromLocalFile(QString::fromStdString(example())), QUrl(QStringLiteral("https://example.org/x.tsd"))});
  // As a drag does: entering first, then the drop on the window that took the enter.
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&frame(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&frame(), &drop);
  EXPECT_EQ(frame().window_count(), 2);  // the web address is not fetched by a drop
  delete data;
}

}  // namespace

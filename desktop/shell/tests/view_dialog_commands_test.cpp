// Commands of the worksheet window reached as a user reaches them: the solve block's options and
// report from its context menu, the region attributes dialog, the complete number of an answer,
// the annotation colour and the message table dump.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <functional>
#include <string>

#include "desktop/colour_chooser.h"
#include "desktop/main_frame.h"
#include "desktop/modal_runner.h"
#include "desktop/qt_application_host.h"
#include "desktop/region_attributes_dialog.h"
#include "desktop/solver_dialogs_view.h"
#include "desktop/tessary_view.h"
#include "bitmaps/dibitmap.h"
#include "e2e_support.h"
#include "platform/message_texts.h"
#include "sheetcore/document.h"
#include "sheetcore/document_view.h"
#include "sheetcore/tessary_app.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/region_commands.h"
#include "sheetmath/tree.h"

namespace e2e {
namespace {

class SolveBlockMenu : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    start();
    doc = open(example_sheet("solve").path);
    ASSERT_NE(doc, nullptr);
    view = view_of(doc);
    wait_for_lines(*doc, example_sheet("solve").lines);
    for (docRegion* r = doc->core()->first_region(); r != nullptr && block == nullptr; r = docDocument::next_region(r)) {
      eqRegion* eq = r->castToEq();
      uint32_t words[2];
      if (eq != nullptr && solver_option_words(*eq, words)) block = eq;
    }
    ASSERT_NE(block, nullptr) << "the example has no solve block";
  }

  // The context menu over the block's solve function, as a right click opens it.
  QMenu* menu_over_solve_function() {
    view->refresh();
    tree* name = find_solve_name(block->get_eqn());
    if (name == nullptr) return nullptr;
    const shpPoint centre{(name->box.left() + name->box.right()) / 2, (name->box.top() + name->box.bottom()) / 2};
    const shpPoint p = view->core_view().doc_to_window(centre + block->getBox().UL());
    const QPoint at(p.x, p.y);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &request);
    QMenu* shown = nullptr;
    if (!QTest::qWaitFor([&] { return (shown = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; }))
      return nullptr;
    return shown;
  }

  std::array<uint32_t, 2> words() {
    std::array<uint32_t, 2> w{};
    solver_option_words(*block, w.data());
    return w;
  }

  CTessaryDoc* doc = nullptr;
  CTessaryView* view = nullptr;
  eqRegion* block = nullptr;
};

TEST_F(SolveBlockMenu, AdvancedOptionsChangeTheBlockOnOkAndNothingOnCancel) {
  const struct {
    bool ok;
  } rows[] = {{false}, {true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.ok ? "OK" : "Cancel");
    doc->SetModifiedFlag(false);
    const std::array<uint32_t, 2> before = words();
    QMenu* menu = menu_over_solve_function();
    ASSERT_NE(menu, nullptr);
    QAction* options = action_of(*menu, 32927);
    ASSERT_NE(options, nullptr) << "no Advanced Options entry in the solve block's menu";
    int shown = 0;
    {
      desk::ScopedModalAnswerer answer([&](QDialog& dialog) {
        auto* sheet = dynamic_cast<desk::CSolveAdvOptDlg*>(&dialog);
        if (sheet == nullptr) return;
        ++shown;
        // The third switch (bit 11) the other way.
        const bool set = (before[0] & 0x800) != 0;
        sheet->button(set ? 1095 : 1094)->click();
        if (row.ok) sheet->accept(); else sheet->reject();
      });
      options->trigger();
    }
    menu->close();
    EXPECT_EQ(shown, 1);
    const std::array<uint32_t, 2> after = words();
    EXPECT_EQ(after[1], before[1]);
    EXPECT_EQ(after[0], row.ok ? before[0] ^ 0x800u : before[0]);
    EXPECT_TRUE(doc->IsModified()) << "the worksheet counts as changed either way";
  }
}

TEST_F(SolveBlockMenu, TheReportEntryShowsTheBlocksReport) {
  QMenu* menu = menu_over_solve_function();
  ASSERT_NE(menu, nullptr);
  QAction* report = action_of(*menu, 32941);
  ASSERT_NE(report, nullptr) << "no Solver Report entry in the solve block's menu";
  QString shown_text = QStringLiteral("(not shown)");
  {
    desk::ScopedModalAnswerer answer([&](QDialog& dialog) {
      if (auto* box = dynamic_cast<desk::CSolverReportDlg*>(&dialog)) shown_text = box->text->toPlainText();
      dialog.reject();
    });
    report->trigger();
  }
  menu->close();
  // The report's lines end in carriage returns and line feeds; the box shows lines.
  const char* expected = solver_report(*block);
  EXPECT_EQ(shown_text, QString::fromUtf8(expected != nullptr ? expected : "").remove(QLatin1Char('\r')));
}

using ViewDialogCommands = ProgramTest;

TEST_F(ViewDialogCommands, RegionAttributesNeedACurrentRegion) {
  start();
  CTessaryDoc* doc = frame().active_document();
  CTessaryView* view = view_of(doc);
  host().clear_messages();
  EXPECT_FALSE(frame().run_command("IDM_EDITATTR"));
  ASSERT_EQ(box_texts().size(), 1u);
  EXPECT_EQ(box_texts()[0], Msg("DlgNoRegion"));

  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(120, 100));
  QTest::keyClicks(view, QStringLiteral("a:1"));
  docRegion* region = doc->core()->current_region();
  ASSERT_NE(region, nullptr);
  QString kind;
  QString label;
  {
    desk::ScopedModalAnswerer answer([&](QDialog& dialog) {
      if (auto* box = dynamic_cast<desk::CEditAttrDlg*>(&dialog)) {
        kind = box->kind->text();
        label = box->label->text();
      }
      dialog.accept();
    });
    EXPECT_TRUE(frame().run_command("IDM_EDITATTR"));
  }
  EXPECT_EQ(kind, "Math");
  EXPECT_EQ(label.toStdString(), std::to_string(region->get_region_tag()));
}

// Format > Color > Annotation...: the colour chosen in the box is every e-book's annotation
// colour at once; the box's Default gives dark green back; Cancel changes nothing.
TEST_F(ViewDialogCommands, AnnotationColourIsChosenInTheColourBox) {
  start();
  struct DefaultAfter {
    ~DefaultAfter() { CTessaryApp::set_annotation_color(0x008000); }
  } restore;
  CTessaryApp::set_annotation_color(0x008000);
  const auto choose = [&](const std::function<void(desk::CColorChooserDlg&)>& act) {
    desk::ScopedModalAnswerer answer([&](QDialog& d) { act(dynamic_cast<desk::CColorChooserDlg&>(d)); });
    return frame().run_command("IDM_ANNOTATIONCOLOR");
  };
  EXPECT_TRUE(choose([](desk::CColorChooserDlg& box) {
    EXPECT_EQ(box.currentColor(), QColor(0, 128, 0)) << "the box starts at the colour in use";
    box.setCurrentColor(QColor(200, 100, 50));
    box.accept();
  }));
  EXPECT_EQ(CTessaryApp::annotation_color(), 0xC86432);
  EXPECT_FALSE(choose([](desk::CColorChooserDlg& box) { box.reject(); }));
  EXPECT_EQ(CTessaryApp::annotation_color(), 0xC86432);
  EXPECT_TRUE(choose([](desk::CColorChooserDlg& box) { box.default_button->click(); }));
  EXPECT_EQ(CTessaryApp::annotation_color(), 0x008000);
}

TEST_F(ViewDialogCommands, CompleteNumberShowsTheAnswerInFullPrecision) {
  start();
  CTessaryDoc* doc = frame().active_document();
  CTessaryView* view = view_of(doc);
  const struct {
    const char* keys;
    const char* status;  // null: the message of a region without a number
  } rows[] = {
      {"1/3=", "0.3333333333333333"},
      {"0=", "0.0"},
      {"2+3*1i=", "2 + 3*i"},
      {"q:2", nullptr},
  };
  int y = 80;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.keys);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(120, y));
    QTest::keyClicks(view, QString::fromLatin1(row.keys));
    eqRegion* eq = doc->core()->current_region() != nullptr ? doc->core()->current_region()->castToEq() : nullptr;
    ASSERT_NE(eq, nullptr);
    // Left, the equation is calculated; a click on it makes it current again.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(500, y));
    double re = 0, im = 0;
    if (row.status != nullptr)
      ASSERT_TRUE(QTest::qWaitFor([&] { view->pump_notices(); return scalar_answer(*eq, re, im); }));
    const shpPoint p = view->core_view().doc_to_window(eq->getBox().UL() + shpPoint{2, 2});
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(p.x, p.y));
    ASSERT_EQ(doc->core()->current_region(), eq);
    y += 60;
    frame().run_command("IDM_COMPLETE_SCALAR_RESULT");
    EXPECT_EQ(frame().statusBar()->currentMessage().toStdString(), row.status != nullptr ? row.status : Msg("MenuNumeric"));
  }
}

TEST_F(ViewDialogCommands, SmartMathSaysItIsNotThere) {
  start();
  host().clear_messages();
  frame().run_command("IDM_SMARTMATH");
  ASSERT_EQ(box_texts().size(), 1u);
  EXPECT_EQ(box_texts()[0], "Not Implemented");
}

TEST_F(ViewDialogCommands, TheMessageTableDumpWritesEveryKeyPadded) {
  start();
  const QString path = dir_.filePath(QStringLiteral("messages.txt"));
  chooser_->export_answers.push_back(path);
  ASSERT_TRUE(frame().run_command("ID_DUMP_MESSAGE_TABLE"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
  ASSERT_GT(lines.size(), 3);
  EXPECT_EQ(lines[0], QStringLiteral("Short Name%1Long Name").arg(QString(25, QLatin1Char(' '))));
  EXPECT_EQ(lines[1], QStringLiteral("----------%1---------").arg(QString(25, QLatin1Char(' '))));
  const QString no_region = QStringLiteral("DlgNoRegion%1%2").arg(QString(35 - 11, QLatin1Char(' ')), Msg("DlgNoRegion"));
  EXPECT_TRUE(lines.contains(no_region));
  // Cancelled: nothing is written.
  EXPECT_FALSE(frame().run_command("ID_DUMP_MESSAGE_TABLE"));
}

// Format > Color > Optimize Palette: the worksheet's palette made from its pictures; without
// pictures the user is told and no palette is kept.
TEST_F(ViewDialogCommands, OptimizePaletteMakesThePaletteFromThePictures) {
  start();
  CTessaryDoc* doc = frame().active_document();
  CTessaryView* view = view_of(doc);
  host().clear_messages();
  EXPECT_FALSE(frame().run_command("IDM_GENDOCPALETTE"));
  ASSERT_EQ(box_texts().size(), 1u);
  EXPECT_EQ(box_texts()[0], Msg("NoBitmapsInDoc"));
  EXPECT_FALSE(doc->core()->DocHasGeneratedPalette());

  auto picture = std::make_unique<ts_dibitmap>();
  ASSERT_TRUE(picture->create24(6, 6));
  picture->LockBitmap();
  for (uint32_t y = 0; y < 6; ++y)
    for (uint32_t x = 0; x < 6; ++x) picture->SetPixel(x, y, y < 3 ? 0x0000C8 : 0x3C7800);
  picture->UnlockBitmap();
  ASSERT_NE(view->core_view().insert_bitmap_at(std::move(picture), {40, 40}), nullptr);
  doc->SetModifiedFlag(false);
  host().clear_messages();
  EXPECT_TRUE(frame().run_command("IDM_GENDOCPALETTE"));
  EXPECT_TRUE(box_texts().empty());
  EXPECT_TRUE(doc->core()->DocHasGeneratedPalette());
  EXPECT_TRUE(doc->core()->DocHasDefPalette());
  EXPECT_EQ(doc->core()->palettes().generated_palette_size(), 2 + 20);
  EXPECT_TRUE(doc->IsModified());
  // Use Default Palette needs a display that works through a palette.
  EXPECT_FALSE(frame().run_command("IDM_DOCPALETTE"));
}

}  // namespace
}  // namespace e2e

// The Octave script component from the program window: Insert > Component puts it in the
// worksheet, Component Properties opens its variable-name pages, whose OK names the ports, and a
// right click offers its port commands and its script editor, which a double click opens too.
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTabWidget>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <functional>

#include "desktop/child_frame.h"
#include "desktop/component_dialogs.h"
#include "desktop/program_window_fixture.h"
#include "desktop/script_editor_frame.h"
#include "desktop/script_editor_view.h"
#include "desktop/tessary_view.h"
#include "desktop/when_modal.h"
#include "sheetcore/document_view.h"
#include "sheetmath/component_ports.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "lwfc/control_interfaces.h"
#include "sheetmath/component_item.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"
#include "lwfc/registry_settings.h"
#include "testsupport/scoped_home.h"
#include "testsupport/skip.h"
#include "desktop/scoped_registration.h"

namespace {

constexpr int kInsertComponent = 15075;
constexpr int kComponentProperties = 15076;

class OctaveInsertWindow : public desk::testing::ProgramWindowFixture {
 protected:
  // Insert > Component, "Octave Script", Finish: the component inserted; null when not offered.
  CLWItem* insert_octave() {
    bool offered = false;
    EXPECT_TRUE(run_with_dialogs(kInsertComponent, [&](QWidget* modal) {
      auto* chooser = qobject_cast<desk::InsertComponentDialog*>(modal);
      if (chooser == nullptr) return;
      const auto found = chooser->list()->findItems("Octave Script", Qt::MatchExactly);
      offered = !found.isEmpty();
      if (!offered) return chooser->reject();
      chooser->list()->setCurrentItem(found.front());
      chooser->finish_button()->click();
    }));
    if (!offered) return nullptr;
    eq_ = nullptr;
    for (docRegion* r = core().first_region(); r != nullptr; r = docDocument::next_region(r))
      if (r->castToEq() != nullptr) eq_ = r->castToEq();
    return hosted_component(eq_);
  }

  CTessaryView& view() { return *frame().active_child()->view(); }
  // The middle of the component's box in the window.
  QPoint on_component() {
    const shpBox b = eq_->getBox();
    const shpPoint w = view().core_view().doc_to_window({(b.left() + b.right()) / 2, (b.top() + b.bottom()) / 2});
    return {w.x, w.y};
  }
  static QAction* action_of(QMenu* menu, const QString& text) {
    if (menu == nullptr) return nullptr;
    for (QAction* a : menu->actions()) {
      if (QString(a->text()).remove('&') == text) return a;
      if (QAction* inner = action_of(a->menu(), text)) return inner;
    }
    return nullptr;
  }
  // A right click on the component, then the entry of that text chosen; false when the menu
  // lacks it or shows it greyed.
  bool choose(const QString& text) {
    const QPoint at = on_component();
    QTest::mouseClick(view().viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QWidget* target = view().viewport();
    QContextMenuEvent e(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &e);
    QMenu* menu = nullptr;
    if (!QTest::qWaitFor([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; },
                         20000))
      return false;
    QAction* action = action_of(menu, text);
    const bool usable = action != nullptr && action->isEnabled();
    menu->close();
    if (usable) action->trigger();
    return usable;
  }
  // The text the script editor opened with, after `act` worked it; empty when none opened.
  QString edit_script(const std::function<void()>& open, const std::function<void(desk::ScriptEditorFrame&)>& act) {
    QString shown;
    bool opened = false;
    desk::testing::when_modal<desk::ScriptEditorFrame>([&](desk::ScriptEditorFrame& editor) {
      opened = true;
      shown = editor.view()->script_text();
      act(editor);
    });
    open();
    EXPECT_TRUE(QTest::qWaitFor([&] { return opened && QApplication::activeModalWidget() == nullptr; }, 20000))
        << "the script editor did not open and close";
    return shown;
  }
  // The placeholders the component shows on a side.
  int ports(int side) {
    tree* top = eq_ != nullptr ? eq_->topNode() : nullptr;
    return top != nullptr && top->kind() == nk::LOOMWORK ? component_port_count(top, side) : -1;
  }

  eqRegion* eq_ = nullptr;
};

TEST_F(OctaveInsertWindow, InsertedFromTheMenuItsSheetNamesThePorts) {
  const int before = regions();
  CLWItem* octave = insert_octave();
  ASSERT_NE(octave, nullptr);
  ASSERT_EQ(regions(), before + 1);
  EXPECT_EQ(octave->class_name(), "Loomwork.Matlab.OCX");

  bool greyed = false;
  QStringList tabs;
  QString ports;
  ASSERT_TRUE(run_with_dialogs(kComponentProperties, [&](QWidget* modal) {
    auto* sheet = qobject_cast<desk::ComponentPropertiesDialog*>(modal);
    if (sheet == nullptr) return;
    if (auto* pages = sheet->findChild<QTabWidget*>())
      for (int p = 0; p < pages->count(); ++p) tabs << pages->tabText(p);
    // The general page shows the port counts, greyed.
    if (auto* inputs = sheet->findChild<QLineEdit*>("InputPorts"); inputs != nullptr && !inputs->isEnabled())
      ports = inputs->text();
    auto* in0 = sheet->findChild<QLineEdit*>("InputName0");
    auto* in1 = sheet->findChild<QLineEdit*>("InputName1");
    if (in0 == nullptr || in1 == nullptr) return sheet->reject();
    greyed = in0->isEnabled() && !in1->isEnabled();
    in0->selectAll();
    QTest::keyClicks(in0, " force ");
    sheet->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  }));
  EXPECT_TRUE(greyed);
  EXPECT_EQ(tabs, (QStringList{"Input Names", "Output Names", "General"}));
  EXPECT_EQ(ports, "1");
  void* found = nullptr;
  ASSERT_EQ(octave->control()->QueryInterface(ILWProperties::iid, &found), S_OK);
  auto* props = static_cast<ILWProperties*>(found);
  std::string name;
  EXPECT_EQ(props->GetProperty("InputName0", &name), S_OK);
  props->Release();
  EXPECT_EQ(name, "force");
}

TEST_F(OctaveInsertWindow, ItsMenuAddsAndRemovesPortsWithinFourASide) {
  using component_side::INPUTS;
  using component_side::OUTPUTS;
  ASSERT_NE(insert_octave(), nullptr);
  ASSERT_EQ(ports(INPUTS), 1);
  ASSERT_EQ(ports(OUTPUTS), 1);
  for (int n = 2; n <= 4; ++n) {
    ASSERT_TRUE(choose("Add Input"));
    EXPECT_EQ(ports(INPUTS), n);
  }
  EXPECT_FALSE(choose("Add Input")) << "a fifth input offered";
  EXPECT_EQ(ports(INPUTS), 4);
  ASSERT_TRUE(choose("Add Output"));
  EXPECT_EQ(ports(OUTPUTS), 2);
  ASSERT_TRUE(choose("Remove Output"));
  ASSERT_TRUE(choose("Remove Output"));
  EXPECT_EQ(ports(OUTPUTS), 0);
  EXPECT_FALSE(choose("Remove Output")) << "an output removed below none";
  ASSERT_TRUE(choose("Remove Input"));
  EXPECT_EQ(ports(INPUTS), 3);
}

TEST_F(OctaveInsertWindow, ItsScriptIsEditedFromItsMenuAndByADoubleClick) {
  ASSERT_NE(insert_octave(), nullptr);
  // Typed and kept by closing the editor.
  EXPECT_EQ(edit_script([&] { ASSERT_TRUE(choose("Edit Script...")); },
                        [](desk::ScriptEditorFrame& editor) {
                          QTest::keyClicks(editor.view(), "out0 = in0 * 2;");
                          editor.close();
                        }),
            QString());
  // A double click opens it with that script; Apply, then Exit, keeps the applied text, a change
  // of the worksheet.
  frame().active_document()->SetModifiedFlag(false);
  const QString applied = QStringLiteral("out0 = in0 + 1;");
  EXPECT_EQ(edit_script([&] { QTest::mouseDClick(view().viewport(), Qt::LeftButton, Qt::NoModifier, on_component()); },
                        [&](desk::ScriptEditorFrame& editor) {
                          editor.view()->set_script_text(applied);
                          editor.do_apply();
                          editor.do_exit();
                        }),
            QStringLiteral("out0 = in0 * 2;"));
  EXPECT_TRUE(frame().active_document()->IsModified());
  // Text typed and then discarded leaves the script as it was.
  EXPECT_EQ(edit_script([&] { ASSERT_TRUE(choose("Edit Script...")); },
                        [](desk::ScriptEditorFrame& editor) {
                          editor.ask_keep = [](const std::string&) { return false; };
                          QTest::keyClicks(editor.view(), "x");
                          editor.do_exit();
                        }),
            applied);
  EXPECT_EQ(edit_script([&] { ASSERT_TRUE(choose("Edit Script...")); },
                        [](desk::ScriptEditorFrame& editor) { editor.do_exit(); }),
            applied);
}

// The sheet's Help shows the help of the page shown, in the resource centre; the caption is the
// page's own where the component gives one.
TEST_F(OctaveInsertWindow, ComponentPropertiesHelpAndCaptionFollowThePage) {
  std::vector<std::string> shown;
  const desk::testing::ScopedRegistration recording([&shown](desk::ProgramRegistry& r) {
    r.open_resource_center_page = [&shown](const std::string& page) {
      shown.push_back(page);
      return true;
    };
  });
  ASSERT_NE(insert_octave(), nullptr);
  bool help_enabled = false;
  QString caption;
  // Closed by Cancel: the command answers that nothing was applied.
  (void)run_with_dialogs(kComponentProperties, [&](QWidget* modal) {
    auto* sheet = qobject_cast<desk::ComponentPropertiesDialog*>(modal);
    if (sheet == nullptr) return;
    QPushButton* help = sheet->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Help);
    help_enabled = help != nullptr && help->isEnabled();
    caption = sheet->windowTitle();
    if (help != nullptr) help->click();
    sheet->reject();
  });
  EXPECT_TRUE(help_enabled);
  EXPECT_EQ(caption, QStringLiteral("Properties"));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0].ends_with("/components.html")) << shown[0];

  // The statistics graph names itself on its type and outputs pages, not on its inputs page.
  ASSERT_TRUE(frame().run_command("ID_FILE_NEW"));
  ASSERT_TRUE(frame().run_command("IDM_TEXTEQN"));
  eq_ = first_equation();
  ASSERT_NE(eq_, nullptr);
  ASSERT_TRUE(eq_->make_component_from_expression("Loomwork.QmintGraph.OCX"));
  core().UpdateAllViews(HINT_REDRAW);
  QStringList captions;
  // Closed by Cancel: the command answers that nothing was applied.
  (void)run_with_dialogs(kComponentProperties, [&](QWidget* modal) {
    auto* sheet = qobject_cast<desk::ComponentPropertiesDialog*>(modal);
    if (sheet == nullptr) return;
    auto* tabs = sheet->findChild<QTabWidget*>();
    for (int p = 0; tabs != nullptr && p < tabs->count(); ++p) {
      tabs->setCurrentIndex(p);
      captions << sheet->windowTitle();
    }
    sheet->reject();
  });
  ASSERT_EQ(captions.size(), 3);
  EXPECT_TRUE(captions[0].endsWith(QStringLiteral("Graph Properties"))) << captions[0].toStdString();
  EXPECT_EQ(captions[1], QStringLiteral("Properties"));
  EXPECT_EQ(captions[2], captions[0]);
}

// A script that plots: calculated in the worksheet, the component shows the figure in its place.
TEST_F(OctaveInsertWindow, ItsFigureShowsInTheWorksheet) {
  if (std::system("command -v octave-cli >/dev/null 2>&1") != 0) TS_SKIP_WITHOUT("octave-cli");
  // The user's consent to run scripts, in a home of the test's own.
  const ts::testing::ScopedHome home(TS_BUILD_HOME);
  CRegistry(HKEY_LOCAL_MACHINE, "SOFTWARE\\Orvantis\\Linkweaver").WriteString("MatlabComponent", "AllowScripts", "1");
  const auto window_point = [&](int32_t x, int32_t y) {
    const shpPoint at = view().core_view().doc_to_window({x, y});
    return QPoint(at.x, at.y);
  };
  // The input's value typed at the top, the component below it.
  QTest::mouseClick(view().viewport(), Qt::LeftButton, Qt::NoModifier, window_point(20, 20));
  QTest::keyClicks(&view(), "x:3");
  QTest::mouseClick(view().viewport(), Qt::LeftButton, Qt::NoModifier, window_point(20, 80));
  CLWItem* octave = insert_octave();
  ASSERT_NE(octave, nullptr);
  // Red pixels inside the component's face as the window shows it (an error box below it and the
  // marks of a selection on its edge aside).
  const auto red_pixels = [&] {
    view().viewport()->repaint();
    const QImage shown = view().viewport()->grab().toImage();
    const shpRect face = octave->placed();
    const QPoint from = window_point(face.left(), face.top()), to = window_point(face.right(), face.bottom());
    int red = 0;
    for (int py = std::max(from.y() + 5, 0); py < std::min(to.y() - 5, shown.height()); ++py)
      for (int px = std::max(from.x() + 5, 0); px < std::min(to.x() - 5, shown.width()); ++px) {
        const QRgb p = shown.pixel(px, py);
        if (qRed(p) > 180 && qGreen(p) < 140 && qBlue(p) < 140) ++red;
      }
    return red;
  };
  // The input and the output named in the placeholders; done editing, a click in free space.
  QTest::keyClicks(&view(), "x");
  QTest::keyClick(&view(), Qt::Key_Tab);
  QTest::keyClicks(&view(), "y");
  QTest::mouseClick(view().viewport(), Qt::LeftButton, Qt::NoModifier, window_point(300, 500));
  // The empty script gives no figure: the face is the box with the label.
  EXPECT_EQ(red_pixels(), 0) << "a figure before the script ran";
  const QString script = QStringLiteral("figure('visible','off'); plot(1:10, 'r', 'linewidth', 4); out0 = in0;");
  edit_script([&] { ASSERT_TRUE(choose("Edit Script...")); },
              [&](desk::ScriptEditorFrame& editor) {
                editor.view()->set_script_text(script);
                editor.do_apply();
                editor.do_exit();
              });
  // Math > Calculate Worksheet.
  ASSERT_TRUE(frame().run_command("IDM_PROCESS"));
  int red = 0;
  static_cast<void>(QTest::qWaitFor([&] { return (red = red_pixels()) > 100; }, 20000));
  EXPECT_GT(red, 100) << "the figure is not shown in the worksheet";
}

}  // namespace

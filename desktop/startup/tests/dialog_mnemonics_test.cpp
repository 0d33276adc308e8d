// Every dialog the program's commands open, on each of its pages: each button and each labelled
// field has a key of its own (Alt and its letter), and a tabbed dialog opens wide enough for
// every tab's whole title. The commands are those of the table whose menu text ends in "...",
// run on a blank worksheet, on an equation, on a text region and on a plot.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QWizard>
#include <set>
#include <string>
#include <vector>

#include "desktop/child_frame.h"
#include "desktop/command_table.h"
#include "desktop/label_mnemonics.h"
#include "desktop/program_window_fixture.h"
#include "desktop/tessary_view.h"
#include "testsupport/scoped_home.h"

namespace {

// Windows that are Qt's own, with Qt's texts.
bool qt_own(const QWidget* w) {
  return qobject_cast<const QFileDialog*>(w) != nullptr || qobject_cast<const QMessageBox*>(w) != nullptr ||
         qobject_cast<const QColorDialog*>(w) != nullptr || qobject_cast<const QFontDialog*>(w) != nullptr ||
         qobject_cast<const QPrintDialog*>(w) != nullptr || qobject_cast<const QPageSetupDialog*>(w) != nullptr;
}

// Commands that start another program or a long task rather than a dialog of this program.
bool left_out(std::string_view name) {
  static const std::set<std::string_view> kLeftOut = {"ID_FILE_SEND_MAIL", "ID_FILE_CHECKIN", "ID_OPEN_EBOOK",
                                                      "ID_FILE_OPEN_URL", "ID_SCRIPT_WINDOW", "IDM_PLAYBACK",
                                                      "IDM_ANIMATE"};
  return kLeftOut.count(name) != 0;
}

// Buttons Enter, Esc or the window's own keys reach: the standard buttons of a button box and
// of a wizard, and OK, Cancel and Close.
bool reached_without_mnemonic(const QAbstractButton* b) {
  if (const auto* box = qobject_cast<const QDialogButtonBox*>(b->parentWidget());
      box != nullptr && box->standardButton(const_cast<QAbstractButton*>(b)) != QDialogButtonBox::NoButton)
    return true;
  if (const auto* wizard = qobject_cast<const QWizard*>(b->window()))
    for (QWizard::WizardButton which : {QWizard::BackButton, QWizard::NextButton, QWizard::CommitButton,
                                        QWizard::FinishButton, QWizard::CancelButton, QWizard::HelpButton})
      if (wizard->button(which) == b) return true;
  const QString text = b->text();
  return text == QLatin1String("OK") || text == QLatin1String("Cancel") || text == QLatin1String("Close");
}

// The buttons shown without a key (a tool button, a picture or a tab is none of them) and the
// labels of fields without one.
std::vector<std::string> buttons_without_mnemonic(const QWidget& window) {
  std::vector<std::string> out;
  for (const QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
    if (!b->isVisible() || b->text().isEmpty() || qobject_cast<const QTabBar*>(b->parentWidget()) != nullptr ||
        qobject_cast<const QToolButton*>(b) != nullptr || reached_without_mnemonic(b))
      continue;
    if (!desk::has_mnemonic(b->text())) out.push_back(b->text().toStdString());
  }
  for (const QLabel* l : window.findChildren<QLabel*>())
    if (l->isVisible() && l->buddy() != nullptr && !desk::has_mnemonic(l->text())) out.push_back(l->text().toStdString());
  return out;
}

// Tabs whose title does not show whole: narrower than the title needs, or beyond the bar.
std::vector<std::string> cut_tab_titles(const QWidget& window) {
  std::vector<std::string> out;
  for (const QTabBar* bar : window.findChildren<QTabBar*>()) {
    if (!bar->isVisible()) continue;
    for (int i = 0; i < bar->count(); ++i) {
      const QRect r = bar->tabRect(i);
      const int text = bar->fontMetrics().horizontalAdvance(QString(bar->tabText(i)).remove(QLatin1Char('&')));
      if (r.width() <= text || r.right() >= bar->width()) out.push_back(bar->tabText(i).toStdString());
    }
  }
  return out;
}

class DialogMnemonics : public desk::testing::ProgramWindowFixture {
 protected:
  void SetUp() override {
    home_.emplace(TS_BUILD_HOME);
    ProgramWindowFixture::SetUp();
  }
  CTessaryView& view() { return *frame().active_child()->view(); }

  // Every page of the window checked: its faults, each "where: what".
  void check(QWidget* window, const std::string& where) {
    if (qt_own(window)) return;
    ++checked_;
    for (const std::string& t : cut_tab_titles(*window)) faults_.push_back(where + ": tab cut: " + t);
    const QList<QTabWidget*> tabs = window->findChildren<QTabWidget*>();
    auto page_faults = [&](const std::string& page) {
      QApplication::processEvents();
      for (const std::string& t : desk::shared_mnemonics(*window)) faults_.push_back(where + page + ": shared: " + t);
      for (const std::string& t : buttons_without_mnemonic(*window))
        faults_.push_back(where + page + ": no key: " + t);
    };
    if (tabs.empty()) page_faults("");
    for (QTabWidget* t : tabs)
      for (int i = 0; i < t->count(); ++i) {
        t->setCurrentIndex(i);
        page_faults(" [" + t->tabText(i).toStdString() + "]");
      }
  }
  static void close(QWidget* w) {
    if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
    else w->close();
  }

  // Each "..." command of the table enabled now and not yet run, its dialogs checked and closed.
  void run_dialog_commands(const std::string& state) {
    for (const desk::CommandInfo& c : desk::command_table()) {
      if (!c.text.ends_with("...") || left_out(c.name) || done_.count(c.id) != 0) continue;
      desk::CommandContext context = frame().command_context();
      if (!desk::command_state(c.id, context).enabled) continue;
      done_.insert(c.id);
      const std::string where = std::string(c.name) + " (" + state + ")";
      const QWidgetList before = QApplication::topLevelWidgets();
      run_with_dialogs(c.id, [&](QWidget* w) {
        check(w, where);
        close(w);
      });
      // Modeless windows the command left open.
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !before.contains(w) && w != &frame() && qobject_cast<QDialog*>(w) != nullptr) {
          check(w, where);
          close(w);
        }
      QApplication::processEvents();
    }
  }

  std::optional<ts::testing::ScopedHome> home_;
  std::set<int> done_;
  std::vector<std::string> faults_;
  int checked_ = 0;
};

TEST_F(DialogMnemonics, EveryDialogPageGivesEachControlAKeyOfItsOwnAndShowsItsTabsWhole) {
  run_dialog_commands("blank worksheet");
  QTest::keyClicks(view().viewport(), QStringLiteral("x:3"));
  run_dialog_commands("equation");
  ASSERT_TRUE(frame().run_command("ID_FILE_NEW"));
  ASSERT_TRUE(frame().run_command("IDM_TEXTREGION"));
  QTest::keyClicks(view().viewport(), QStringLiteral("words"));
  run_dialog_commands("text");
  ASSERT_TRUE(frame().run_command("ID_FILE_NEW"));
  ASSERT_TRUE(frame().run_command("IDM_CREATERECTGRAPH"));
  run_dialog_commands("plot");
  EXPECT_GE(checked_, 20) << "dialogs reached";
  for (const std::string& fault : faults_) ADD_FAILURE() << fault;
}

}  // namespace

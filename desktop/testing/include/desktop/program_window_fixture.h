// The program's whole window for window tests: an application shell on the test application
// with its settings in a temporary folder and its profile in memory, wired as the program wires
// it, started on a blank worksheet and shown; and what the tests ask of that worksheet.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "desktop/application_shell.h"
#include "desktop/document_manager.h"
#include "desktop/main_frame.h"
#include "desktop/profile_store.h"
#include "desktop/program_wiring.h"
#include "desktop/test_app.h"
#include "desktop/worksheet_playback.h"
#include "sheetcore/document.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/component_item.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"

namespace desk::testing {

class ProgramWindowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    desk::test_app();
    ASSERT_TRUE(dir_.isValid());
    settings_ = std::make_unique<QSettings>(dir_.filePath(QStringLiteral("bars.ini")), QSettings::IniFormat);
    desk::ApplicationShell::Options options;
    options.profile = &profile_;
    options.settings = settings_.get();
    options.recovery_folder = dir_.filePath(QStringLiteral("recovery"));
    options.show_splash = false;
    options.offer_recovery = false;
    shell_ = std::make_unique<desk::ApplicationShell>(std::move(options));
    for (const std::string& problem : desk::wire_program(*shell_, movies_, program_folder()))
      ADD_FAILURE() << problem;
    ASSERT_TRUE(shell_->start({}));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame()));
  }
  void TearDown() override {
    desk::unwire_program(*shell_, program_folder());
    shell_.reset();
  }
  static std::string program_folder() { return QCoreApplication::applicationDirPath().toStdString(); }

  CMainFrame& frame() { return shell_->main_frame(); }
  // Runs `command` with `act` working each modal dialog that shows while it runs (each once);
  // what the command answered.
  bool run_with_dialogs(int command, const std::function<void(QWidget*)>& act) {
    QPointer<QWidget> seen;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal == nullptr || modal == seen) return;
      seen = modal;
      act(modal);
    });
    poll.start(20);
    return frame().run_command(command);
  }
  docDocument& core() { return *frame().active_document()->core(); }
  int regions() {
    int n = 0;
    for (docRegion* r = core().first_region(); r != nullptr; r = docDocument::next_region(r)) ++n;
    return n;
  }
  eqRegion* first_equation() {
    docRegion* r = core().first_region();
    return r != nullptr ? r->castToEq() : nullptr;
  }
  // The component an equation hosts; null when there is none.
  static CLWItem* hosted_component(eqRegion* eq) {
    EqItem* hosting = eq != nullptr ? eq->component_control_item() : nullptr;
    auto* component = dynamic_cast<CLWEqItem*>(hosting);
    return component != nullptr ? component->component_item() : nullptr;
  }
  // The component the first region's equation hosts; null when there is none.
  CLWItem* first_component() { return hosted_component(first_equation()); }

  QTemporaryDir dir_;
  desk::MemoryProfileStore profile_;
  desk::WorksheetPlaybackWindows movies_;
  std::unique_ptr<QSettings> settings_;
  std::unique_ptr<desk::ApplicationShell> shell_;
};

}  // namespace desk::testing

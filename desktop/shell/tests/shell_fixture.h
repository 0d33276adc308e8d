// A whole application shell on the test application: settings in a temporary folder, the
// profile in memory, and the message boxes answered from a script (the headless answer when
// the script is empty).
#pragma once

#include <QSettings>
#include <QTemporaryDir>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "desktop/application_shell.h"
#include "desktop/document_manager.h"
#include "desktop/main_frame.h"
#include "desktop/profile_store.h"
#include "desktop/qt_application_host.h"
#include "desktop/test_app.h"
#include "sheetcore/message_box.h"

class ShellFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Builds and starts the shell with these files (none: a blank worksheet).
  void start(std::vector<std::string> files = {});
  // Builds and starts the shell with this command line.
  void start(desk::StartCommand command);

  desk::ApplicationShell& shell() { return *shell_; }
  CMainFrame& frame() { return shell_->main_frame(); }
  CTSDocManager& docs() { return shell_->documents(); }
  desk::QtApplicationHost& host() { return shell_->host(); }
  // A copy of a worksheet in the test's folder: test programs running side by side would
  // otherwise hold the same file, and the second one would get it read-only.
  std::string copy_of(const char* path);
  std::string example() { return copy_of(TS_EXAMPLE_SHEET); }
  std::string loop_sheet() { return copy_of(TS_LOOP_SHEET); }
  // The texts of the boxes shown so far.
  std::vector<std::string> box_texts() const;

  QTemporaryDir dir_;
  desk::MemoryProfileStore profile_;
  std::unique_ptr<QSettings> settings_;
  std::deque<MessageAnswer> answers_;
  std::unique_ptr<desk::ApplicationShell> shell_;
};

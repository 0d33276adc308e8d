// A program shell without a window and the automation host over it, as `tessary --automation`
// builds them; worksheets are copies in the test's own folder.
#pragma once

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "desktop/application_shell.h"
#include "desktop/document_manager.h"
#include "desktop/automation_interfaces.h"
#include "desktop/profile_store.h"
#include "desktop/shell_automation_host.h"

class AutomationFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A copy of a worksheet in the test's folder.
  std::string copy_of(const char* path, const char* name = nullptr);
  // The worksheet object of a file opened through the worksheets collection.
  ts::ComPtr<tsauto::ITessaryWorksheet> open(const std::string& path);
  ts::ComPtr<tsauto::ITessaryWorksheet> open_inputs() { return open(copy_of(TS_AUTOMATION_SHEET)); }
  ts::ComPtr<tsauto::ITessaryWorksheets> worksheets();
  std::string folder() const { return dir_.path().toStdString(); }

  QTemporaryDir dir_;
  desk::MemoryProfileStore profile_;
  std::unique_ptr<QSettings> settings_;
  std::unique_ptr<desk::ApplicationShell> shell_;
  std::unique_ptr<tsauto::ShellAutomationHost> host_;
};

// The description of the thread's error information ("" when none).
std::string error_text();

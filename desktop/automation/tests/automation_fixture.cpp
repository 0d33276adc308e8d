#include "automation_fixture.h"

#include <QFile>
#include <QFileInfo>

#include "desktop/application_object.h"
#include "desktop/test_app.h"
#include "platform/bstr.h"
#include "platform/error_info.h"
#include "sheetcore/document_view.h"

void AutomationFixture::SetUp() {
  desk::test_app();
  ASSERT_TRUE(dir_.isValid());
  settings_ = std::make_unique<QSettings>(dir_.filePath(QStringLiteral("bars.ini")), QSettings::IniFormat);
  desk::ApplicationShell::Options options;
  options.profile = &profile_;
  options.settings = settings_.get();
  options.recovery_folder = dir_.filePath(QStringLiteral("recovery"));
  options.show_splash = false;
  options.offer_recovery = false;
  options.show_frame = false;
  shell_ = std::make_unique<desk::ApplicationShell>(std::move(options));
  host_ = std::make_unique<tsauto::ShellAutomationHost>(*shell_, true);
}

void AutomationFixture::TearDown() {
  host_.reset();
  shell_.reset();
  docDocumentView::reset_views();
  SetErrorInfo(0, nullptr);
}

std::string AutomationFixture::copy_of(const char* path, const char* name) {
  const QString source = QString::fromUtf8(path);
  const QString target = dir_.filePath(name != nullptr ? QString::fromUtf8(name) : QFileInfo(source).fileName());
  if (!QFile::exists(target)) {
    EXPECT_TRUE(QFile::copy(source, target)) << path;
  }
  return target.toStdString();
}

ts::ComPtr<tsauto::ITessaryWorksheets> AutomationFixture::worksheets() {
  ts::ComPtr<tsauto::ITessaryWorksheets> sheets;
  EXPECT_EQ(tsauto::CTSAppObj::instance().get_Worksheets(&sheets), S_OK);
  return sheets;
}

ts::ComPtr<tsauto::ITessaryWorksheet> AutomationFixture::open(const std::string& path) {
  ts::ComPtr<tsauto::ITessaryWorksheet> sheet;
  const ts::Bstr name(path);
  EXPECT_EQ(worksheets()->Open(name.get(), &sheet), S_OK) << path << ": " << error_text();
  return sheet;
}

std::string error_text() { return ts::take_error_description(); }

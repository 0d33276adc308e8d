#include <gtest/gtest.h>

#include "shell_fixture.h"

#include <QFile>
#include <QFileInfo>

#include "sheetcore/document_view.h"

void ShellFixture::SetUp() {
  desk::test_app();
  ASSERT_TRUE(dir_.isValid());
  settings_ = std::make_unique<QSettings>(dir_.filePath(QStringLiteral("bars.ini")), QSettings::IniFormat);
}

void ShellFixture::start(std::vector<std::string> files) {
  desk::StartCommand command;
  command.files = std::move(files);
  start(std::move(command));
}

void ShellFixture::start(desk::StartCommand command) {
  desk::ApplicationShell::Options options;
  options.profile = &profile_;
  options.settings = settings_.get();
  options.recovery_folder = dir_.filePath(QStringLiteral("recovery"));
  options.show_splash = false;
  options.offer_recovery = false;
  shell_ = std::make_unique<desk::ApplicationShell>(std::move(options));
  host().set_message_answerer([this](const MessageBoxRequest& box) {
    if (answers_.empty()) return headless_answer(box.kind);
    const MessageAnswer answer = answers_.front();
    answers_.pop_front();
    return answer;
  });
  ASSERT_TRUE(shell_->start(command));
}

void ShellFixture::TearDown() {
  shell_.reset();
  docDocumentView::reset_views();
}

std::string ShellFixture::copy_of(const char* path) {
  const QString source = QString::fromUtf8(path);
  const QString target = dir_.filePath(QFileInfo(source).fileName());
  if (!QFile::exists(target)) {
    EXPECT_TRUE(QFile::copy(source, target)) << path;
  }
  return target.toStdString();
}

std::vector<std::string> ShellFixture::box_texts() const {
  std::vector<std::string> texts;
  for (const MessageBoxRequest& box : shell_->host().messages()) texts.push_back(box.text);
  return texts;
}

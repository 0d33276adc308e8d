// Saving into a web folder: the dialog asks the WebDAV resource and the user before it closes.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

#include "desktop/file_dialog.h"
#include "widget_test_app.h"
#include "platform/error_info.h"
#include "scoped_user_folders.h"
#include "sheetcore/application_host.h"
#include "webdav/dav_resource.h"

namespace {

using desk::FileDialogAnswer;

// What the fake resource answers, and the URLs it was opened at.
struct DavScript {
  bool exists = false;
  HRESULT open_result = S_OK;
  std::vector<std::string> opened;
};

class FakeDav final : public IDAVResource {
 public:
  explicit FakeDav(DavScript& script) : script_(script) {}
  HRESULT OpenURL(const std::string& url, int, int* result) override {
    script_.opened.push_back(url);
    if (result != nullptr) *result = 0;
    if (FAILED(script_.open_result)) return ts::set_error_info(script_.open_result, "server said no");
    return S_OK;
  }
  HRESULT Exists(bool* exists) override {
    *exists = script_.exists;
    return S_OK;
  }
  HRESULT CheckIn(const std::string&) override { return E_NOTIMPL; }
  HRESULT CheckOut() override { return E_NOTIMPL; }
  HRESULT UndoCheckOut() override { return E_NOTIMPL; }
  HRESULT Publish() override { return E_NOTIMPL; }
  HRESULT UploadFile(const std::string&) override { return E_NOTIMPL; }
  HRESULT GetURL(std::string*) override { return E_NOTIMPL; }
  HRESULT Delete() override { return E_NOTIMPL; }
  HRESULT CreateCollection() override { return E_NOTIMPL; }
  HRESULT GetProperty(const std::string&, std::string*) override { return E_NOTIMPL; }
  HRESULT GetSiteURL(std::string*) override { return E_NOTIMPL; }

 private:
  DavScript& script_;
};

// Answers message boxes from a queue (No when it is empty) and keeps them.
class AnsweringHost final : public HeadlessApplicationHost {
 public:
  MessageAnswer show_message(const MessageBoxRequest& box) override {
    boxes.push_back(box);
    if (answers.empty()) return MessageAnswer::no;
    const MessageAnswer answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::deque<MessageAnswer> answers;
  std::vector<MessageBoxRequest> boxes;
};

class WebFolderSave : public ::testing::Test {
 protected:
  void SetUp() override {
    desk::testing::widget_test_app();
    desk::CTSFileDialogEx::ResetSavedFolders();
    set_dav_resource_maker([this] { return std::make_unique<FakeDav>(dav); });
  }
  void TearDown() override {
    reset_dav_resource_maker();
    desk::CTSFileDialogEx::ResetSavedFolders();
  }

  // A save dialog answered by the chooser's queue; true when it closed with OK.
  bool save(std::vector<FileDialogAnswer> answers, desk::CTSFileDialogEx& dialog) {
    for (auto& answer : answers) chooser.answer(std::move(answer));
    desk::ScopedFileChooser scoped(chooser);
    ScopedApplicationHost attached(host);
    return dialog.DoModal();
  }

  const QUrl target{QStringLiteral("https://example.test/dav/sheet.tsd")};
  desk::testing::ScopedUserFolders user;  // the documents folder the dialogs start in
  DavScript dav;
  AnsweringHost host;
  desk::ScriptedFileChooser chooser;
};

TEST_F(WebFolderSave, ANewItemIsSavedWithoutAQuestion) {
  desk::CTSFileDialogEx dialog(desk::DLGID_WORKSHEET, false);
  ASSERT_TRUE(save({FileDialogAnswer::url(target)}, dialog));
  EXPECT_EQ(dialog.GetShellDisplayName(), target.toString());
  EXPECT_EQ(dav.opened, std::vector<std::string>{target.toString().toStdString()});
  EXPECT_TRUE(host.boxes.empty());
  EXPECT_TRUE(desk::CTSFileDialogEx::SavedFolder(desk::DLGID_WORKSHEET).isEmpty());
}

TEST_F(WebFolderSave, AnExistingItemIsReplacedOnlyOnYesAndNoAsksAgain) {
  dav.exists = true;
  host.answers = {MessageAnswer::no, MessageAnswer::yes};
  desk::CTSFileDialogEx dialog(desk::DLGID_WORKSHEET, false);
  ASSERT_TRUE(save({FileDialogAnswer::url(target), FileDialogAnswer::url(target)}, dialog));
  EXPECT_EQ(chooser.requests().size(), 2);
  ASSERT_EQ(host.boxes.size(), 2u);
  EXPECT_EQ(host.boxes[0].kind, MessageBoxKind::yes_no);
  EXPECT_NE(host.boxes[0].text.find(target.toString().toStdString()), std::string::npos);
  EXPECT_EQ(dialog.GetShellDisplayName(), target.toString());

  // No, then Cancel in the dialog: nothing chosen.
  host.answers = {MessageAnswer::no};
  desk::CTSFileDialogEx again(desk::DLGID_WORKSHEET, false);
  EXPECT_FALSE(save({FileDialogAnswer::url(target)}, again));
}

TEST_F(WebFolderSave, AFailedCheckShowsItsErrorAndAsksAgain) {
  dav.open_result = E_ACCESSDENIED;
  desk::CTSFileDialogEx dialog(desk::DLGID_WORKSHEET, false);
  EXPECT_FALSE(save({FileDialogAnswer::url(target)}, dialog));
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].kind, MessageBoxKind::error);
  EXPECT_EQ(host.boxes[0].text, "server said no");
  EXPECT_EQ(chooser.requests().size(), 2);

  // No WebDAV resource to ask: an error too.
  set_dav_resource_maker([] { return std::unique_ptr<IDAVResource>(); });
  host.boxes.clear();
  desk::CTSFileDialogEx without(desk::DLGID_WORKSHEET, false);
  EXPECT_FALSE(save({FileDialogAnswer::url(target)}, without));
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].kind, MessageBoxKind::error);
  EXPECT_FALSE(host.boxes[0].text.empty());
}

TEST_F(WebFolderSave, OpeningAndLocalSavesAskNothing) {
  dav.exists = true;
  desk::CTSFileDialogEx open(desk::DLGID_WORKSHEET, true);
  ASSERT_TRUE(save({FileDialogAnswer::url(target)}, open));
  desk::CTSFileDialogEx local(desk::DLGID_WORKSHEET, false);
  ASSERT_TRUE(save({FileDialogAnswer::files({user.home() + "/local.tsd"})}, local));
  EXPECT_TRUE(dav.opened.empty());
  EXPECT_TRUE(host.boxes.empty());
}

}  // namespace

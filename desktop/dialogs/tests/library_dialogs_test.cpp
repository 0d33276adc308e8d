// The document library's dialogs under the offscreen platform: the document named in the label,
// the answers of their buttons, the undo choice only where the server allows it, the comment
// form, and the prompts the program installs.
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

#include "desktop/library_dialogs.h"
#include "desktop/modal_runner.h"
#include "desktop/test_app.h"
#include "platform/error_info.h"
#include "webdav/dav_helper.h"
#include "webdav/dav_resource.h"
#include "webdav/library_prompts.h"

namespace desk {
namespace {

const std::string kUrl = "http://ann:pw@dav.example/lib/beam.tsd";

// A checked-out document whose server may or may not undo check-outs.
class CheckedOutResource final : public IDAVResource {
 public:
  HRESULT OpenURL(const std::string&, int, int*) override { return S_OK; }
  HRESULT CheckIn(const std::string&) override { return S_OK; }
  HRESULT CheckOut() override { return S_OK; }
  HRESULT UndoCheckOut() override { return S_OK; }
  HRESULT Publish() override { return S_OK; }
  HRESULT UploadFile(const std::string&) override { return S_OK; }
  HRESULT GetURL(std::string* url) override {
    *url = kUrl;
    return S_OK;
  }
  HRESULT Delete() override { return S_OK; }
  HRESULT Exists(bool* exists) override {
    *exists = true;
    return S_OK;
  }
  HRESULT CreateCollection() override { return S_OK; }
  HRESULT GetProperty(const std::string&, std::string*) override { return E_NOTIMPL; }
  HRESULT GetSiteURL(std::string*) override { return E_NOTIMPL; }
  HRESULT CheckoutState(int question, bool* answer) override {
    if (fails) return ts::set_error_info(E_ACCESSDENIED, "PROPFIND answered 401");
    *answer = question == DAV_CAN_UNDO_CHECKOUT ? can_undo : question == DAV_CHECKED_OUT;
    return S_OK;
  }
  bool can_undo = true;
  bool fails = false;
};

class LibraryDialogs : public ::testing::Test {
 protected:
  void SetUp() override { test_app(); }
};

TEST_F(LibraryDialogs, CheckOutQuestionNamesTheFileAndAnswersByItsButtons) {
  struct Case {
    const char* what;
    std::function<void(CSharepointCheckoutDlg&)> act;
    int answer;
  };
  const Case cases[] = {
      {"check out", [](CSharepointCheckoutDlg& d) { d.check_out->click(); }, LIBRARY_CHECK_OUT},
      {"read-only", [](CSharepointCheckoutDlg& d) { d.read_only->click(); }, LIBRARY_OPEN_READ_ONLY},
      {"cancel", [](CSharepointCheckoutDlg& d) { d.cancel->click(); }, LIBRARY_CANCEL},
      {"Return presses Check Out", [](CSharepointCheckoutDlg& d) { QTest::keyClick(&d, Qt::Key_Return); },
       LIBRARY_CHECK_OUT},
      {"Escape cancels", [](CSharepointCheckoutDlg& d) { QTest::keyClick(&d, Qt::Key_Escape); }, LIBRARY_CANCEL},
      {"closed", [](CSharepointCheckoutDlg&) {}, LIBRARY_CANCEL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedModalAnswerer scope([&](QDialog& dialog) {
      auto* question = qobject_cast<CSharepointCheckoutDlg*>(&dialog);
      ASSERT_NE(question, nullptr);
      EXPECT_TRUE(question->label->text().contains("beam.tsd"));
      EXPECT_FALSE(question->label->text().contains("%s"));
      EXPECT_FALSE(question->label->text().contains("pw"));
      c.act(*question);
    });
    EXPECT_EQ(ask_library_checkout(nullptr, kUrl), c.answer);
  }
}

TEST_F(LibraryDialogs, CheckInQuestionOffersUndoOnlyWhereTheServerCanUndo) {
  CheckedOutResource resource;
  for (const bool can_undo : {true, false}) {
    SCOPED_TRACE(can_undo);
    resource.can_undo = can_undo;
    ScopedModalAnswerer scope([&](QDialog& dialog) {
      auto* question = qobject_cast<CSharepointCheckinDlg*>(&dialog);
      ASSERT_NE(question, nullptr);
      EXPECT_TRUE(question->label->text().contains("beam.tsd"));
      EXPECT_TRUE(question->button(LIBRARY_CHECK_IN)->isChecked());
      EXPECT_EQ(question->button(LIBRARY_UNDO_CHECKOUT)->isEnabled(), can_undo);
      EXPECT_TRUE(question->button(LIBRARY_KEEP_CHECKED_OUT)->isEnabled());
      question->button(can_undo ? LIBRARY_UNDO_CHECKOUT : LIBRARY_KEEP_CHECKED_OUT)->click();
      question->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_EQ(ask_library_checkin(nullptr, kUrl, resource), can_undo ? LIBRARY_UNDO_CHECKOUT : LIBRARY_KEEP_CHECKED_OUT);
  }
  {
    ScopedModalAnswerer scope([](QDialog& dialog) {
      dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_EQ(ask_library_checkin(nullptr, kUrl, resource), LIBRARY_CHECK_IN) << "OK at once checks in";
  }
  {
    ScopedModalAnswerer scope([](QDialog& dialog) {
      dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
    EXPECT_EQ(ask_library_checkin(nullptr, kUrl, resource), LIBRARY_CANCEL);
  }
  resource.fails = true;
  bool shown = false;
  ScopedModalAnswerer scope([&](QDialog&) { shown = true; });
  EXPECT_THROW(ask_library_checkin(nullptr, kUrl, resource), DavError);
  EXPECT_FALSE(shown);
}

TEST_F(LibraryDialogs, CommentFormHandsBackTheCommentAndTheSharingChoice) {
  const std::string form = "http://dav.example/?Cmd=CHECKIN&DocumentURL=" + kUrl;
  {
    ScopedModalAnswerer scope([](QDialog& dialog) {
      auto* page = qobject_cast<CSharePointHTMLDlg*>(&dialog);
      ASSERT_NE(page, nullptr);
      EXPECT_EQ(page->document->text(), "http://dav.example/lib/beam.tsd");
      EXPECT_TRUE(page->ok->isEnabled());
      page->comment->setFocus();
      QTest::keyClicks(page->comment, "new loads");
      page->share_publicly->click();
      page->ok->click();
    });
    std::string comment;
    bool publish = false;
    EXPECT_TRUE(ask_checkin_comment(nullptr, form, comment, publish));
    EXPECT_EQ(comment, "new loads");
    EXPECT_TRUE(publish);
  }
  ScopedModalAnswerer scope([](QDialog& dialog) {
    auto* page = qobject_cast<CSharePointHTMLDlg*>(&dialog);
    QTest::keyClicks(page->comment, "dropped");
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
  });
  std::string comment = "before";
  bool publish = false;
  EXPECT_FALSE(ask_checkin_comment(nullptr, form, comment, publish));
  EXPECT_EQ(comment, "before");
}

TEST_F(LibraryDialogs, TheProgramAnswersTheLibrarysQuestionsWithThem) {
  const LibraryPrompts prompts = library_dialog_prompts();
  ASSERT_TRUE(prompts.checkout && prompts.checkin && prompts.checkin_form);
  ScopedModalAnswerer scope([](QDialog& dialog) {
    if (auto* question = qobject_cast<CSharepointCheckoutDlg*>(&dialog)) question->read_only->click();
  });
  EXPECT_EQ(prompts.checkout(kUrl), LIBRARY_OPEN_READ_ONLY);
}

}  // namespace
}  // namespace desk

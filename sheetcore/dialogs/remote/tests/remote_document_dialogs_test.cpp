// The library dialogs' models: the document's name in their label, the check-in choices as the
// server allows them (a loopback server answers), and the check-in comment form.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "../../../foundation/locators/tests/tiny_http_server.h"
#include "platform/error_info.h"
#include "sheetdialogs/remote_document_dialogs.h"
#include "webdav/dav_helper.h"
#include "webdav/dav_resource.h"

namespace {

using remotedlg::CheckinDialogModel;
using remotedlg::CheckinFormModel;
using remotedlg::CheckinFormPage;

TEST(LibraryDialogLabel, NamesTheFileOfTheAddress) {
  struct Case {
    const char* url;
    const char* label;
  };
  const Case cases[] = {
      {"http://dav.example/lib/sheets/beam.tsd", "Check out beam.tsd?"},
      {"https://dav.example:8443/beam%20two.tsd?version=3", "Check out beam%20two.tsd?"},
      {"http://dav.example", "Check out ?"},
      {"http://dav.example/lib/", "Check out ?"},
      {"not a url", ""},
      {"http://dav.example:99999/a.tsd", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(remotedlg::file_label("Check out %s?", c.url), c.label) << c.url;
}

// A checked-out document; the server's OPTIONS answer says whether check-outs can be undone.
class CheckinQuestion : public ::testing::Test {
 protected:
  void SetUp() override {
    int kind = 0;
    ASSERT_EQ(resource.OpenURL(server.url("/lib/a.tsd"), 0, &kind), S_OK);
  }
  std::string allow = "GET, PUT, CHECKIN, UNCHECKOUT";
  int propfind_status = 207;
  TinyHttpServer server{[this](const std::string& method, const std::string& path, const std::string&) -> HttpAnswer {
    if (method == "OPTIONS") return {200, "", "Allow: " + allow + "\r\n"};
    if (propfind_status != 207) return {propfind_status, "", ""};
    return {207,
            "<?xml version=\"1.0\"?><D:multistatus xmlns:D=\"DAV:\"><D:response><D:href>" + path +
                "</D:href><D:propstat><D:prop><D:checked-out><D:href>/v/2</D:href></D:checked-out></D:prop>"
                "<D:status>HTTP/1.1 200 OK</D:status></D:propstat></D:response></D:multistatus>",
            ""};
  }};
  DavResource resource;
};

TEST_F(CheckinQuestion, CheckInIsChosenAndUndoIsOfferedWhenTheServerCanUndo) {
  CheckinDialogModel model(resource);
  model.init();
  EXPECT_TRUE(model.undo_allowed());
  EXPECT_EQ(model.choice(), LIBRARY_CHECK_IN);
  EXPECT_TRUE(model.choose(LIBRARY_UNDO_CHECKOUT));
  EXPECT_EQ(model.choice(), LIBRARY_UNDO_CHECKOUT);
  EXPECT_TRUE(model.choose(LIBRARY_KEEP_CHECKED_OUT));
  EXPECT_FALSE(model.choose(LIBRARY_CANCEL));
  EXPECT_FALSE(model.choose(1002));
  EXPECT_EQ(model.choice(), LIBRARY_KEEP_CHECKED_OUT);
}

TEST_F(CheckinQuestion, WithoutUndoOnlyCheckInAndKeepingRemain) {
  allow = "GET, PUT, CHECKIN";
  CheckinDialogModel model(resource);
  model.init();
  EXPECT_FALSE(model.undo_allowed());
  EXPECT_FALSE(model.choose(LIBRARY_UNDO_CHECKOUT));
  EXPECT_EQ(model.choice(), LIBRARY_CHECK_IN);
  EXPECT_TRUE(model.choose(LIBRARY_KEEP_CHECKED_OUT));
}

TEST_F(CheckinQuestion, AServerThatCannotAnswerRaisesTheError) {
  propfind_status = 401;
  CheckinDialogModel model(resource);
  try {
    model.init();
    FAIL() << "no error";
  } catch (const DavError& e) {
    EXPECT_EQ(e.hr, E_ACCESSDENIED);
    EXPECT_NE(std::string(e.what()).find("401"), std::string::npos) << e.what();
  }
}

// A form page with a scripted validation and element values.
class FakePage final : public CheckinFormPage {
 public:
  std::optional<Value> call(const std::string& function, bool argument) override {
    calls.push_back(function + (argument ? "(true)" : "(false)"));
    return validation;
  }
  std::optional<Value> read(const std::string& element, const std::string& property) override {
    const auto found = values.find(element + "." + property);
    if (found == values.end()) return std::nullopt;
    return found->second;
  }
  std::optional<Value> validation = Value(true);
  std::map<std::string, Value> values = {{"PKM_SharingPublic.checked", Value(true)},
                                         {"PKM_CheckInComment.value", Value(std::string("units fixed"))}};
  std::vector<std::string> calls;
};

TEST(CheckinForm, OkWaitsForThePageAndTakesTheFormsValues) {
  CheckinFormModel form("http://dav.example/?Cmd=CHECKIN&DocumentURL=http://dav.example/a.tsd");
  EXPECT_FALSE(form.ok_enabled());
  form.page_loaded();
  EXPECT_TRUE(form.ok_enabled());
  FakePage page;
  EXPECT_TRUE(form.confirm(page));
  EXPECT_EQ(page.calls, std::vector<std::string>{"Form_Validate(true)"});
  EXPECT_EQ(form.comment, "units fixed");
  EXPECT_TRUE(form.share_publicly);
}

TEST(CheckinForm, AFailedValidationKeepsTheDialogOpenAndTheValuesUnchanged) {
  const std::optional<CheckinFormPage::Value> refusals[] = {CheckinFormPage::Value(false), std::nullopt,
                                                            CheckinFormPage::Value(std::string("no")),
                                                            CheckinFormPage::Value(0.0)};
  for (const auto& refusal : refusals) {
    CheckinFormModel form("http://dav.example/");
    form.comment = "before";
    FakePage page;
    page.validation = refusal;
    EXPECT_FALSE(form.confirm(page));
    EXPECT_EQ(form.comment, "before");
    EXPECT_FALSE(form.share_publicly);
  }
}

TEST(CheckinForm, ValuesAreConvertedAndUnreadableOnesLeftAsTheyWere) {
  CheckinFormModel form("http://dav.example/");
  form.comment = "kept";
  form.share_publicly = true;
  FakePage page;
  page.validation = CheckinFormPage::Value(std::string("True"));
  page.values = {{"PKM_SharingPublic.checked", CheckinFormPage::Value(std::string("maybe"))}};
  EXPECT_TRUE(form.confirm(page));
  EXPECT_EQ(form.comment, "kept");
  EXPECT_TRUE(form.share_publicly) << "a value that is no flag changes nothing";

  page.values = {{"PKM_SharingPublic.checked", CheckinFormPage::Value(0.0)},
                 {"PKM_CheckInComment.value", CheckinFormPage::Value(42.0)}};
  EXPECT_TRUE(form.confirm(page));
  EXPECT_FALSE(form.share_publicly);
  EXPECT_EQ(form.comment, "42");
  EXPECT_EQ(remotedlg::value_as_text(CheckinFormPage::Value(true)), "True");
}

}  // namespace

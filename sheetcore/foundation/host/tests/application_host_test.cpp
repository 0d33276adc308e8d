// The application host: attached, the library's boxes, clipboard, busy cursor and dialogs go to
// it; detached, the headless defaults answer again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/busy_section.h"
#include "platform/com_object.h"
#include "sheetcore/application_host.h"
#include "sheetcore/clipboard.h"
#include "sheetcore/message_boxes.h"
#include "sheetcore/page_setup_dialog.h"
#include "sheetcore/program_services.h"
#include "sheetcore/save_as_box.h"
#include "sheetcore/site_services.h"

namespace {

// A program's host in miniature: it scripts the answers and logs what it was asked.
class ScriptedHost final : public HeadlessApplicationHost {
 public:
  MessageAnswer show_message(const MessageBoxRequest& box) override {
    log.push_back("box " + box.text);
    return answer;
  }
  BusyCursor show_cursor(BusyCursor cursor) override {
    cursors.push_back(cursor);
    return HeadlessApplicationHost::show_cursor(cursor);
  }
  bool choose_save_as(const SaveAsRequest& request, SaveAsChoice& choice) override {
    log.push_back("save as " + request.name);
    choice.path = "/tmp/chosen.tsd";
    return true;
  }
  int run_page_setup(PageSetupDialog& dialog) override {
    log.push_back("page setup");
    dialog.margins.left = 750;
    return ID_OK;
  }
  std::vector<std::string> log;
  std::vector<BusyCursor> cursors;
  MessageAnswer answer = MessageAnswer::yes;
};

class ApplicationHostTest : public ::testing::Test {
 protected:
  void TearDown() override {
    attach_application_host(nullptr);
    reset_busy_state();
  }
  ScriptedHost host;
};

TEST_F(ApplicationHostTest, AnAttachedHostAnswersTheLibrarysRequests) {
  attach_application_host(&host);
  EXPECT_EQ(&application_host(), &host);

  EXPECT_EQ(ask_yes_no("Replace?"), 1);
  host.answer = MessageAnswer::cancel;
  EXPECT_EQ(ask_yes_no_cancel("Save changes?"), -1);

  // What the library copies lands on the host's clipboard.
  ASSERT_TRUE(application_host().clipboard().open());
  application_host().clipboard().set("text/plain", {'x'});
  application_host().clipboard().close();
  EXPECT_TRUE(host.clipboard().has("text/plain"));

  // The calculation cursor while busy, the pointer it replaced afterwards.
  begin_busy();
  ASSERT_FALSE(host.cursors.empty());
  EXPECT_EQ(host.cursors.front(), CALC_CURSOR);
  end_busy();
  EXPECT_EQ(host.shown_cursor(), ARROW_CURSOR);

  SaveAsChoice choice;
  EXPECT_TRUE(choose_save_as({"sheet.tsd", 1, false, "tsd"}, choice));
  EXPECT_EQ(choice.path, "/tmp/chosen.tsd");

  PageSetupDialog page;
  page.flags = PSD_MARGINS;
  EXPECT_EQ(run_page_setup_dialog(page), ID_OK);
  EXPECT_EQ(page.margins.left, 750);

  const std::vector<std::string> expected{"box Replace?", "box Save changes?", "save as sheet.tsd", "page setup"};
  EXPECT_EQ(host.log, expected);
}

TEST_F(ApplicationHostTest, DetachingGoesBackToTheHeadlessDefaults) {
  attach_application_host(&host);
  attach_application_host(nullptr);
  EXPECT_NE(&application_host(), &host);
  EXPECT_EQ(attached_application_host(), nullptr);
  EXPECT_NE(&application_host().clipboard(), &host.clipboard());
  EXPECT_EQ(ask_yes_no("Replace?"), 0);
  EXPECT_EQ(ask_ok_cancel("Go on?"), -1);
  SaveAsChoice choice;
  EXPECT_FALSE(choose_save_as({"sheet.tsd", 1, false, "tsd"}, choice));
  PageSetupDialog page;
  page.flags = PSD_MARGINS;
  EXPECT_EQ(run_page_setup_dialog(page), ID_CANCEL);
  begin_busy();
  end_busy();
  EXPECT_TRUE(host.log.empty());
  EXPECT_TRUE(host.cursors.empty());
}

TEST_F(ApplicationHostTest, AScopedHostPutsTheOneBeforeBack) {
  ScriptedHost outer;
  attach_application_host(&outer);
  {
    ScopedApplicationHost inner(host);
    EXPECT_EQ(&application_host(), &host);
    ask_yes_no("Inner?");
  }
  EXPECT_EQ(attached_application_host(), &outer);
  ask_yes_no("Outer?");
  EXPECT_EQ(host.log, std::vector<std::string>{"box Inner?"});
  EXPECT_EQ(outer.log, std::vector<std::string>{"box Outer?"});
}

TEST(HeadlessApplicationHost, AnswersWithTheChoiceThatChangesNothing) {
  HeadlessApplicationHost headless;
  const struct {
    MessageBoxKind kind;
    MessageAnswer answer;
  } cases[] = {{MessageBoxKind::yes_no, MessageAnswer::no},
               {MessageBoxKind::yes_no_cancel, MessageAnswer::cancel},
               {MessageBoxKind::ok_cancel, MessageAnswer::cancel},
               {MessageBoxKind::internal_error, MessageAnswer::ok}};
  for (const auto& c : cases) EXPECT_EQ(headless.show_message({c.kind, "", "?", true}), c.answer);
  SaveAsChoice choice;
  EXPECT_FALSE(headless.choose_save_as({"a.tsd", 1, false, "tsd"}, choice));
  std::string comment;
  bool publish = false;
  EXPECT_FALSE(headless.check_in("http://localhost/page", comment, publish));
  PageSetupDialog page;
  EXPECT_EQ(headless.run_page_setup(page), ID_CANCEL);
  EXPECT_EQ(headless.show_cursor(CALC_CURSOR), ARROW_CURSOR);
  EXPECT_EQ(headless.shown_cursor(), CALC_CURSOR);
}

}  // namespace

namespace {

struct IFirstService : IUnknown {
  static constexpr IID iid = ts::make_guid("0B6E2F41-7C3D-4A58-9E21-5D8F0A3C6B14");
};
struct ISecondService : IUnknown {
  static constexpr IID iid = ts::make_guid("7A1D9C52-3E4B-4F60-8B72-C6E0D1F2A935");
};
class TwoFacedService final : public ts::ComObject<TwoFacedService, IFirstService, ISecondService> {};

// The interface a table answers for `iid`, as its own reference; null when none.
ts::ComPtr<IUnknown> asked(const SiteServices& services, REFIID iid) {
  void* raw = &raw;
  const HRESULT hr = services.query(iid, &raw);
  if (FAILED(hr)) {
    EXPECT_EQ(raw, nullptr);
    return {};
  }
  ts::ComPtr<IUnknown> face;
  face.Attach(static_cast<IUnknown*>(raw));
  return face;
}

TEST(SiteServices, OfferedServicesAnswerTheirOwnInterfaceUntilWithdrawn) {
  SiteServices services;
  const ts::ComPtr<TwoFacedService> first = ts::make_com<TwoFacedService>();
  const ts::ComPtr<TwoFacedService> second = ts::make_com<TwoFacedService>();
  EXPECT_TRUE(services.empty());
  EXPECT_FALSE(asked(services, IFirstService::iid));
  EXPECT_EQ(services.query(IFirstService::iid, nullptr), E_POINTER);

  services.offer(IFirstService::iid, static_cast<IFirstService*>(first.Get()));
  EXPECT_EQ(asked(services, IFirstService::iid).Get(), static_cast<IFirstService*>(first.Get()));
  // Only the interface it was offered for, though the object has more.
  EXPECT_FALSE(asked(services, ISecondService::iid));

  // A second offer replaces the first; offering the same object again keeps it alive.
  services.offer(IFirstService::iid, static_cast<IFirstService*>(second.Get()));
  EXPECT_EQ(asked(services, IFirstService::iid).Get(), static_cast<IFirstService*>(second.Get()));
  services.offer(IFirstService::iid, static_cast<IFirstService*>(second.Get()));
  EXPECT_EQ(asked(services, IFirstService::iid).Get(), static_cast<IFirstService*>(second.Get()));

  services.offer(IFirstService::iid, nullptr);
  EXPECT_FALSE(asked(services, IFirstService::iid));
  EXPECT_TRUE(services.empty());
}

// Each host keeps its own table: what one program's windows offer is not another host's.
TEST(SiteServices, EachHostHasItsOwn) {
  HeadlessApplicationHost one;
  HeadlessApplicationHost two;
  ASSERT_NE(one.site_services(), nullptr);
  ASSERT_NE(one.site_services(), two.site_services());
  const ts::ComPtr<TwoFacedService> service = ts::make_com<TwoFacedService>();
  one.site_services()->offer(IFirstService::iid, static_cast<IFirstService*>(service.Get()));
  EXPECT_TRUE(asked(*one.site_services(), IFirstService::iid));
  EXPECT_FALSE(asked(*two.site_services(), IFirstService::iid));
}

// A host that keeps no site services, so no table of what the program lends either.
class HostLendingNothing final : public HeadlessApplicationHost {
 public:
  SiteServices* site_services() override { return nullptr; }
};

// The library reads what the attached host's program lends: another host's table, a host
// without one and no host at all lend nothing.
TEST(ProgramServices, TheLibraryFindsOnlyWhatTheAttachedHostLends) {
  HeadlessApplicationHost program;
  program_services_of(program)->hand_to_mail = [](const std::string& attachment) { return "mailed " + attachment; };
  HeadlessApplicationHost other;
  HostLendingNothing bare;
  EXPECT_EQ(program_services_of(bare), nullptr);
  EXPECT_EQ(program_services_of(program), program_services_of(program)) << "made once, kept";
  const auto lent_mail = [] {
    const MailHandoff& mail = attached_program_services().hand_to_mail;
    return mail ? mail("a.tsd") : std::string("none");
  };
  ASSERT_EQ(attached_application_host(), nullptr);
  EXPECT_EQ(lent_mail(), "none");
  {
    ScopedApplicationHost attached(program);
    EXPECT_EQ(lent_mail(), "mailed a.tsd");
    {
      ScopedApplicationHost inner(other);
      EXPECT_EQ(lent_mail(), "none");
    }
    {
      ScopedApplicationHost inner(bare);
      EXPECT_EQ(lent_mail(), "none");
    }
    EXPECT_EQ(lent_mail(), "mailed a.tsd");
  }
  EXPECT_EQ(lent_mail(), "none");
}

}  // namespace

// A worksheet's consent: trusted when made here, else inside its folder only until the user or
// the program's options allow more; answers kept by content in the user's settings.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "sheetcore/application_host.h"
#include "sheetcore/program_services.h"
#include "sheetcore/worksheet_consent.h"
#include "testsupport/scoped_home.h"

namespace {

using ts::access::Kind;

// A program that asks its user: an application host lending the asker, attached while it lives.
class AskingHost {
 public:
  explicit AskingHost(std::function<void(std::weak_ptr<WorksheetConsent>)> ask) : attached_(host_) {
    program_services_of(host_)->ask_consent = std::move(ask);
  }

 private:
  HeadlessApplicationHost host_;
  ScopedApplicationHost attached_;
};

class Consent : public ::testing::Test {
 protected:
  void SetUp() override {
    WorksheetConsent::set_policy({0, [](unsigned) { return std::string("an option allows it"); }});
  }
  void TearDown() override { WorksheetConsent::reset_policy(); }

  std::shared_ptr<WorksheetConsent> stranger(const std::string& hash) {
    auto c = std::make_shared<WorksheetConsent>();
    c->open_file("/tmp/sheets", hash);
    return c;
  }

  ts::testing::ScopedHome home;
};

TEST_F(Consent, AStrangersWorksheetReachesOnlyIntoItsFolder) {
  auto c = stranger("aa");
  EXPECT_FALSE(c->trusted());
  EXPECT_TRUE(ts::access::check_file(Kind::read_file, "/tmp/sheets/data/a.prn", c.get()).allowed);
  const auto refused = ts::access::check_file(Kind::write_file, "/tmp/other/a.prn", c.get());
  EXPECT_FALSE(refused.allowed);
  EXPECT_EQ(refused.message,
            "Not allowed: write /tmp/other/a.prn (this worksheet has no access to files outside its folder for "
            "writing; an option allows it)");
  EXPECT_FALSE(ts::access::check_address(Kind::upload, "http://host/x", c.get()).allowed);
  EXPECT_FALSE(ts::access::check_environment("HOME", c.get()).allowed);
  // A worksheet made here reaches everything.
  auto own = std::make_shared<WorksheetConsent>();
  EXPECT_TRUE(own->trusted());
  EXPECT_TRUE(ts::access::check_file(Kind::read_file, "/etc/passwd", own.get()).allowed);
}

TEST_F(Consent, TheProgramsGrantsHoldForTheirClassOnly) {
  WorksheetConsent::set_policy({ts::access::kNetwork, {}});
  auto c = stranger("bb");
  EXPECT_TRUE(ts::access::check_address(Kind::download, "http://host/x", c.get()).allowed);
  EXPECT_FALSE(ts::access::check_file(Kind::read_file, "/etc/passwd", c.get()).allowed);
  {
    const WorksheetConsent::ExtraGrants extra(ts::access::kFiles);
    EXPECT_TRUE(stranger("bb")->allows(ts::access::kFiles));
  }
  EXPECT_FALSE(stranger("bb")->allows(ts::access::kFiles)) << "the extra grants end with their scope";
  EXPECT_FALSE(stranger("cc")->allows(ts::access::kFiles)) << "nothing is kept for the content";
}

TEST_F(Consent, TheUserIsAskedOnceAndTheAnswerIsKeptForTheContent) {
  std::vector<std::weak_ptr<WorksheetConsent>> asked;
  const AskingHost asking([&](std::weak_ptr<WorksheetConsent> c) { asked.push_back(c); });
  auto c = stranger("dd");
  int recalculated = 0;
  c->set_recalculate([&] { ++recalculated; });
  const auto first = ts::access::check_file(Kind::read_file, "/etc/passwd", c.get());
  EXPECT_EQ(first.message, "Waiting for your permission: read /etc/passwd");
  ts::access::check_address(Kind::upload, "http://host/x", c.get());
  ts::access::check_file(Kind::read_file, "/etc/passwd", c.get());
  EXPECT_EQ(asked.size(), 1u) << "one question for the requests of a calculation";
  EXPECT_EQ(c->waiting(), (std::vector<std::string>{"read /etc/passwd", "upload to http://host/x"}));
  EXPECT_NE(c->question().find("  upload to http://host/x\n"), std::string::npos) << c->question();
  c->answer(true);
  EXPECT_EQ(recalculated, 1);
  EXPECT_TRUE(c->waiting().empty());
  EXPECT_TRUE(ts::access::check_file(Kind::read_file, "/etc/passwd", c.get()).allowed);
  EXPECT_FALSE(ts::access::check_program("run a script", c.get()).allowed) << "only what was asked";

  // The same content opened again keeps the answer; another content, or another name, does not.
  EXPECT_TRUE(stranger("dd")->allows(ts::access::kFiles | ts::access::kNetwork));
  EXPECT_FALSE(stranger("ee")->allows(ts::access::kFiles));
}

// The question is the attached program's: under another host (a tool, a test) nobody is asked
// and the request is refused with the policy's hint.
TEST_F(Consent, OnlyTheAttachedHostsAskerIsAsked) {
  std::vector<std::weak_ptr<WorksheetConsent>> asked;
  const AskingHost asking([&](std::weak_ptr<WorksheetConsent> c) { asked.push_back(c); });
  auto c = stranger("hh");
  {
    HeadlessApplicationHost other;
    ScopedApplicationHost attached(other);
    const auto refused = ts::access::check_environment("HOME", c.get());
    EXPECT_FALSE(refused.allowed);
    EXPECT_NE(refused.message.find("an option allows it"), std::string::npos) << refused.message;
    EXPECT_TRUE(c->waiting().empty());
  }
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(ts::access::check_environment("HOME", c.get()).message, "Waiting for your permission: read the environment variable HOME");
  EXPECT_EQ(asked.size(), 1u);
}

TEST_F(Consent, ARefusalIsKeptAndSavingDoesNotMakeTheWorksheetTrusted) {
  std::vector<std::weak_ptr<WorksheetConsent>> asked;
  const AskingHost asking([&](std::weak_ptr<WorksheetConsent> c) { asked.push_back(c); });
  auto c = stranger("ff");
  ts::access::check_environment("HOME", c.get());
  c->answer(false);
  const auto refused = ts::access::check_environment("HOME", c.get());
  EXPECT_FALSE(refused.allowed);
  EXPECT_NE(refused.message.find("you refused"), std::string::npos) << refused.message;
  EXPECT_EQ(asked.size(), 1u) << "a refusal is not asked again";
  c->saved("gg");
  auto reopened = stranger("gg");
  EXPECT_FALSE(reopened->trusted());
  EXPECT_EQ(reopened->refused(), unsigned{ts::access::kFiles});

  // A worksheet made here and saved stays trusted when it is opened again.
  auto own = std::make_shared<WorksheetConsent>();
  own->saved("hh");
  EXPECT_TRUE(stranger("hh")->trusted());
}

}  // namespace

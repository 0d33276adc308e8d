#include "sheet_testing/worksheet_fixture.h"

#include <gtest/gtest.h>

#include "sheetcore/message_boxes.h"

namespace {

using sheet_testing::RecordingHost;

MessageBoxRequest box_of(MessageBoxKind kind, const char* text) { return {kind, "Tessary", text, false}; }

TEST(RecordingHostTest, KeepsEachBoxAndAnswersAsHeadlessUnlessToldOtherwise) {
  struct Case {
    MessageBoxKind kind;
    std::optional<MessageAnswer> fixed;
    MessageAnswer expected;
  };
  const Case cases[] = {
      {MessageBoxKind::warning, std::nullopt, MessageAnswer::ok},
      {MessageBoxKind::yes_no, std::nullopt, MessageAnswer::no},
      {MessageBoxKind::ok_cancel, std::nullopt, MessageAnswer::cancel},
      {MessageBoxKind::yes_no, MessageAnswer::yes, MessageAnswer::yes},
      {MessageBoxKind::error, MessageAnswer::ok, MessageAnswer::ok},
  };
  for (const Case& c : cases) {
    RecordingHost host;
    host.answer = c.fixed;
    EXPECT_EQ(host.show_message(box_of(c.kind, "first")), c.expected);
    host.show_message(box_of(MessageBoxKind::warning, "second"));
    EXPECT_EQ(host.texts, (std::vector<std::string>{"first", "second"}));
    ASSERT_EQ(host.boxes.size(), 2u);
    EXPECT_EQ(host.boxes[0].kind, c.kind);
    EXPECT_EQ(host.last_text(), "second");
  }
  EXPECT_EQ(RecordingHost().last_text(), "");
}

// The fixture's host is the one the library asks while the test runs, and the one attached
// before comes back at its end.
class OuterHost : public ::testing::Test {
 protected:
  RecordingHost outer;
  ScopedApplicationHost attached{outer};
};

template <class Host>
class FixtureRun final : public sheet_testing::WorksheetFixture<Host, OuterHost> {
 public:
  explicit FixtureRun(bool with_engine) : sheet_testing::WorksheetFixture<Host, OuterHost>(with_engine) {}
  void TestBody() override {}
  void set_up() { this->SetUp(); }
  void tear_down() { this->TearDown(); }
  using sheet_testing::WorksheetFixture<Host, OuterHost>::doc;
  using sheet_testing::WorksheetFixture<Host, OuterHost>::host;
  using sheet_testing::WorksheetFixture<Host, OuterHost>::framework;
  ApplicationHost* outer_host() { return &this->outer; }
};

TEST(WorksheetFixtureTest, AttachesItsHostForTheTestAndRestoresTheOneBefore) {
  for (bool with_engine : {false, true}) {
    FixtureRun<RecordingHost> run(with_engine);
    ASSERT_EQ(attached_application_host(), run.outer_host());
    run.set_up();
    EXPECT_EQ(attached_application_host(), &run.host);
    ASSERT_NE(run.doc, nullptr);
    EXPECT_EQ(run.doc->engine() != nullptr, with_engine) << run.host.last_text();
    show_warning("while running");
    EXPECT_EQ(run.host.texts, std::vector<std::string>{"while running"});
    run.tear_down();
    EXPECT_EQ(run.doc, nullptr);
    EXPECT_EQ(attached_application_host(), run.outer_host());
  }
}

TEST(WorksheetFixtureTest, TakesAnyHostTheLibraryKnows) {
  FixtureRun<HeadlessApplicationHost> run(false);
  run.set_up();
  EXPECT_EQ(attached_application_host(), &run.host);
  run.tear_down();
  EXPECT_EQ(attached_application_host(), run.outer_host());
}

}  // namespace

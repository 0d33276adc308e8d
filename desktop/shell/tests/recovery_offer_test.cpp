#include <gtest/gtest.h>

#include "desktop/recovery_store.h"
#include "shell_fixture.h"
#include "sheetcore/tessary_doc.h"

namespace {

class RecoveryOffer : public ShellFixture {
 protected:
  // A recovery copy of a modified worksheet left by an earlier run that ended without
  // closing it (its store goes without removing the copy).
  void leave_a_copy() {
    start({example()});
    CTessaryDoc* doc = frame().active_document();
    doc->SetModifiedFlag(true);
    {
      RecoveryStore earlier_run(dir_.filePath(QStringLiteral("recovery")));
      ASSERT_TRUE(earlier_run.write_copy(*doc));
    }
    shell_.reset();
    ASSERT_EQ(copies_left(), 1u);
  }
  size_t copies_left() const { return RecoveryStore(dir_.filePath(QStringLiteral("recovery"))).list().size(); }
};

TEST_F(RecoveryOffer, YesRestoresTheCopyAsAModifiedWorksheet) {
  leave_a_copy();
  answers_ = {MessageAnswer::yes};
  desk::ApplicationShell::Options options;
  options.profile = &profile_;
  options.settings = settings_.get();
  options.recovery_folder = dir_.filePath(QStringLiteral("recovery"));
  options.show_splash = false;
  shell_ = std::make_unique<desk::ApplicationShell>(std::move(options));
  host().set_message_answerer([this](const MessageBoxRequest& box) {
    const MessageAnswer a = answers_.empty() ? headless_answer(box.kind) : answers_.front();
    if (!answers_.empty()) answers_.pop_front();
    return a;
  });
  ASSERT_TRUE(shell().start({}));
  ASSERT_EQ(host().messages().size(), 1u);
  EXPECT_EQ(host().messages()[0].kind, MessageBoxKind::yes_no_cancel);
  // The restored worksheet stands in for the blank one.
  ASSERT_EQ(frame().window_count(), 1);
  EXPECT_TRUE(frame().active_document()->IsModified());
  EXPECT_EQ(copies_left(), 0u);
}

TEST_F(RecoveryOffer, NoDiscardsAndCancelKeepsTheCopies) {
  leave_a_copy();
  for (const MessageAnswer answer : {MessageAnswer::cancel, MessageAnswer::no}) {
    desk::ApplicationShell::Options options;
    options.profile = &profile_;
    options.settings = settings_.get();
    options.recovery_folder = dir_.filePath(QStringLiteral("recovery"));
    options.show_splash = false;
    shell_ = std::make_unique<desk::ApplicationShell>(std::move(options));
    host().set_message_answerer([answer](const MessageBoxRequest&) { return answer; });
    EXPECT_EQ(shell().offer_recovery(), 0);
    EXPECT_EQ(copies_left(), answer == MessageAnswer::cancel ? 1u : 0u);
    shell_.reset();
  }
}

}  // namespace

#include <gtest/gtest.h>

#include <array>

#include "docfile/document_body.h"
#include "sheetcore/application_host.h"
#include "sheetcore/document.h"
#include "sheetdialogs/eval_style_model.h"

namespace {

struct StyleCase {
  std::array<uint8_t, 4> stored;
  bool in_place, comments;
  int position;
};

TEST(EvalStyleModel, ShowsTheStoredBytes) {
  const StyleCase cases[] = {
      {{0, 0, 1, 1}, false, false, EvalStyleModel::below_open},
      {{0, 0, 1, 0}, false, false, EvalStyleModel::below},
      {{1, 1, 0, 1}, true, true, EvalStyleModel::beside},  // beside whatever the space byte says
      {{0, 1, 0, 0}, false, true, EvalStyleModel::beside},
  };
  for (const StyleCase& c : cases) {
    uint8_t bytes[4] = {c.stored[0], c.stored[1], c.stored[2], c.stored[3]};
    const EvalStyleModel m(bytes);
    EXPECT_EQ(m.in_place, c.in_place);
    EXPECT_EQ(m.show_comments, c.comments);
    EXPECT_EQ(m.position, c.position);
    EXPECT_EQ(m.others_enabled(), !c.in_place);
  }
}

TEST(EvalStyleModel, OkWritesEveryChoiceAndBesideKeepsTheSpaceByte) {
  struct Apply {
    std::array<uint8_t, 4> before;
    bool in_place, comments;
    int position;
    std::array<uint8_t, 4> after;
  };
  const Apply cases[] = {
      {{0, 0, 1, 1}, false, false, EvalStyleModel::below, {0, 0, 1, 0}},
      {{0, 0, 0, 0}, false, true, EvalStyleModel::below_open, {0, 1, 1, 1}},
      {{0, 0, 1, 1}, false, false, EvalStyleModel::beside, {0, 0, 0, 1}},
      {{0, 0, 1, 0}, false, false, EvalStyleModel::beside, {0, 0, 0, 0}},
      // In place disables the other controls, but their values still go out.
      {{0, 0, 1, 1}, true, true, EvalStyleModel::below, {1, 1, 1, 0}},
  };
  for (const Apply& c : cases) {
    uint8_t bytes[4] = {c.before[0], c.before[1], c.before[2], c.before[3]};
    EvalStyleModel m(bytes);
    m.in_place = c.in_place;
    m.show_comments = c.comments;
    m.position = c.position;
    m.apply(bytes);
    EXPECT_EQ((std::array<uint8_t, 4>{bytes[0], bytes[1], bytes[2], bytes[3]}), c.after);
  }
}

TEST(EvalStyleModel, NonZeroStoredBytesReadAsSet) {
  uint8_t bytes[4] = {5, 0, 7, 9};
  EvalStyleModel m(bytes);
  EXPECT_TRUE(m.in_place);
  EXPECT_EQ(m.position, EvalStyleModel::below_open);
  m.apply(bytes);
  EXPECT_EQ(bytes[0], 1);
  EXPECT_EQ(bytes[2], 1);
  EXPECT_EQ(bytes[3], 1);
}

TEST(EvalStyleModel, ANewWorksheetPlacesAnswersBelowWithRoom) {
  HeadlessApplicationHost host;
  ScopedApplicationHost attached{host};
  docDocument doc(false);
  const uint8_t* stored = body_fields_of(doc).derive_options;
  EXPECT_EQ((std::array<uint8_t, 4>{stored[0], stored[1], stored[2], stored[3]}),
            (std::array<uint8_t, 4>{0, 0, 1, 1}));
  const EvalStyleModel m(doc);
  EXPECT_FALSE(m.in_place);
  EXPECT_FALSE(m.show_comments);
  EXPECT_EQ(m.position, EvalStyleModel::below_open);
}

TEST(EvalStyleModel, AppliedToAWorksheetMarksItChangedOnlyWhenSomethingChanged) {
  HeadlessApplicationHost host;
  ScopedApplicationHost attached{host};
  docDocument doc(false);
  uint8_t (&stored)[4] = body_fields_of(doc).derive_options;
  stored[2] = 1;
  stored[3] = 1;
  doc.document_changed(0);
  EvalStyleModel m(doc);
  EXPECT_EQ(m.position, EvalStyleModel::below_open);
  apply_eval_style(m, doc);
  EXPECT_FALSE(doc.is_changed());
  m.position = EvalStyleModel::below;
  apply_eval_style(m, doc);
  EXPECT_TRUE(doc.is_changed());
  EXPECT_EQ(stored[3], 0);
}

}  // namespace

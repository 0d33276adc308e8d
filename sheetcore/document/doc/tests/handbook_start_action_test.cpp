// The e-book's start action: a text region's link is carried out through the windows; a plain
// text region becomes the only marked region and the application's e-book clipboard is begun;
// anything else, or a worksheet that is no e-book, is left alone.
#include <gtest/gtest.h>

#include <string>

#include "app/tsry_app.h"
#include "doc_fixture.h"

namespace {

// A region with the attribute at its selection and at a point, as a text region answers them.
class LinkRegion : public docRegion {
 public:
  int region_type() const override { return kind; }
  docRegionAttribute* first_attribute() override { return nullptr; }
  docRegionAttribute* attribute_at(const shpPoint& p) override {
    at_point = p;
    return has_link ? &link : nullptr;
  }
  docRegionAttribute* attribute_at_selection() override { return has_link ? &link : nullptr; }

  int kind = RK_TEXT;
  bool has_link = false;
  docRegionAttribute link{RC_LINK, "#there"};
  shpPoint at_point{-1, -1};
};

class HandbookStartAction : public DocTest {
 protected:
  void SetUp() override {
    TsryApp::free_instance();
    doc->set_win_type(1);
    other = region_at<LinkRegion>(40, 200, 200, 240);
    doc->insert_region(other, 1, false, false);
    target = region_at<LinkRegion>(40, 40, 200, 80);
    doc->insert_region(target, 1, false, false);
  }
  void TearDown() override { TsryApp::free_instance(); }
  bool held() const { return TsryApp::Instance().handbook_clipboard() != nullptr; }

  LinkRegion* target;
  LinkRegion* other;
};

TEST_F(HandbookStartAction, AFollowedLinkMarksNothingAndHoldsNothing) {
  target->has_link = true;
  doc->set_current_region(target);
  doc->tsHANDBOOK_START_ACTION_CMD();
  ASSERT_EQ(framework.applied().size(), 1u);
  EXPECT_EQ(framework.applied()[0].region, target);
  EXPECT_EQ(framework.applied()[0].attribute, &target->link);
  EXPECT_EQ(doc->first_marked(), nullptr);
  EXPECT_FALSE(held());
}

TEST_F(HandbookStartAction, APlainTextRegionIsTheOnlyMarkedOneAndTheClipboardIsBegun) {
  // Another region was marked before.
  other->setSelectState(2);
  doc->set_first_marked_region(other);
  doc->set_last_marked_region(other);
  target->setSelectState(3);
  doc->set_current_region(target);
  doc->tsHANDBOOK_START_ACTION_CMD();
  EXPECT_TRUE(framework.applied().empty());
  EXPECT_EQ(doc->first_marked(), target);
  EXPECT_EQ(doc->last_marked(), target);
  EXPECT_EQ(other->getSelectState(), 0);
  // The target keeps the state it had.
  EXPECT_EQ(target->getSelectState(), 3);
  ASSERT_TRUE(held());
  TSRY_FILE* file = TsryApp::Instance().handbook_clipboard();
  EXPECT_EQ(file->position, 0u);
  EXPECT_NE(file->block, nullptr);
  // A second start begins the same file again from its start.
  file->position = 10;
  doc->tsHANDBOOK_START_ACTION_CMD();
  EXPECT_EQ(TsryApp::Instance().handbook_clipboard(), file);
  EXPECT_EQ(file->position, 0u);
}

TEST_F(HandbookStartAction, OnlyATextRegionOfAnEbookIsTaken) {
  struct Case {
    const char* name;
    int win_type, kind, zoom;
    bool current, link, acts;
  };
  const Case cases[] = {
      {"a worksheet that is no e-book", 0, RK_TEXT, 100, true, true, false},
      {"a math region", 1, RK_EQUATION, 100, true, true, false},
      {"the other text kind", 1, 4, 100, true, true, true},
      {"no current region at full size", 1, RK_TEXT, 100, false, true, false},
      {"no current region zoomed out: the one at the cursor", 1, RK_TEXT, 50, false, true, true},
      {"zoomed out over a plain region", 1, RK_TEXT, 50, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    doc = std::make_unique<docDocument>(false, &framework);
    SetUp();
    const size_t applied_before = framework.applied().size();
    doc->set_win_type(c.win_type);
    PlacedView view;
    view.at.zoom = c.zoom;
    doc->add_view(&view);
    target->kind = c.kind;
    target->has_link = c.link;
    if (c.current) doc->set_current_region(target);
    doc->set_cursor({50, 60});
    doc->tsHANDBOOK_START_ACTION_CMD();
    const size_t applied = framework.applied().size() - applied_before;
    EXPECT_EQ(applied != 0 || doc->first_marked() != nullptr, c.acts);
    if (!c.acts) EXPECT_FALSE(held());
    if (c.acts && c.link) EXPECT_EQ(applied, 1u);
    if (c.acts && !c.link) EXPECT_EQ(doc->first_marked(), target);
    // Zoomed out, the link is the one at the cursor, in the region's coordinates.
    if (c.acts && !c.current) EXPECT_EQ(target->at_point, shpPoint(10, 20));
    doc->remove_view(&view);
  }
}

TEST_F(HandbookStartAction, TagsAndIndexEntriesAreNoLinks) {
  for (const int kind : {RC_TAG_NAME, RC_INDEX_ENTRY, RC_NONE}) {
    SCOPED_TRACE(kind);
    target->has_link = true;
    target->link.set_command(kind);
    doc->set_current_region(target);
    doc->tsHANDBOOK_START_ACTION_CMD();
    EXPECT_TRUE(framework.applied().empty());
    EXPECT_EQ(doc->first_marked(), target);
  }
}

}  // namespace

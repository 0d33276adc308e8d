// Home and End in free space step the cursor to the region before or after it; with a modifier
// they do nothing there.
#include <QTest>

#include "sheetcore/region_obj.h"
#include "sheetcore/text_region.h"
#include "view_fixture.h"

namespace {

using desk::testing::ViewFixture;

docRegion* add_text(CTessaryDoc& doc, int y, const char* text) {
  auto* t = RegionObj<TextRegion>::create();
  t->Attach(doc.core());
  t->insert_text(text);
  t->setBox(shpBox(40, y, 140, y + 16, 40, y));
  doc.core()->insert_region(t, 1, false, false);
  return t;
}

shpPoint point_of(docRegion* r) { return {r->getBox().left(), r->getBox().alignPtY()}; }

TEST_F(ViewFixture, HomeAndEndInFreeSpaceStepFromRegionToRegion) {
  auto doc = std::make_unique<CTessaryDoc>(true, false);
  ASSERT_TRUE(doc->OnNewDocument());
  auto view = shown_view(doc.get(), 400, 300);
  docRegion* first = add_text(*doc, 40, "first");
  docRegion* second = add_text(*doc, 120, "second");
  docDocument& core = *doc->core();
  core.set_cursor({8, 8});
  ASSERT_EQ(core.current_region(), nullptr);

  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    docRegion* to;  // null: the cursor stays
  } steps[] = {
      {Qt::Key_End, Qt::NoModifier, first},     {Qt::Key_End, Qt::NoModifier, second},
      {Qt::Key_End, Qt::ShiftModifier, nullptr}, {Qt::Key_Home, Qt::NoModifier, first},
      {Qt::Key_Home, Qt::AltModifier, nullptr},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(testing::Message() << s.key << " " << s.mods.toInt());
    const shpPoint before = core.cursor_delta();
    QTest::keyClick(view.get(), s.key, s.mods);
    EXPECT_EQ(core.current_region(), nullptr);
    EXPECT_EQ(core.cursor_delta(), s.to != nullptr ? point_of(s.to) : before);
  }
  view.reset();
}

}  // namespace

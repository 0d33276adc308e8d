// A copied area marker travels as the records of its area's two markers and pastes as a new
// area of its own, whichever marker was copied; damaged records paste nothing.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "clipboard/lock_region_records.h"
#include "clipboard/paste_actions.h"
#include "clipboard/record_storage.h"
#include "paste_fixture.h"
#include "records/record_io.h"
#include "sheetcore/lock_box_list.h"
#include "sheetcore/region_kinds.h"

namespace {

class LockRegionPaste : public PasteTest {
 protected:
  // The start marker of a new area at y.
  Lock* insert_area(docDocument& d, int32_t y) {
    d.set_cursor({8, y});
    d.tsSETLOCK_CMD();
    for (docRegion* r = d.first_region(); r != nullptr; r = docDocument::next_region(r))
      if (Lock* l = r->castToLock(); l != nullptr && l->is_start() && l->getBox().top() >= y) return l;
    return nullptr;
  }
  static std::vector<Lock*> markers(docDocument& d) {
    std::vector<Lock*> found;
    for (docRegion* r = d.first_region(); r != nullptr; r = docDocument::next_region(r))
      if (Lock* l = r->castToLock()) found.push_back(l);
    return found;
  }
  // The storage of a record file holding these records.
  static std::vector<uint8_t> records_storage(const std::vector<std::string>& records) {
    RecordFilePtr file = begun_memory_record_file();
    for (const std::string& r : records) EXPECT_EQ(wrtrec_cstring(file.get(), r), 0);
    return record_file_to_storage(std::move(file));
  }
  static ClipDataObject lock_object(std::vector<uint8_t> bytes) {
    return single_format_object(clipboard_formats().lock_region, {ClipMediumKind::storage, std::move(bytes)});
  }
  int paste_at(docDocument& d, const ClipDataObject& data, int32_t y) {
    d.go_into_limbo();
    d.set_cursor({40, y});
    return paste_data_at_cursor(d, data);
  }
};

// Copied as Copy offers it, either marker of an open or a locked area pastes as a new pair in
// another worksheet: the copied marker at the cursor, its partner beside it, both in one area
// with the copied lock state.
TEST_F(LockRegionPaste, EitherMarkerPastesAsANewAreaWithTheCopiedLockState) {
  struct Case {
    const char* what;
    bool copy_start;
    bool locked;
  };
  const Case cases[] = {
      {"start of an open area", true, false},
      {"end of an open area", false, false},
      {"start of a locked area", true, true},
      {"end of a locked area", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    docDocument source(false, &framework);
    Lock* start = insert_area(source, 100);
    ASSERT_NE(start, nullptr);
    ASSERT_NE(start->partner(), nullptr);
    if (c.locked) {
      source.set_cursor({8, start->getBox().bottom() + 2});
      std::string password = "pw";
      ASSERT_EQ(source.lock_cmd(password, 0), 1);
      ASSERT_TRUE(start->locked());
    }
    Lock* copied = c.copy_start ? start : start->partner();
    ClipDataSource offered;
    ASSERT_TRUE(offer_region_clipboard_formats(offered, &source, *copied, 0, false, false));
    const ClipDataSource::Entry* entry = nullptr;
    for (const ClipDataSource::Entry& e : offered.entries())
      if (e.format == clipboard_formats().lock_region) entry = &e;
    ASSERT_NE(entry, nullptr) << "the marker offers no Lock Region";
    ASSERT_EQ(entry->medium.kind, ClipMediumKind::storage);

    doc = std::make_unique<docDocument>(false, &framework);
    ASSERT_EQ(paste_at(*doc, lock_object(entry->medium.bytes), 300), kPasteLockRegion);
    const std::vector<Lock*> pasted = markers(*doc);
    ASSERT_EQ(pasted.size(), 2u);
    Lock* new_start = pasted[0]->is_start() ? pasted[0] : pasted[1];
    Lock* new_end = new_start->partner();
    ASSERT_NE(new_end, nullptr);
    EXPECT_FALSE(new_end->is_start());
    EXPECT_EQ(new_end->partner(), new_start);
    EXPECT_LT(new_start->getBox().bottom(), new_end->getBox().top());
    // The copied marker at the cursor, on the grid.
    EXPECT_NEAR((c.copy_start ? new_start : new_end)->getBox().top(), 300, Lock::kBarHeight);
    ASSERT_EQ(doc->locked_areas().size(), 1u);
    const int handle = doc->locked_areas().handle_of(new_start);
    EXPECT_NE(handle, 0);
    EXPECT_EQ(doc->locked_areas().handle_of(new_end), handle);
    EXPECT_EQ(doc->locked_areas().state_of(handle, 0), c.locked ? 1 : 0);
    EXPECT_EQ(new_start->locked(), c.locked);
    EXPECT_EQ(new_end->locked(), c.locked);
    if (c.locked)
      EXPECT_EQ(doc->locked_areas().find_by_handle(handle)->time_stamp,
                source.locked_areas().find_by_handle(source.locked_areas().handle_of(start))->time_stamp);
    EXPECT_FALSE(undo_units().empty()) << "the paste is one undo step";
  }
}

// Records that do not make one start and one end marker, and storages that are not whole,
// paste nothing and leave the area list as it was.
TEST_F(LockRegionPaste, DamagedRecordsPasteNothing) {
  const std::vector<uint8_t> good = records_storage({"1", "_ 1 0 _", "_ 0 0 _"});
  std::vector<uint8_t> cut = good;
  cut.resize(cut.size() / 2);
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"no bytes", {}},
      {"cut short", cut},
      {"noise", std::vector<uint8_t>(700, 0x5A)},
      {"no records", records_storage({})},
      {"one marker only", records_storage({"1", "_ 1 0 _"})},
      {"copied marker not a number", records_storage({"x", "_ 1 0 _", "_ 0 0 _"})},
      {"copied marker out of range", records_storage({"2", "_ 1 0 _", "_ 0 0 _"})},
      {"markers in the wrong order", records_storage({"1", "_ 0 0 _", "_ 1 0 _"})},
      {"two starts", records_storage({"0", "_ 1 0 _", "_ 1 0 _"})},
      {"a body that does not scan", records_storage({"1", "_ one 0 _", "_ 0 0 _"})},
      {"a lock flag out of range", records_storage({"1", "_ 1 7 _", "_ 0 0 _"})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(paste_at(*doc, lock_object(c.bytes), 200), kPasteNothing);
    EXPECT_EQ(regions(), 0u);
    EXPECT_EQ(doc->locked_areas().size(), 0u);
  }
  // The same records whole paste.
  EXPECT_EQ(paste_at(*doc, lock_object(good), 200), kPasteLockRegion);
  EXPECT_EQ(markers(*doc).size(), 2u);
}

// A new area may not land inside a locked one.
TEST_F(LockRegionPaste, RefusedOverALockedArea) {
  lock_rows(100, 400);
  const std::vector<uint8_t> good = records_storage({"0", "_ 1 0 _", "_ 0 0 _"});
  EXPECT_EQ(paste_lock_region_format(lock_object(good), *doc, 0, 200), 0);
  EXPECT_EQ(regions(), 0u);
  EXPECT_EQ(doc->locked_areas().size(), 1u);
  EXPECT_EQ(paste_lock_region_format(lock_object(good), *doc, 0, 600), 1);
  EXPECT_EQ(regions(), 2u);
}

}  // namespace

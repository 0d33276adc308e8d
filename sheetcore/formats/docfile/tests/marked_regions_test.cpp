// Sets of marked regions: written from one document, pasted into another at a point, or
// refused whole when a region would land on a locked area.
#include "docfile/marked_regions.h"
#include "docfile_fixture.h"

namespace {

class MarkedRegionsTest : public BodyTest {
 protected:
  // Two selected regions of a source document, as a set.
  std::vector<uint8_t> cut_set(Serial_MarkedRegions::Mode mode) {
    source = new_document();
    docRegion* a = test_region(32, 32, 96, 64, "a");
    docRegion* b = test_region(32, 96, 96, 128, "b");
    source->insert_region(a, 0, false, false);
    source->insert_region(b, 0, false, false);
    source->insert_region(test_region(32, 200, 96, 232, "unselected"), 0, false, false);
    a->setSelectState(2);
    b->setSelectState(2);
    source->set_marked_run(a, b);
    std::unique_ptr<ItsFile> f(ItsFile::NewMemoryFile());
    tsArchive ar(f.get());
    ar.Write_Header(31100);
    Serial_MarkedRegions set(source.get(), {0, 0}, mode);
    ar << static_cast<const tsObject&>(set);
    return bytes_of(*f);
  }

  int paste(docDocument& target, const std::vector<uint8_t>& bytes, shpPoint at) {
    auto f = memory_file(bytes);
    tsArchive ar(f.get());
    ar.Read_Header();
    Serial_MarkedRegions set(&target, at, Serial_MarkedRegions::marked_only);
    ar >> set;
    return set.inserted;
  }

  std::unique_ptr<docDocument> source;
};

TEST_F(MarkedRegionsTest, SetsCarryTheirModesRegions) {
  struct Case {
    Serial_MarkedRegions::Mode mode;
    size_t regions;
  } cases[] = {{Serial_MarkedRegions::marked_only, 2}, {Serial_MarkedRegions::all_regions, 3}};
  for (const Case& c : cases) {
    const std::vector<uint8_t> bytes = cut_set(c.mode);
    auto target = new_document();
    EXPECT_EQ(paste(*target, bytes, {320, 400}), static_cast<int>(c.regions));
    const auto regions = regions_of(*target);
    ASSERT_EQ(regions.size(), c.regions);
    EXPECT_EQ(regions[0]->getBox(), shpBox(320, 400, 384, 432, 320, 400)) << "moved to the point";
  }
}

TEST_F(MarkedRegionsTest, SetLandingOnALockedAreaIsRefusedWithoutUndoUnits) {
  const std::vector<uint8_t> bytes = cut_set(Serial_MarkedRegions::marked_only);
  auto target = new_document();
  const int area = target->locked_areas().add_area({0, 380}, {600, 420});
  target->locked_areas().lock(area, "", 0);
  const size_t units = framework.undo_manager().units().size();
  EXPECT_EQ(paste(*target, bytes, {320, 400}), 0);
  EXPECT_TRUE(regions_of(*target).empty());
  EXPECT_EQ(framework.undo_manager().units().size(), units) << "no unit names a destroyed region";
  EXPECT_EQ(paste(*target, bytes, {320, 600}), 2) << "below the area";
  EXPECT_EQ(framework.undo_manager().units().size(), units + 2);
}

}  // namespace

// Region bodies through the archive in every generation the writer offers: the common part
// with its attributes, area markers and their passwords, collapse bars with their regions,
// equations, pictures and includes, and streams cut short.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bitmaps/dibitmap.h"
#include "serial_fixture.h"
#include "sheetcore/area_bar.h"
#include "sheetcore/area_password.h"
#include "sheetcore/class_catalogue.h"
#include "sheetcore/document.h"
#include "sheetcore/include_loading.h"
#include "sheetcore/picture_regions.h"
#include "sheetcore/region_kinds.h"
#include "sheetcore/region_obj.h"
#include "sheetmath/eq_region.h"
#include "treeserial/region_serial.h"
#include "treeserial/tree_serial.h"

namespace {

struct ReleaseRegion {
  void operator()(docRegion* r) const {
    if (r != nullptr) r->Release();
  }
};
template <class T = docRegion>
using RegionPtr = std::unique_ptr<T, ReleaseRegion>;

template <class T>
RegionPtr<T> made() {
  return RegionPtr<T>(RegionObj<T>::create());
}

Bytes write_region(const docRegion& region, uint16_t generation) {
  return write_with(generation, [&](tsArchive& ar) { ar << static_cast<const tsObject*>(&region); });
}

template <class T>
RegionPtr<T> read_region(const Bytes& bytes, docDocument* doc = nullptr) {
  docRegion* r = nullptr;
  read_with(bytes, [&](tsArchive& ar) { r = static_cast<docRegion*>(ar.ReadObject(&docRegion::tsclassdocRegion)); },
            doc);
  T* typed = dynamic_cast<T*>(r);
  if (typed == nullptr && r != nullptr) r->Release();
  return RegionPtr<T>(typed);
}

template <class T>
RegionPtr<T> round_trip(const docRegion& region, uint16_t generation) {
  return read_region<T>(write_region(region, generation));
}

// A page break that can hold any attribute list, null entries included.
class AttributeHolder : public PageBreak {
 public:
  void push(std::shared_ptr<docRegionAttribute> a) { attributes_.push_back(std::move(a)); }
};

class RegionGenerations : public ::testing::TestWithParam<uint16_t> {};
INSTANTIATE_TEST_SUITE_P(Writer, RegionGenerations, ::testing::ValuesIn(kWriterGenerations));

TEST_P(RegionGenerations, CommonPartReadsBackWithWhatTheGenerationHolds) {
  const uint16_t g = GetParam();
  AttributeHolder original;
  original.setBox(shpBox(10, 20, 300, 44, 12, 30));
  original.set_region_tag(4711);
  original.SetFlag(0x400 | 0x200 | 0x110 | RF_SLAVE, 0xFFFFFFFF);
  original.set_local_background_color(tsryRGBcolor(1, 2, 3));
  original.set_protected(true);
  original.push(std::make_shared<docRegionAttribute>(RC_LINK, "target.tsry", "status"));
  original.push(std::make_shared<docRegionAttribute>(RC_TAG_NAME, "tag"));
  auto back = round_trip<PageBreak>(original, g);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->getBox(), original.getBox());
  EXPECT_EQ(back->get_region_tag(), 4711u);
  // The slave flag is never stored; the border flag needs 30900.
  EXPECT_EQ(back->flags(), g >= 30900 ? 0x710u : 0x310u);
  ASSERT_NE(back->get_local_background_color(), nullptr);
  EXPECT_EQ(*back->get_local_background_color(), tsryRGBcolor(1, 2, 3));
  // The protected flag is read where the file's record gives docRegion schema 2.
  EXPECT_EQ(back->is_protected(), g >= 31005);
  ASSERT_EQ(back->attribute_count(), 2u);
  EXPECT_EQ(back->RegionAttribute(0)->kind(), RC_LINK);
  EXPECT_STREQ(back->RegionAttribute(0)->command(), "target.tsry");
  EXPECT_EQ(*back->RegionAttribute(0)->status_text(), "status");
  EXPECT_EQ(back->get_tag_attribute(), "tag");
}

// The common part as the notation gives it, after the box: displayable word 0, tag, flag word
// without the slave bit, u16 attribute count, the flag byte by docRegion's schema, the colour.
TEST(RegionLayout, CommonPartBytesBySchema) {
  AttributeHolder region;
  region.setBox(shpBox(1, 2, 3, 4, 5, 6));
  region.set_region_tag(0x11223344);
  region.SetFlag(0x310 | RF_SLAVE, 0xFFFFFFFF);
  region.set_local_background_color(tsryRGBcolor(7, 8, 9));
  region.set_protected(true);
  const Bytes tail = {5, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0, 0x44, 0x33, 0x22, 0x11, 0x10, 0x03, 0, 0, 0, 0};
  Bytes v2 = tail, v1 = tail;
  v2.insert(v2.end(), {0x03, 7, 8, 9});  // has colour, protected
  v1.insert(v1.end(), {0x01, 7, 8, 9});  // schema 1: the colour flag only
  EXPECT_TRUE(contains(write_region(region, 31100), v2));
  EXPECT_TRUE(contains(write_region(region, 31005), v2));
  EXPECT_TRUE(contains(write_region(region, 31000), v1));
  EXPECT_TRUE(contains(write_region(region, 30600), v1));
}

// Each class is registered under its catalogue name with the catalogue's default schema, and
// files create exactly the classes the catalogue says they create.
TEST(RegionClasses, RegistrationsMatchTheCatalogue) {
  const tsRuntimeClass* classes[] = {
      &docRegion::tsclassdocRegion,           &PageBreak::tsclassPageBreak,
      &Lock::tsclassLock,                     &CollapseBar::tsclassCollapseBar,
      &Include::tsclassInclude,               &PictureRegion::tsclassPictureRegion,
      &BitmapRegion::tsclassBitmapRegion,     &MetafileRegion::tsclassMetafileRegion,
      &eqRegion::tsclasseqRegion,             &tree::tsclasstree,
      &breakpointState::tsclassbreakpointState, &Serial_DisplayNode::tsclassSerial_DisplayNode,
  };
  for (const tsRuntimeClass* cls : classes) {
    SCOPED_TRACE(cls->m_lpszUniqueName);
    const CatalogueEntry* entry = find_catalogue_entry(cls->m_lpszUniqueName);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(cls->m_wDefaultSchema, entry->default_schema);
    EXPECT_EQ(_TSX_FindClass(cls->m_lpszUniqueName, _TSX_FirstClass), cls);
    std::unique_ptr<tsObject> made(cls->CreateObject());
    EXPECT_EQ(made != nullptr, entry->created);
    if (made != nullptr) {
      EXPECT_TRUE(made->IsKindOf(cls));
    }
    for (uint16_t g : kRegisteredGenerations) EXPECT_EQ(schema_for_writing(cls, g), catalogue_schema(*entry, g));
  }
}

TEST(RegionAttributes, StoredListsReadBackInTheirPlaces) {
  struct Case {
    const char* name;
    std::vector<int> stored;  // kinds; 0 for a null entry
    std::vector<int> read;
  };
  const Case cases[] = {
      {"index entry first moves to second", {RC_INDEX_ENTRY}, {RC_NONE, RC_INDEX_ENTRY}},
      {"null first becomes empty", {0, RC_TAG_NAME}, {RC_NONE, RC_TAG_NAME}},
      {"later nulls are skipped", {RC_LINK, 0, RC_TAG_NAME}, {RC_LINK, RC_TAG_NAME}},
      {"no attributes", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AttributeHolder original;
    for (int kind : c.stored)
      original.push(kind == 0 ? nullptr : std::make_shared<docRegionAttribute>(kind, "text"));
    auto back = round_trip<PageBreak>(original, 31100);
    ASSERT_EQ(back->attribute_count(), c.read.size());
    for (size_t i = 0; i < c.read.size(); ++i) EXPECT_EQ(back->RegionAttribute(static_cast<int>(i))->kind(), c.read[i]);
  }
}

TEST(RegionAttributes, AttributeSharedByTwoRegionsIsStoredForEach) {
  auto shared = std::make_shared<docRegionAttribute>(RC_LINK, "both");
  AttributeHolder a, b;
  a.push(shared);
  b.push(shared);
  docRegion* ra = nullptr;
  docRegion* rb = nullptr;
  const Bytes bytes = write_with(31100, [&](tsArchive& ar) { ar << static_cast<const tsObject*>(&a) << static_cast<const tsObject*>(&b); });
  read_with(bytes, [&](tsArchive& ar) {
    ra = static_cast<docRegion*>(ar.ReadObject(&docRegion::tsclassdocRegion));
    rb = static_cast<docRegion*>(ar.ReadObject(&docRegion::tsclassdocRegion));
  });
  RegionPtr<> pa(ra), pb(rb);
  ASSERT_NE(pb, nullptr);
  EXPECT_NE(pa->RegionAttribute(0), pb->RegionAttribute(0));
  EXPECT_STREQ(pb->RegionAttribute(0)->command(), "both");
}

// An enciphered password may hold zero bytes: it reads back whole in every generation.
TEST_P(RegionGenerations, LockReadsBackWithItsPasswordWhole) {
  const uint16_t g = GetParam();
  auto original = made<Lock>();
  original->Init(shpBox(0, 40, 600, 48, 0, 40), 1);
  original->set_locked(true);
  const std::string password("p\0w\x01z", 5);
  original->set_password(password);
  original->setTimeStamp("Mon Dec 14 10:00:00 2026");
  original->set_name("area one");
  original->setShowIcon(false);
  original->setShowName(true);
  auto back = round_trip<Lock>(*original, g);
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(back->is_start());
  EXPECT_TRUE(back->locked());
  EXPECT_EQ(back->password(), password);
  EXPECT_EQ(back->getTimeStamp(), "Mon Dec 14 10:00:00 2026");
  // 30600 has no show options and no name.
  EXPECT_EQ(back->name(), g == 30600 ? "" : "area one");
  EXPECT_EQ(back->getShowIcon(), g == 30600);
  EXPECT_EQ(back->getShowName(), g != 30600);
}

TEST(LockPasswords, StoredFormsByGeneration) {
  auto lock = made<Lock>();
  lock->set_locked(true);
  lock->set_password("held");
  EXPECT_TRUE(contains(write_region(*lock, 30800), {0x05, 0x01, 'h', 'e', 'l', 'd'}));
  EXPECT_TRUE(contains(write_region(*lock, 30900), {0x04, 'h', 'e', 'l', 'd'}));

  struct Case {
    std::string stored;
    uint16_t version;
    uint16_t newest_marked;
    std::string held;
  };
  const Case cases[] = {
      {"\x01held", 30800, 30899, "held"},
      {"plain", 30800, 30899, scramble_area_password("plain")},
      {"\x01held", 30900, 30899, "\x01held"},
      {"plain", 30800, 30800, scramble_area_password("plain")},
      {"plain", 30801, 30800, "plain"},
      {"", 30600, 30899, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(area_password_read(c.stored, c.version, c.newest_marked), c.held) << c.stored;
}

// The collapsed regions travel as a nested document; here through a test form of it.
void write_nested(tsArchive& ar, const docDocument& doc) {
  uint32_t n = 0;
  for (docRegion* r = doc.first_region(); r != nullptr; r = docDocument::next_region(r)) ++n;
  ar << n;
  for (docRegion* r = doc.first_region(); r != nullptr; r = docDocument::next_region(r))
    ar << static_cast<const tsObject*>(r);
}
void read_nested(tsArchive& ar, docDocument& doc) {
  uint32_t n = 0;
  ar >> n;
  for (uint32_t i = 0; i < n; ++i)
    doc.insert_region(static_cast<docRegion*>(ar.ReadObject(&docRegion::tsclassdocRegion)), 0, false, false);
}

struct NestedTransfer : ::testing::Test {
  NestedTransfer() { set_nested_document_transfer(write_nested, read_nested); }
  ~NestedTransfer() override { reset_nested_document_transfer(); }
};

class CollapseBarGenerations : public NestedTransfer, public ::testing::WithParamInterface<uint16_t> {};
INSTANTIATE_TEST_SUITE_P(Writer, CollapseBarGenerations, ::testing::ValuesIn(kWriterGenerations));

TEST_P(CollapseBarGenerations, BarKeepsItsRegionsAndLockState) {
  const uint16_t g = GetParam();
  auto bar = made<AreaBar>();
  bar->setBox(shpBox(0, 100, 600, 116, 0, 100));
  CollapsedAreaState& s = bar->state();
  s.locked = 1;
  s.password = std::string("x\0y", 3);
  s.time_stamp = "stamp";
  s.name = "folded";
  s.show_name = 1;
  s.show_time_stamp = 1;
  eqRegion* eq = RegionObj<eqRegion>::create();
  eq->set_expression(node(nw::DEFINE, text_node(nw::NAME, "a"), text_node(nw::NAME, "3")));
  bar->shadow()->insert_region(eq, 0, false, false);

  const Bytes bytes = write_region(*bar, g);
  auto back = read_region<AreaBar>(bytes);
  ASSERT_NE(back, nullptr);
  if (g == 30600) {
    // Nothing of the bar is stored in 30600.
    EXPECT_EQ(back->shadow()->first_region(), nullptr);
    EXPECT_EQ(back->state().name, "");
    return;
  }
  docRegion* inner = back->shadow()->first_region();
  ASSERT_NE(inner, nullptr);
  ASSERT_NE(inner->castToEq(), nullptr);
  EXPECT_EQ(printed(inner->castToEq()->get_eqn()), printed(eq->get_eqn()));
  EXPECT_EQ(back->state().password, s.password);
  EXPECT_EQ(back->state().name, "folded");
  EXPECT_EQ(back->state().time_stamp, "stamp");
  EXPECT_EQ(back->state().show_time_stamp, 1);
  EXPECT_TRUE(back->locked());
  EXPECT_EQ(back->name(), "folded");
}

TEST_P(RegionGenerations, EquationKeepsTreeInhibitAndOptimisation) {
  const uint16_t g = GetParam();
  auto eq = made<eqRegion>();
  eq->set_expression(node(nw::DEFINE, text_node(nw::NAME, "f"), node(nw::IDIVIDE, text_node(nw::NAME, "7"), text_node(nw::NAME, "2"))));
  eq->set_inhibit(true);
  eq->set_optimization_flags(eqRegion::OPT_CAN | eqRegion::OPT_REQUESTED);
  auto back = round_trip<eqRegion>(*eq, g);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->get_inhibit(), 1);
  EXPECT_EQ(back->optimization_flags(), 0x60u);
  const tree* divide = back->expression()->right;
  EXPECT_EQ(divide->NTYPE(), g >= 30900 ? uint32_t{nw::IDIVIDE} : uint32_t{nw::DIVIDE});
  EXPECT_EQ(back->getCurrentNode(), back->get_eqn()->right);
  EXPECT_NE(back->get_status() & eqRegion::CHANGED, 0u);  // calculated once in a document
}

TEST(EquationOptimisation, StoredValuesToFlags) {
  const std::pair<int32_t, uint32_t> cases[] = {{16, 16}, {0x70, 0x70}, {-1, 0xA0}, {1, 0x60}, {0, 0x20}, {5, 0x25}};
  for (auto [stored, flags] : cases) EXPECT_EQ(optimization_flags_from_stored(stored), flags) << stored;
}

std::unique_ptr<ts_dibitmap> small_bitmap() {
  auto b = std::make_unique<ts_dibitmap>();
  EXPECT_TRUE(b->create24(5, 3));
  return b;
}

// A picture keeps its border through its own byte, also where the common part drops it.
TEST_P(RegionGenerations, PicturesReadBackWithTheirBorderAndContent) {
  const uint16_t g = GetParam();
  auto bitmap = made<BitmapRegion>();
  bitmap->Init(small_bitmap(), nullptr, 1);
  auto back = round_trip<BitmapRegion>(*bitmap, g);
  ASSERT_NE(back, nullptr);
  ASSERT_NE(back->GetDIB(), nullptr);
  EXPECT_EQ(back->GetDIB()->Width(), 5u);
  EXPECT_EQ(back->GetDIB()->Height(), 3u);
  EXPECT_EQ(back->border_shown(), 1);

  auto empty = made<BitmapRegion>();
  EXPECT_EQ(round_trip<BitmapRegion>(*empty, g)->GetDIB(), nullptr);

  auto metafile = made<MetafileRegion>();
  metafile->Extent(shpPoint{120, 80});
  auto meta_back = round_trip<MetafileRegion>(*metafile, g);
  ASSERT_NE(meta_back, nullptr);
  EXPECT_EQ(meta_back->Extent(), (shpPoint{120, 80}));
  EXPECT_EQ(meta_back->metafile(), nullptr);
}

TEST(IncludeRegions, LinkSurvivesAndTheReadingDocumentBecomesTheParent) {
  auto include = made<Include>();
  set_include_link(*include, "other.tsry");
  const Bytes bytes = write_region(*include, 31100);
  docDocument doc(false, nullptr);
  auto back = read_region<Include>(bytes, &doc);
  ASSERT_NE(back, nullptr);
  EXPECT_STREQ(back->RegionAttribute(0)->command(), "other.tsry");
  EXPECT_EQ(back->getParent(), &doc);
}

// Every stream cut short ends in a serial exception, never in a crash or a leak.
TEST(RegionRefusals, EveryTruncationIsASerialException) {
  auto lock = made<Lock>();
  lock->set_locked(true);
  lock->set_password("pw");
  auto eq = made<eqRegion>();
  eq->set_expression(node(nw::COMPUTE, text_node(nw::NAME, "x"), node(nw::OVALUE, buynullo(), buynullo())));
  const Bytes bytes = write_with(31100, [&](tsArchive& ar) {
    ar << static_cast<const tsObject*>(lock.get()) << static_cast<const tsObject*>(eq.get());
  });
  for (size_t n = 0; n + 1 < bytes.size(); ++n) {
    const Bytes part(bytes.begin(), bytes.begin() + static_cast<long>(n));
    try {
      read_with(part, [&](tsArchive& ar) {
        RegionPtr<> a(static_cast<docRegion*>(ar.ReadObject(&docRegion::tsclassdocRegion)));
        RegionPtr<> b(static_cast<docRegion*>(ar.ReadObject(&docRegion::tsclassdocRegion)));
      });
      ADD_FAILURE() << "read " << n << " bytes";
    } catch (const tsSerialException&) {
    }
  }
}

}  // namespace

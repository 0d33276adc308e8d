// The class catalogue: the schemas classes write per generation, the class records of written
// files read back by a reader of their own, base parts under the schema of the file's record,
// and the values downgraded for old generations.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "archive_fixture.h"
#include "sheetcore/class_catalogue.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A stored object of a class known only by its catalogue entry. A base class given to it is
// written as a base part (the schema it saw, then the object's own value).
class StandIn : public tsObject {
 public:
  StandIn(const tsRuntimeClass* cls, const tsRuntimeClass* base_part) : cls_(cls), base_(base_part) {}
  const tsRuntimeClass* tsGetRuntimeClass() const override { return cls_; }
  void write(tsArchive& ar, uint16_t) const override {
    if (base_ != nullptr) {
      tsBasePartSchema scope(ar, base_);
      ar << ar.GetSchema();
    }
    ar << ar.GetSchema();
  }
  void read(tsArchive& ar, uint16_t) override {
    if (base_ != nullptr) {
      tsBasePartSchema scope(ar, base_);
      base_seen = ar.GetSchema();
      ar >> base_stored;
    }
    own_seen = ar.GetSchema();
    ar >> own_stored;
  }
  uint16_t base_seen = 0xFFFF, base_stored = 0xFFFF, own_seen = 0xFFFF, own_stored = 0xFFFF;

 private:
  const tsRuntimeClass* cls_;
  const tsRuntimeClass* base_;
};

// Registers records for catalogue names the process does not hold yet, with the catalogue's
// schemas, for the life of the fixture.
class CatalogueStandIns : public ::testing::Test {
 protected:
  void TearDown() override {
    registrations_.clear();  // each unregisters its record
    tsArchive::reset_static_state();
  }

  const tsRuntimeClass* record(const char* name) {
    if (tsRuntimeClass* known = _TSX_FindClass(name, _TSX_FirstClass)) return known;
    const CatalogueEntry* e = find_catalogue_entry(name);
    EXPECT_NE(e, nullptr) << name;
    if (e == nullptr) return nullptr;
    tsRuntimeClass* base = e->base != nullptr ? const_cast<tsRuntimeClass*>(record(e->base)) : nullptr;
    records_.push_back({e->unique_name, e->unique_name, 0, e->default_schema, 0, 0, nullptr, base,
                        nullptr, 0, nullptr});
    tsRuntimeClass* r = &records_.back();
    registrations_.push_back(std::make_unique<TSX_CLASSINIT>(r));
    TSX_CATALOGUEINIT init(r);
    tsArchive::reset_static_state();
    return r;
  }

  std::deque<tsRuntimeClass> records_;
  std::vector<std::unique_ptr<TSX_CLASSINIT>> registrations_;
};

// The schema stored in the class record of `name`: a record is the name's compressed length
// (one byte below 64), its characters, then the schema as a little-endian 16-bit value.
int record_schema(const Bytes& bytes, const std::string& name) {
  for (size_t i = 1; i + name.size() + 2 <= bytes.size(); ++i)
    if (bytes[i - 1] == name.size() && std::equal(name.begin(), name.end(), bytes.begin() + i)) {
      const size_t at = i + name.size();
      return bytes[at] | bytes[at + 1] << 8;
    }
  return -1;
}

Bytes write_all(const std::vector<std::unique_ptr<StandIn>>& objects, uint16_t generation) {
  std::unique_ptr<ItsFile> f(ItsFile::NewMemoryFile());
  tsArchive ar(f.get());
  ar.Write_Header(generation);
  for (const auto& o : objects) ar << *o;
  return bytes_of(*f);
}

}  // namespace

TEST_F(CatalogueStandIns, ClassRecordsCarryTheCatalogueSchemas) {
  const char* names[] = {"docDocument", "tree", "NumericalFormat", "TextRegion", "CHeaderFooter",
                         "tsPageModel", "BitmapRegion", "axisFormat", "Lock"};
  std::vector<std::unique_ptr<StandIn>> objects;
  for (const char* n : names) objects.push_back(std::make_unique<StandIn>(record(n), nullptr));

  for (uint16_t generation : kWriterGenerations) {
    const Bytes bytes = write_all(objects, generation);
    for (const char* n : {"docDocument", "tree", "NumericalFormat", "TextRegion", "docRegion",
                          "CHeaderFooter", "tsPageModel", "BitmapRegion", "PictureRegion",
                          "axisFormat", "Lock"})
      EXPECT_EQ(record_schema(bytes, n), catalogue_schema(*find_catalogue_entry(n), generation))
          << n << " in " << generation;
  }
  const Bytes newest = write_all(objects, 31100);
  EXPECT_EQ(record_schema(newest, "tree"), 16);
  EXPECT_EQ(record_schema(newest, "docDocument"), 16);
  EXPECT_EQ(record_schema(newest, "NumericalFormat"), 5);
  EXPECT_EQ(record_schema(newest, "docRegion"), 2);
  const Bytes oldest = write_all(objects, 30600);
  EXPECT_EQ(record_schema(oldest, "docDocument"), 4);
  EXPECT_EQ(record_schema(oldest, "tree"), 5);
  EXPECT_EQ(record_schema(oldest, "docRegion"), 1);
  EXPECT_EQ(record_schema(oldest, "TextRegion"), 1);
  EXPECT_EQ(record_schema(oldest, "CHeaderFooter"), 2);
}

TEST_F(CatalogueStandIns, BasePartsTravelInTheSchemaOfTheFilesRecord) {
  struct Case {
    const char* derived;
    const char* base;
  };
  for (const Case c : {Case{"BitmapRegion", "PictureRegion"}, Case{"TextRegion", "docRegion"},
                       Case{"Include", "docRegion"}}) {
    const tsRuntimeClass* derived = record(c.derived);
    const tsRuntimeClass* base = record(c.base);
    for (uint16_t generation : kWriterGenerations) {
      std::vector<std::unique_ptr<StandIn>> objects;
      objects.push_back(std::make_unique<StandIn>(derived, base));
      const Bytes bytes = write_all(objects, generation);
      const int in_record = record_schema(bytes, c.base);
      EXPECT_EQ(in_record, catalogue_schema(*find_catalogue_entry(c.base), generation));

      std::unique_ptr<ItsFile> f(memory_file_with(bytes));
      tsArchive ar(f.get());
      ASSERT_TRUE(ar.Read_Header());
      StandIn copy(derived, base);
      ar.ReadObject(copy);
      EXPECT_EQ(copy.base_stored, in_record) << c.derived << " " << generation
                                             << ": the base part was written in another schema";
      EXPECT_EQ(copy.base_seen, in_record) << c.derived << " " << generation;
      EXPECT_EQ(copy.own_seen, copy.own_stored) << c.derived << " " << generation;
    }
  }
}

TEST(ClassCatalogue, RegisteredClassesWriteTheirCatalogueSchemas) {
  int checked = 0;
  for (const tsRuntimeClass* c = _TSX_FirstClass; c != nullptr; c = c->m_pNextClass) {
    const CatalogueEntry* e = find_catalogue_entry(c->m_lpszUniqueName);
    if (e == nullptr) continue;
    ++checked;
    EXPECT_EQ(c->m_wDefaultSchema, e->default_schema) << e->unique_name;
    EXPECT_EQ(c->CreateObject() != nullptr || !e->created, true) << e->unique_name;
    for (uint16_t generation : kWriterGenerations)
      EXPECT_EQ(schema_for_writing(c, generation), catalogue_schema(*e, generation))
          << e->unique_name << " " << generation;
    const tsRuntimeClass* base = c->m_pBaseClass;
    if (e->base != nullptr && base != nullptr) {
      EXPECT_STREQ(base->m_lpszUniqueName, e->base);
    }
  }
  EXPECT_GE(checked, 3);  // the root and the rectangles at least
}

TEST(ClassCatalogue, TableRowsAreConsistent) {
  for (const CatalogueEntry& e : class_catalogue()) {
    if (e.base != nullptr) {
      EXPECT_NE(find_catalogue_entry(e.base), nullptr) << e.unique_name;
    }
    EXPECT_EQ(find_catalogue_entry(e.unique_name), &e) << "a unique name appears once";
  }
  EXPECT_EQ(class_catalogue().size(), 91u);
}

TEST(ClassCatalogue, GenerationDispatchAndDowngrades) {
  struct Case {
    uint16_t generation;
    LayoutGeneration read, write;
    bool read_transfers, write_transfers;
    uint16_t notation6;
    int32_t trace7;
    bool mult7;
  };
  using L = LayoutGeneration;
  const Case cases[] = {
      {30600, L::v70, L::v70, false, false, 6, 3, true},
      {30601, L::v70, L::v80, false, true, 6, 7, true},
      {30602, L::v70, L::v80, false, true, 6, 7, true},
      {30800, L::v80, L::v80, true, true, 6, 3, true},
      {30900, L::v80, L::v80, true, true, 0, 3, false},
      {30905, L::v80, L::v80, true, true, 6, 7, false},
      {31000, L::v80, L::v80, true, true, 6, 7, false},
      {31005, L::v80, L::v80, true, true, 6, 7, false},
      {31100, L::v80, L::v80, true, true, 6, 7, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(layout_for_reading(c.generation), c.read) << c.generation;
    EXPECT_EQ(layout_for_writing(c.generation), c.write) << c.generation;
    EXPECT_EQ(transfers_in_generation(c.generation, false), c.read_transfers) << c.generation;
    EXPECT_EQ(transfers_in_generation(c.generation, true), c.write_transfers) << c.generation;
    EXPECT_EQ(notation_written(6, c.generation), c.notation6) << c.generation;
    EXPECT_EQ(notation_written(2, c.generation), 2) << c.generation;
    EXPECT_EQ(trace_type_written(7, c.generation), c.trace7) << c.generation;
    EXPECT_EQ(trace_type_written(5, c.generation), 5) << c.generation;
    EXPECT_EQ(reads_with_mult_style_7(c.generation), c.mult7) << c.generation;
  }
}

// The small records of a worksheet body: the number format's size and notation per
// generation, dimension names, math font styles, the saved object state, and the protection
// flag of document schema 14.
#include <cstring>
#include <limits>

#include "docfile_fixture.h"

namespace {

std::unique_ptr<ItsFile> written_in(uint16_t generation, const std::vector<const tsObject*>& objects) {
  std::unique_ptr<ItsFile> f(ItsFile::NewMemoryFile());
  tsArchive ar(f.get());
  ar.Write_Header(generation);
  for (const tsObject* o : objects) ar << *o;
  f->Rewind();
  return f;
}

uint32_t compressed_size(uint32_t v) { return v < 0x40 ? 1 : v < 0x4000 ? 2 : v < 0x400000 ? 3 : 4; }

class RecordTest : public BodyTest {};

TEST_F(RecordTest, NumberFormatGrowsByTheFieldsEachGenerationAdds) {
  struct Case {
    uint16_t generation;
    uint32_t body;
  } cases[] = {{30600, 24}, {30800, 28}, {30900, 30}, {30905, 34}, {31000, 38}, {31005, 38}, {31100, 38}};
  SerialNumericalFormat format;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.generation);
    auto once = written_in(c.generation, {&format});
    auto twice = written_in(c.generation, {&format, &format});
    // The second copy costs its tag, the class's index and the body.
    const uint32_t index = static_cast<uint32_t>(SerialNumericalFormat::tsclassSerialNumericalFormat.m_nIndex);
    EXPECT_EQ(twice->Length() - once->Length(), 1 + compressed_size(index) + c.body);
  }
}

TEST_F(RecordTest, NotationsOlderGenerationsCannotHoldReadBackAsZero) {
  struct Case {
    uint16_t notation, generation, read_back;
  } cases[] = {{6, 30800, 0}, {6, 30900, 0}, {6, 30905, 6}, {6, 31000, 6},
               {7, 30900, 0}, {7, 30905, 0}, {7, 31000, 7}, {7, 31100, 7}, {3, 30900, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.notation) + " in " + std::to_string(c.generation));
    SerialNumericalFormat written;
    written.format.SetNotation(c.notation);
    written.format.SetUseMixedNumbers(1);
    auto f = written_in(c.generation, {&written});
    tsArchive ar(f.get());
    ar.Read_Header();
    SerialNumericalFormat back;
    ar >> back;
    EXPECT_EQ(back.format.GetNotation(), c.read_back);
    EXPECT_EQ(back.format.GetUseMixedNumbers(), c.generation >= 30905 ? 1 : 0);
  }
}

// A dimension-format body written by hand: count, names, display mode.
std::unique_ptr<ItsFile> dims_body(uint32_t count, const std::string& name) {
  std::unique_ptr<ItsFile> f(ItsFile::NewMemoryFile());
  tsArchive ar(f.get());
  ar.Open(tsArchive::writing);
  ar << count;
  for (uint32_t i = 0; i < count; ++i) ar.Write_String(name);
  ar << int32_t{2};
  f->Rewind();
  return f;
}

TEST_F(RecordTest, DimensionFormatBodies) {
  struct Case {
    const char* what;
    uint32_t count;
    std::string name;
    int32_t code;  // 0: read
  } cases[] = {
      {"three names", 3, "unit", 0},
      {"eight names of 40 characters", 8, std::string(40, 'n'), 0},
      {"nine names", 9, "unit", TOO_MANY_DIM_NAMES},
      {"a name past its buffer", 1, std::string(41, 'n'), tsSerialException::SHORT_READ},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto f = dims_body(c.count, c.name);
    tsArchive ar(f.get());
    ar.Open(tsArchive::reading);
    SerialDimFormat dims;
    dims.dims.set_dimension_name(5, "kept");
    try {
      dims.read(ar, 31100);
      EXPECT_EQ(c.code, 0);
      EXPECT_EQ(std::string(dims.dims.get_dimension_name(0)), c.name);
      EXPECT_EQ(std::string(dims.dims.get_dimension_name(7)), c.count == 8 ? c.name : "") << "the eighth slot";
      EXPECT_EQ(dims.dims.get_display_dim(), 2);
      if (c.count < 6) {
        EXPECT_STREQ(dims.dims.get_dimension_name(5), "kept");
      }
    } catch (const tsSerialException& e) {
      EXPECT_EQ(e.code(), c.code);
      EXPECT_STREQ(dims.dims.get_dimension_name(5), "kept") << "a refused body changes nothing";
    }
  }
}

TEST_F(RecordTest, FontStyleListCarriesSeventeenStyles) {
  SerialFontStyleList written;
  for (int id = 0; id < FONT_STYLE_COUNT; ++id) written.styles[id].points = 20 + id;
  written.styles.set_style_name(5, "Emphasis");
  auto f = written_in(31100, {&written});
  tsArchive ar(f.get());
  ar.Read_Header();
  SerialFontStyleList back;
  back.styles[17].points = 5;
  back.styles[18].points = 6;
  ar >> back;
  EXPECT_EQ(back.styles[0].points, 20);
  EXPECT_EQ(back.styles[16].points, 36);
  EXPECT_EQ(back.styles[17].points, 5);
  EXPECT_EQ(back.styles[18].points, 6);
  EXPECT_STREQ(back.styles.get_style_name(5), "Emphasis");
}

TEST_F(RecordTest, ObjectStateStoresExtentThenOrigin) {
  tsDocumentObjectState fresh;
  EXPECT_EQ(fresh.origin, shpPoint(0, 0));
  EXPECT_EQ(fresh.extent, shpPoint(240, 180));
  tsDocumentObjectState state;
  state.origin = {10, 20};
  state.extent = {300, 200};
  state.state_flag = 0;
  state.item_num = 9;
  auto f = written_in(30900, {&state});
  const std::vector<uint8_t> bytes = bytes_of(*f);
  int32_t tail[4];
  std::memcpy(tail, bytes.data() + bytes.size() - 16, 16);
  EXPECT_EQ(tail[0], 300);
  EXPECT_EQ(tail[1], 200);
  EXPECT_EQ(tail[2], 10);
  EXPECT_EQ(tail[3], 20);
  f->Rewind();
  tsArchive ar(f.get());
  ar.Read_Header();
  tsDocumentObjectState back;
  ar >> back;
  EXPECT_EQ(back.origin, shpPoint(10, 20));
  EXPECT_EQ(back.extent, shpPoint(300, 200));
  EXPECT_EQ(back.state_flag, 1);
  EXPECT_EQ(back.item_num, 1);
}

TEST_F(RecordTest, EngineRecordOfTheOldestLayoutKeepsItsDefaults) {
  ComputeEngine engine;
  engine.builtins.entries[BuiltIns::TOL].set_real(0.5);
  engine.units.unit_system = 3;
  auto f = written_in(30600, {&engine});
  tsArchive ar(f.get());
  ar.Read_Header();
  ComputeEngine back;
  ar >> back;
  EXPECT_EQ(back.builtins.entries[BuiltIns::TOL].real, 0.5);
  EXPECT_EQ(back.builtins.entries[BuiltIns::PRNCOLWIDTH].real, 8);
  EXPECT_EQ(back.builtins.entries[BuiltIns::PRNPRECISION].real, 4);
  EXPECT_EQ(back.builtins.option1, 1u);
  EXPECT_EQ(back.units.unit_system, 3);
}

TEST_F(RecordTest, SchemaFourteenStoresProtectionAsOneFlag) {
  for (int level : {0, 1, 2, 3}) {
    SCOPED_TRACE(level);
    auto doc = new_document();
    doc->put_protected(level);
    doc->set_protect_password("pw");
    std::unique_ptr<ItsFile> f(ItsFile::NewMemoryFile());
    {
      tsArchive ar(f.get());
      ar.Open(tsArchive::writing);
      ar.SetSchema(14);
      write_body80(*doc, ar);
    }
    f->Rewind();
    auto back = new_document();
    tsArchive ar(f.get());
    ar.Open(tsArchive::reading);
    ar.SetSchema(14);
    read_body80(*back, ar);
    EXPECT_EQ(back->get_protected(), level != 0 ? 3 : 0);
    EXPECT_EQ(back->get_protect_password(), level != 0 ? "pw" : "");
  }
}

}  // namespace

namespace {

TEST(EngineRecord, RealSettingsTruncateIntoIntegers) {
  struct Case {
    double stored;
    int32_t read;
  } cases[] = {{3.7, 3},
               {-2.9, -2},
               {1e20, 2147483647},
               {-1e20, -2147483647 - 1},
               {std::numeric_limits<double>::quiet_NaN(), 0}};
  for (const Case& c : cases) EXPECT_EQ(truncated_setting(c.stored), c.read) << c.stored;
}

}  // namespace

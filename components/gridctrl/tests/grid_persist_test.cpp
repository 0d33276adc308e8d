// The persistent forms: property layouts by generation and container, the round trip of
// value, format and fonts, and the binary archive of the oldest generations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "grid_fixture.h"
#include "host_fixture.h"

namespace {

bool has_key(const CPropExchange& px, const char* name) {
  const auto& props = px.properties();
  return std::any_of(props.begin(), props.end(), [&](const auto& p) { return p.first == name; });
}

const std::string& key_value(const CPropExchange& px, const char* name) {
  static const std::string none;
  for (const auto& p : px.properties())
    if (p.first == name) return p.second;
  return none;
}

class GridPersist : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(factory.Init()); }
  // Saves under a container of that generation and class.
  CPropExchange Save(uint32_t generation, const CLSID& container) {
    site.with_file_version = true;
    site.file_version = generation;
    site.host_class = container;
    grid->SetContainerSite(&site);
    CPropExchange px(false, grid->SaveLayoutVersion());
    grid->DoPropExchange(px);
    return px;
  }
  CLWDataFactory factory;
  FakeSite site;
  GridHolder grid;
};

TEST_F(GridPersist, TheLayoutFollowsTheGenerationAndTheContainer) {
  struct Case {
    uint32_t generation;
    bool worksheet;
    uint32_t version;
  };
  const Case cases[] = {{30600, true, kGridLayout1_0}, {30800, true, kGridLayout1_0}, {30900, true, kGridLayout9_1},
                        {31004, true, kGridLayout9_1}, {31005, true, kGridLayout9_2}, {31100, false, kGridLayout9_2},
                        {31100, true, kGridLayout11_0}};
  for (const Case& c : cases) {
    const CPropExchange px = Save(c.generation, c.worksheet ? CLSID_TsryContainer : CLSID_LinkweaverContainer);
    EXPECT_EQ(px.GetVersion(), c.version) << c.generation;
  }
  // 11.0 in the worksheet: every number-format key, the fraction keys and the fonts.
  CPropExchange newest = Save(31100, CLSID_TsryContainer);
  for (const char* key : {"NumFormat.radix", "NumFormat.notation", "NumFormat.ReduceUnits", "MixedNum", "FPrecision",
                          "FontInfo", "lwData", "CellSizeX"})
    EXPECT_TRUE(has_key(newest, key)) << key;
  // 9.1: the notation, no fraction keys.
  CPropExchange nine = Save(30900, CLSID_TsryContainer);
  EXPECT_TRUE(has_key(nine, "NumFormat.notation"));
  EXPECT_FALSE(has_key(nine, "MixedNum"));
  EXPECT_FALSE(has_key(nine, "FPrecision"));
  // 1.0: the old number keys and the counts only.
  CPropExchange one = Save(30600, CLSID_TsryContainer);
  for (const char* key : {"DisplayPrecision", "ExponentThreshold", "ShowGridLabels", "ZeroTolerance", "Width", "Height"})
    EXPECT_TRUE(has_key(one, key)) << key;
  for (const char* key : {"CellSizeX", "FontInfo", "lwData", "NumFormat.radix"}) EXPECT_FALSE(has_key(one, key)) << key;
}

TEST_F(GridPersist, FontInfoIsTwoDescriptionsAfterTheLength120) {
  const CPropExchange px = Save(31100, CLSID_TsryContainer);
  const std::string& blob = key_value(px, "FontInfo");
  ASSERT_EQ(blob.size(), 124u);
  EXPECT_EQ(static_cast<uint8_t>(blob[0]), 120);
  EXPECT_EQ(blob[1] | blob[2] | blob[3], 0);
  EXPECT_STREQ(blob.c_str() + 4 + 28, "Arial");
}

TEST_F(GridPersist, ValueFormatAndSizesComeBack) {
  CLWDataValue v;
  make_matrix(factory, v, {{1, 2.5}, {-3, 4}});
  ASSERT_TRUE(v.SetString(1, 1, "text"));
  grid->Show(v);
  grid->NumFormat.dspprecision = 7;
  grid->NumFormat.MixedNum = true;
  grid->SetShowIndexLabels(true);
  grid->SetCells(55, 23);
  GridFont font = default_main_font();
  font.height = -16;
  std::strcpy(font.face, "DejaVu Sans");
  grid->SetMainFont(font);
  const CPropExchange saved = Save(31100, CLSID_TsryContainer);

  CPropExchange load(true);
  ASSERT_TRUE(CPropExchange::Load(saved.Save(), load));
  GridHolder back;
  back->DoPropExchange(load);
  EXPECT_EQ(back->data_rows(), 2);
  EXPECT_EQ(back->data_columns(), 2);
  std::string text;
  back->GetCellEditText(0, 1, text);
  EXPECT_EQ(text, "2.5");
  back->GetCellEditText(1, 1, text);
  EXPECT_EQ(text, "\"text\"");
  EXPECT_EQ(back->NumFormat.dspprecision, 7u);
  EXPECT_TRUE(back->NumFormat.MixedNum);
  EXPECT_TRUE(back->show_labels());
  EXPECT_EQ(back->cell_width(), 55);
  EXPECT_EQ(back->cell_height(), 23);
  EXPECT_TRUE(back->cell_size_changed());
  EXPECT_EQ(back->main_font(), font);
}

TEST_F(GridPersist, StoredSizesOutOfReasonAreNotBelieved) {
  CPropExchange px(true, kGridLayout11_0);
  CPropExchange writer(false, kGridLayout11_0);
  int32_t huge = 2000000000, negative = -4;
  writer.PX_Long("Width", huge);
  writer.PX_Long("Height", negative);
  writer.PX_Long("CellSizeX", negative);
  std::string bad_fonts = "short";
  writer.PX_String("FontInfo", bad_fonts);
  std::string bad_data = "\x07garbage";
  writer.PX_String("lwData", bad_data);
  ASSERT_TRUE(CPropExchange::Load(writer.Save(), px));
  const int32_t columns = grid->visible_columns(), rows = grid->visible_rows(), width = grid->cell_width();
  grid->DoPropExchange(px);
  EXPECT_EQ(grid->visible_columns(), columns);
  EXPECT_EQ(grid->visible_rows(), rows);
  EXPECT_EQ(grid->cell_width(), width);
  EXPECT_EQ(grid->main_font(), default_main_font());
}

TEST_F(GridPersist, TheOldArchiveCarriesFlagsInTheFontBytes) {
  CLWDataValue v;
  make_matrix(factory, v, {{1, 2}});
  grid->Show(v);
  grid->NumFormat.trailzero = 1;
  grid->SetCells(30, 18);
  grid->SetView(1, 2);  // also marks the control size as the user's
  SnapinStream out;
  CSnapinArchive writer(out);
  grid->Serialize(writer, 30800);
  const std::vector<uint8_t>& bytes = out.bytes();
  // After the value: labels byte, two sizes, then the main font: underline at 21, strike-out at 22.
  ASSERT_GE(bytes.size(), 129u);
  const size_t font_at = bytes.size() - 120;
  EXPECT_EQ(bytes[font_at + 21], 1);
  EXPECT_EQ(bytes[font_at + 22], 3);

  GridHolder back;
  SnapinStream in(bytes);
  CSnapinArchive reader(in);
  back->Serialize(reader, 30800);
  EXPECT_EQ(back->NumFormat.trailzero, 1u);
  EXPECT_TRUE(back->cell_size_changed());
  EXPECT_TRUE(back->ctrl_size_changed());
  EXPECT_EQ(back->main_font().underline, 0);
  EXPECT_EQ(back->main_font().strike_out, 0);
  EXPECT_EQ(back->cell_width(), 30);
  EXPECT_EQ(back->data_columns(), 2);
}

TEST_F(GridPersist, DamagedArchivesAreRefused) {
  CLWDataValue v;
  make_matrix(factory, v, {{1, 2}});
  grid->Show(v);
  SnapinStream out;
  CSnapinArchive writer(out);
  grid->Serialize(writer, 30800);
  std::vector<uint8_t> cut = out.bytes();
  cut.resize(cut.size() - 10);
  GridHolder back;
  SnapinStream in(cut);
  CSnapinArchive reader(in);
  EXPECT_THROW(back->Serialize(reader, 30800), SnapinArchiveError);
  // A value size beyond the bytes.
  std::vector<uint8_t> lying = out.bytes();
  lying[3] = 0x30;
  SnapinStream in2(lying);
  CSnapinArchive reader2(in2);
  EXPECT_THROW(back->Serialize(reader2, 30600), SnapinArchiveError);
}

TEST_F(GridPersist, AnArchiveWithoutValueLoadsTheScalarZero) {
  GridHolder empty;
  SnapinStream out;
  CSnapinArchive writer(out);
  empty->Serialize(writer, 30600);
  SnapinStream in(out.bytes());
  CSnapinArchive reader(in);
  grid->Serialize(reader, 30600);
  ASSERT_TRUE(grid->value().IsValid());
  EXPECT_EQ(grid->data_rows(), 1);
  std::string text;
  grid->GetCellEditText(0, 0, text);
  EXPECT_EQ(text, "0");
}

}  // namespace

// The document body written in each generation the writer offers and read back: every field
// away from its default comes back where the generation carries it, and keeps the default
// where it does not.
#include <cstdlib>
#include <fstream>
#include <string>

#include "docfile_fixture.h"

namespace {

struct Filled {
  uint16_t generation;
  uint16_t schema;  // the document schema of the generation
};

const Filled kGenerations[] = {{30600, 4},  {30800, 5},  {30900, 11}, {30905, 11},
                               {31000, 13}, {31005, 15}, {31100, 16}};

class GenerationTest : public BodyTest, public ::testing::WithParamInterface<Filled> {};

TEST_P(GenerationTest, FieldsComeBackWhereTheGenerationCarriesThem) {
  const Filled g = GetParam();
  auto doc = new_document();
  fill(*doc);
  const std::vector<uint8_t> bytes = save(*doc, g.generation);
  auto fresh = new_document();
  auto back = new_document();
  back->set_win_type(1);
  auto file = memory_file(bytes);
  back->read(*file, nullptr);
  const DocumentBodyFields& f = body_fields_of(*back);
  const DocumentBodyFields& d = body_fields_of(*fresh);
  const uint16_t s = g.schema;
  const bool v70 = g.generation == 30600;

  EXPECT_EQ(f.word, 0x12345678u);
  EXPECT_EQ(back->get_last_region_tag(), 40u);
  EXPECT_EQ(back->get_handbook_region_tag_ub(), 7u);
  EXPECT_TRUE(back->Optimize());
  EXPECT_TRUE(back->Parsed()) << "manual calculation keeps the parsed bit";
  EXPECT_TRUE(back->view_mode());
  EXPECT_EQ(f.candelete_original, 0);
  EXPECT_EQ(f.candelete_user, 0);
  EXPECT_EQ(f.canprint, 0);
  EXPECT_EQ(f.cansave, 0);
  EXPECT_EQ(f.fourth, s >= 12 ? 1 : 0);
  EXPECT_EQ(back->get_equation_color(), tsryRGBcolor(10, 20, 30));
  EXPECT_EQ(back->get_reg_background_color(), tsryRGBcolor(1, 2, 3));
  EXPECT_EQ(back->get_local_background_color(), tsryRGBcolor(4, 5, 6));
  EXPECT_EQ(back->get_region_hilight_color(), tsryRGBcolor(7, 8, 9));
  EXPECT_EQ(std::string(back->settings().dims.get_dimension_name(0)), "heft");
  EXPECT_EQ(back->settings().dims.get_display_dim(), 1);
  EXPECT_EQ(back->focus_rect(), shpRect(1, 2, 3, 4));
  EXPECT_EQ(f.object_state.origin, shpPoint(10, 20));
  EXPECT_EQ(f.object_state.extent, shpPoint(300, 200));
  EXPECT_EQ(f.object_state.state_flag, 1) << "only origin and extent are stored";
  EXPECT_EQ(back->font_styles()[0].points, 14);
  EXPECT_EQ(std::string(back->font_styles()[0].face), "Courier");
  EXPECT_STREQ(back->font_styles().get_style_name(4), "Mine");
  EXPECT_GE(back->text_state().find("Heading"), 1);
  EXPECT_EQ(imaginary_unit_letter(), 'j');

  const NumericalFormat& n = back->settings().format;
  EXPECT_EQ(n.GetRadix(), 'h');
  EXPECT_EQ(n.GetThreshold(), 7u);
  EXPECT_EQ(n.GetTrailingZeros(), 1u);
  EXPECT_EQ(n.GetViewAsMatrix(), 1u);
  EXPECT_EQ(n.GetExpandNested(), v70 ? 0 : 1);
  EXPECT_EQ(n.GetFormatUnits(), v70 ? 0 : 1);
  EXPECT_EQ(n.GetNotation(), g.generation >= 30900 ? 3 : 0);
  EXPECT_EQ(n.GetUseMixedNumbers(), g.generation >= 30905 ? 1 : 0);
  EXPECT_EQ(n.GetFractionPrecision(), g.generation >= 31000 ? 9u : 12u);

  EXPECT_EQ(back->ce_version(), s >= 12 ? 11u : 10u) << "Preferences default 10";
  EXPECT_EQ(f.strict_singularity, s >= 13 ? false : true) << "Preferences default 1";
  EXPECT_EQ(back->MultStyle(), s >= 6 && !v70 ? 2 : fresh->MultStyle());
  EXPECT_EQ(back->PartialDerivative(), s >= 6 && !v70);
  EXPECT_EQ(back->ConstraintIsEquals(), s >= 6 && !v70);
  EXPECT_EQ(back->QueryRulerActivation(), s >= 7 && !v70 ? 1 : 0);
  EXPECT_EQ(back->tab_guides().size(), s >= 8 && !v70 ? 2u : 0u);
  if (s >= 8 && !v70) {
    EXPECT_EQ(back->tab_guides()[1].x, 200);
    EXPECT_FALSE(back->tab_guides()[1].shown);
  }
  EXPECT_EQ(back->GetRulerUnits(), s >= 9 && !v70 ? 2 : 0);
  // Stored {5, 0, 1, 0}: each non-zero byte as 1, a stored 0 over the default 1 kept.
  const std::vector<int> stored_options{1, 0, 1, 0}, new_options{0, 0, 1, 1};
  EXPECT_EQ(std::vector<int>(f.derive_options, f.derive_options + 4),
            s >= 10 && !v70 ? stored_options : new_options);
  EXPECT_EQ(back->get_protected(), s >= 15 ? 2 : 0);
  EXPECT_EQ(back->get_protect_password(), s >= 15 ? kPassword : std::string());
  EXPECT_EQ(f.option3, s >= 16 ? 1 : d.option3);

  const auto regions = regions_of(*back);
  ASSERT_EQ(regions.size(), 2u) << "slave regions are not written";
  EXPECT_EQ(regions[0]->label, "one");
  EXPECT_EQ(regions[1]->getBox(), shpBox(16, 64, 96, 88, 16, 64));
  EXPECT_EQ(regions[0]->seen_version, g.generation);
  EXPECT_EQ(docDocument::get_serializing_version(), 31100) << "no archive runs";
}

INSTANTIATE_TEST_SUITE_P(Generations, GenerationTest, ::testing::ValuesIn(kGenerations),
                         [](const auto& info) { return std::to_string(info.param.generation); });

TEST_F(BodyTest, OnlyGenerationsFrom31005AreEnciphered) {
  auto doc = new_document();
  fill(*doc);
  for (uint16_t g : {uint16_t{30600}, uint16_t{31000}, uint16_t{31005}, uint16_t{31100}}) {
    const std::vector<uint8_t> bytes = save(*doc, g);
    const std::string header(bytes.begin(), bytes.begin() + 15);
    EXPECT_EQ(header, ".TSRY " + std::to_string(g) + "0000");
    // The state block follows the body's first primitives; its first word is 12.
    const std::string body(bytes.begin() + 15, bytes.end());
    const bool plain_label = body.find("TestRegion") != std::string::npos;
    EXPECT_EQ(plain_label, g < 31005) << g;
  }
  const std::vector<uint8_t> zero = save(*doc, 0);
  EXPECT_EQ(std::string(zero.begin(), zero.begin() + 15), ".TSRY 311000000");
}

TEST_F(BodyTest, OrdinaryDocumentStoresAtLeastItsLastTagAsTheBound) {
  struct Case {
    int protection;
    unsigned long bound_read;
  } cases[] = {{0, 40}, {2, 40}};
  for (const Case& c : cases) {
    auto doc = new_document();
    doc->set_last_region_tag(40);
    doc->set_handbook_region_tag_ub(3);
    doc->put_protected(c.protection);
    doc->enable_single_click_navigation(1);
    auto back = open(save(*doc, 31100));
    // An ordinary document always reads its bound as the last tag when unprotected; with
    // level 2 the stored bound (3) stays.
    EXPECT_EQ(back->get_handbook_region_tag_ub(), c.protection < 2 ? 40u : 3u) << c.protection;
    EXPECT_EQ(back->uses_single_click_navigation(), 0);
  }
}

TEST_F(BodyTest, AutomaticCalculationClearsTheParsedBit) {
  auto doc = new_document();
  doc->Parsed(true);
  auto back = open(save(*doc, 31100));
  EXPECT_FALSE(back->Parsed());
}

}  // namespace

namespace {

// The seeds of the worksheet-file fuzz target: a body in every generation, without regions
// and with the test's regions; written out (first byte 2: read as a document) when
// TS_FUZZ_SEED_DIR names a folder.
TEST_F(BodyTest, FuzzSeedsReadBackInEveryGeneration) {
  const char* folder = std::getenv("TS_FUZZ_SEED_DIR");
  for (const Filled& g : kGenerations) {
    for (bool with_regions : {false, true}) {
      auto doc = new_document();
      fill(*doc);
      if (!with_regions) doc->delete_regions();
      const std::vector<uint8_t> bytes = save(*doc, g.generation);
      auto back = new_document();
      back->set_win_type(1);
      auto file = memory_file(bytes);
      back->read(*file, nullptr);
      EXPECT_EQ(regions_of(*back).size(), with_regions ? 2u : 0u);
      if (folder == nullptr) continue;
      const std::string name = std::string(folder) + "/body_" + (with_regions ? "regions_" : "") +
                               std::to_string(g.generation);
      std::ofstream out(name, std::ios::binary);
      out.put('\x02');
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
  }
}

}  // namespace

namespace {

TEST_F(BodyTest, GeneratedPaletteIsFramedAndAdopted) {
  struct Case {
    int colours, read_back;
  } cases[] = {{3, 23}, {236, 256}, {240, 240}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.colours);
    auto doc = new_document();
    std::vector<std::string> records;
    for (int k = 0; k < c.colours; ++k) records.push_back(std::to_string(k) + " 7 9");
    ASSERT_EQ(doc->palettes().ReadGeneratedPalette(c.colours, records), 1);
    for (uint16_t g : {uint16_t{30600}, uint16_t{31100}}) {
      auto back = open(save(*doc, g));
      EXPECT_EQ(back->palettes().generated_palette_size(), c.read_back) << g;
      EXPECT_NE(back->palettes().flags() & DOC_HAS_GENERATED_PALETTE, 0u) << "adopted";
    }
  }
}

}  // namespace

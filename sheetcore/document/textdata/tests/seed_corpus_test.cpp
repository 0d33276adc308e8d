// The seed corpus of the text region fuzz target: one region in every writer generation.
// With TS_WRITE_TEXT_SEEDS set the files are written again; otherwise the committed files
// must still read back as the region they were made from.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "archive_helpers.h"
#include "sheetcore/class_catalogue.h"
#include "sheetcore/document.h"
#include "sheetcore/text_region.h"
#include "sheetcore/text_state.h"

namespace {

const std::string kCorpus = TS_TEXT_SEED_CORPUS;

std::unique_ptr<TextRegion> seed_region(docDocument& doc) {
  auto r = std::make_unique<TextRegion>();
  r->Attach(&doc);
  r->insert_text("Seed\rA paragraph with runs, a link and an inner text.\r");
  const int bold[9] = {0, 12, 0, 1, -1, -1, -1, -1, -1};
  r->set_chrprop(5, 14, bold);
  r->set_link(30, 34, 1);
  ParPropData p;
  p.set_left(40);
  p.set_style(doc.text_state().GetNormalStyle());
  r->set_parprop(6, 7, p);
  auto* inner = new TextRegion;
  inner->insert_text("inner");
  r->insert_equation(45, inner);
  return r;
}

TEST(TextSeedCorpus, EveryGenerationReadsBack) {
  docDocument doc(false);
  auto region = seed_region(doc);
  const bool write = std::getenv("TS_WRITE_TEXT_SEEDS") != nullptr;
  for (const uint16_t generation : kWriterGenerations) {
    const std::string path = kCorpus + "/region_" + std::to_string(generation);
    if (write) {
      const Bytes b = write_object(*region, generation, &doc);
      std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()),
                                                  static_cast<std::streamsize>(b.size()));
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in.good()) << path;
    const Bytes stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto back = read_object<TextRegion>(stored, &doc);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->text(), region->text());
    ASSERT_NE(back->embedded().find_at(45), nullptr);
    auto* inner = dynamic_cast<TextRegion*>(back->embedded().find_at(45)->object.region());
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->text(), "inner");
  }
}

}  // namespace

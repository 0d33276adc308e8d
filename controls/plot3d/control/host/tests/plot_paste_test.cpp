// The Paste Special choice over a plot: the entries the clipboard's data gives, the choice OK
// carries out, and when Paste is offered at all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plot3d/plot_paste.h"

namespace plot3d {
namespace {

std::vector<std::string> formats_of(const PlotPasteSpecial& model) {
  std::vector<std::string> out;
  for (const PasteSpecialEntry& e : model.entries()) out.push_back(e.format);
  return out;
}

TEST(PlotPasteSpecial, EntriesFollowTheOfferedFormats) {
  const std::vector<uint8_t> some = {1, 2, 3};
  struct Case {
    const char* what;
    AnnotationData data;
    std::vector<std::string> formats;
    bool paste_enabled;
  } cases[] = {
      {"nothing", {}, {}, false},
      {"plain text only", {{"text/plain", some}}, {}, false},
      {"a region with its bitmap: the region first, as a drop takes it",
       {{"Text Region", some}, {"CF_BITMAP", some}, {"CF_DIB", some}},
       {"Text Region", "CF_DIB", "CF_BITMAP"},
       true},
      {"a region without a picture is listed, but Paste stays off", {{"Regions", some}}, {"Regions"}, false},
      {"all three pictures, metafile first",
       {{"CF_BITMAP", some}, {"CF_METAFILEPICT", some}, {"CF_DIB", some}},
       {"CF_METAFILEPICT", "CF_DIB", "CF_BITMAP"},
       true},
      {"a DIB alone", {{"CF_DIB", some}}, {"CF_DIB"}, true},
  };
  for (const Case& c : cases) {
    const PlotPasteSpecial model(c.data);
    EXPECT_EQ(formats_of(model), c.formats) << c.what;
    EXPECT_EQ(model.selected(), c.formats.empty() ? -1 : 0) << c.what;
    EXPECT_EQ(plot_paste_enabled(c.data), c.paste_enabled) << c.what;
  }
}

TEST(PlotPasteSpecial, ChoiceIsTheSelectedEntrysKindAndFormat) {
  const std::vector<uint8_t> some = {1};
  PlotPasteSpecial model({{"Equation Region", some}, {"CF_METAFILEPICT", some}, {"CF_BITMAP", some}});
  PasteSpecialChoice c = model.choice();
  EXPECT_EQ(c.kind, kPasteNormal);
  EXPECT_EQ(c.format, "Equation Region");
  EXPECT_FALSE(model.result_text().empty());

  model.select(2);
  c = model.choice();
  EXPECT_EQ(c.kind, kPastePicture);
  EXPECT_EQ(c.format, "CF_BITMAP");

  // Without data that can be linked, asking for a link changes nothing.
  EXPECT_FALSE(model.link_allowed());
  model.set_link(true);
  EXPECT_FALSE(model.link());
  EXPECT_EQ(model.choice().kind, kPastePicture);

  // Out of range: nothing chosen, nothing carried out.
  model.select(3);
  EXPECT_EQ(model.selected(), -1);
  EXPECT_EQ(model.choice().kind, kPasteNone);
  EXPECT_TRUE(model.result_text().empty());
}

TEST(PlotPasteSpecial, LinkableDataOffersPasteLink) {
  const std::vector<uint8_t> some = {1};
  PlotPasteSpecial model({{"Link Source", some}, {"CF_DIB", some}});
  ASSERT_TRUE(model.link_allowed());
  const std::string plain = model.result_text();
  model.set_link(true);
  EXPECT_EQ(model.choice().kind, kPasteLink);
  EXPECT_EQ(model.choice().format, "CF_DIB");
  EXPECT_NE(model.result_text(), plain);
  model.set_link(false);
  EXPECT_EQ(model.choice().kind, kPastePicture);
}

}  // namespace
}  // namespace plot3d

// Paste and Paste Special on the 3-D plot control: the clipboard read through its window, the
// commands offered only for a picture, the data landing where the menu was asked for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "container_site.h"
#include "plot3d/annotations.h"
#include "plot3d/plot_paste.h"
#include "plot3d_control.h"
#include "plot_commands.h"
#include "plot_menu_driver.h"

namespace plot3d {
namespace {

// A w x h 24-bit bitmap of grey.
std::vector<uint8_t> grey_bitmap(int32_t w, int32_t h) {
  const size_t row = (static_cast<size_t>(w) * 3 + 3) / 4 * 4;
  std::vector<uint8_t> block(40 + row * static_cast<size_t>(h), 0x80);
  auto put = [&block](size_t at, int32_t v) {
    for (int k = 0; k < 4; ++k) block[at + static_cast<size_t>(k)] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * k));
  };
  std::fill(block.begin(), block.begin() + 40, 0);
  put(0, 40);
  put(4, w);
  put(8, h);
  block[12] = 1;
  block[14] = 24;
  return block;
}

// A metafile picture block of 2 x 1 cm.
std::vector<uint8_t> metafile_picture() {
  std::vector<uint8_t> block = {8, 0, 0, 0, 0xD0, 0x07, 0, 0, 0xE8, 0x03, 0, 0};
  block.insert(block.end(), {1, 0, 9, 0, 0, 3});
  return block;
}

// A container site whose window holds a clipboard and answers Paste Special with a set choice.
class ClipboardSite final : public ContainerSite<IPlot3DClipboard> {
 public:
  HRESULT GetClipboardData(AnnotationData* data) override {
    ++reads;
    *data = clipboard;
    return clipboard.empty() ? S_FALSE : S_OK;
  }
  HRESULT ChoosePasteSpecial(const AnnotationData* data, PasteSpecialChoice* choice) override {
    offered = PlotPasteSpecial(*data).entries().size();
    if (answer.kind == kPasteNone) return S_FALSE;
    *choice = answer;
    return S_OK;
  }
  AnnotationData clipboard;
  PasteSpecialChoice answer;
  size_t offered = 0;
  int reads = 0;
};

class PlotPaste : public ::testing::Test {
 protected:
  void SetUp() override {
    control = ts::ComPtr<Plot3DControl>(new Plot3DControl);
    const LWSize size{300, 200};
    ASSERT_EQ(control->SetExtent(&size), S_OK);
    ASSERT_EQ(control->SetContainerSite(&site), S_OK);
    ASSERT_EQ(control->DoVerb(LWVERB_INPLACEACTIVATE), S_OK);
  }
  void TearDown() override { control->SetContainerSite(nullptr); }

  // The merged menu item of a command; null when the menu lacks it.
  const LWMenuItem* item(uint32_t command) { return plot_menu_item(*control, menu, command); }
  void run(uint32_t command) { run_plot_command(*control, command); }
  std::vector<AnnotationRect> rects() const {
    std::vector<AnnotationRect> out;
    for (const Annotation& a : control->plot().annotations.items()) out.push_back(a.rect);
    return out;
  }

  ClipboardSite site;
  ts::ComPtr<Plot3DControl> control;
  LWMenu menu;
};

TEST_F(PlotPaste, OfferedOnlyForAPicture) {
  struct Case {
    const char* what;
    AnnotationData clipboard;
    bool enabled;
  } cases[] = {
      {"empty clipboard", {}, false},
      {"plain text only", {{"text/plain", {'a', 'b'}}}, false},
      {"a bitmap", {{kBitmapFormatName, grey_bitmap(4, 4)}}, true},
      {"a DIB", {{kDibFormatName, grey_bitmap(4, 4)}}, true},
      {"a metafile picture", {{kMetafileFormatName, metafile_picture()}}, true},
  };
  for (const Case& c : cases) {
    site.clipboard = c.clipboard;
    for (uint32_t command : {kCommandPaste, kCommandPasteSpecial}) {
      const LWMenuItem* i = item(command);
      ASSERT_NE(i, nullptr) << c.what;
      EXPECT_EQ(i->enabled, c.enabled) << c.what << " " << command;
    }
  }
}

TEST_F(PlotPaste, PasteLandsAtTheLastRightPressAndKeepsARegionsData) {
  site.clipboard = {{"Text Region", {0xD0, 0xCF, 7}}, {kBitmapFormatName, grey_bitmap(30, 10)}};
  // Before any right press the paste lands at the corner.
  run(kCommandPaste);
  control->OnWindowMessage(LWM_RBUTTONDOWN, 0x2, 50, 60);
  run(kCommandPaste);
  // A menu asked for from the keyboard keeps the point.
  control->OnWindowMessage(LWM_CONTEXTMENU, 0, -1, -1);
  run(kCommandPaste);
  EXPECT_EQ(rects(), (std::vector<AnnotationRect>{{0, 0, 30, 10}, {50, 60, 80, 70}, {50, 60, 80, 70}}));
  const Annotation& a = control->plot().annotations.items()[1];
  EXPECT_EQ(annotation_format_name(a.format), "Text Region");
  EXPECT_EQ(a.native, site.clipboard.at("Text Region"));
  EXPECT_EQ(control->IsDirty(), S_OK);
}

TEST_F(PlotPaste, PasteSpecialCarriesOutTheChosenForm) {
  const std::vector<uint8_t> region = {0xD0, 0xCF, 9};
  struct Case {
    const char* what;
    PasteSpecialChoice answer;
    size_t annotations;
    uint16_t format;  // of the one made
    bool metafile;
  } cases[] = {
      {"cancelled", {kPasteNone, ""}, 0, 0, false},
      {"the regions as dropped", {kPasteNormal, "Equation Region"}, 1, 0, false},
      {"a link: the data as dropped", {kPasteLink, "CF_BITMAP"}, 1, 0, false},
      {"the bitmap alone, without the region", {kPastePicture, "CF_BITMAP"}, 1, kBitmapFormat, false},
      {"the DIB: the bitmap step", {kPastePicture, "CF_DIB"}, 1, kBitmapFormat, false},
      {"the metafile alone", {kPastePicture, "CF_METAFILEPICT"}, 1, kMetafileFormat, true},
      {"a format the plot does not paste", {kPastePicture, "Equation Region"}, 0, 0, false},
  };
  for (const Case& c : cases) {
    control->plot().annotations.items().clear();
    site.clipboard = {{"Equation Region", region},
                      {kBitmapFormatName, grey_bitmap(8, 8)},
                      {kDibFormatName, grey_bitmap(8, 8)},
                      {kMetafileFormatName, metafile_picture()}};
    site.answer = c.answer;
    control->OnWindowMessage(LWM_RBUTTONDOWN, 0x2, 20, 30);
    run(kCommandPasteSpecial);
    EXPECT_EQ(site.offered, 4u) << c.what;  // the regions, metafile, DIB and bitmap
    const auto& items = control->plot().annotations.items();
    ASSERT_EQ(items.size(), c.annotations) << c.what;
    if (items.empty()) continue;
    EXPECT_EQ(items[0].rect.left, 20) << c.what;
    EXPECT_EQ(items[0].rect.top, 30) << c.what;
    EXPECT_EQ(items[0].picture.metafile, c.metafile) << c.what;
    if (c.format != 0) {
      EXPECT_EQ(items[0].format, c.format) << c.what;
      EXPECT_TRUE(items[0].native.empty()) << c.what;
    } else {
      EXPECT_EQ(items[0].native, region) << c.what;
    }
  }
}

TEST_F(PlotPaste, WithoutTheWindowsClipboardNothingIsPasted) {
  control->SetContainerSite(nullptr);
  const LWMenuItem* i = item(kCommandPaste);
  ASSERT_NE(i, nullptr);
  EXPECT_FALSE(i->enabled);
  run(kCommandPaste);
  run(kCommandPasteSpecial);
  EXPECT_TRUE(control->plot().annotations.empty());
}

}  // namespace
}  // namespace plot3d

// Old equations that only hold a picture become picture regions as the body is read.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

#include "bitmaps/dibitmap.h"
#include "bitmaps/metafile.h"
#include "legacy_fixture.h"
#include "legacytext/legacy_region_conversion.h"
#include "sheetcore/picture_regions.h"
#include "sheetmath/component_item.h"
#include "sheetmath/component_ports.h"
#include "sheetmath/doc_item.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/hosted_item.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace {

// An equation whose body line names its top node: "IMPORT height width border" (with a 3 x 2
// bitmap), "BARE height width border" (an imported picture without data), "WMF" (a metafile of
// 40 x 24 pixels), "OBJECT bytes picture" (an embedded object of that many bytes, 0 to 255
// repeated, with a 6 x 5 picture when picture is 1), "GRAPH type name..." (an old graph of the
// plot type over a sequence of the names), "SKETCH name" (an old sketch of the name), or a name.
docRegion* make_picture_equation(docDocument&) {
  auto* eq = RegionObj<eqRegion>::create();
  const shpBox box;
  eq->Init(&box);
  return eq;
}

int read_picture_equation(docRegion& region, TSRY_FILE* file) {
  char line[256];
  if (readrec(file, line) != 0) return 0;
  auto& eq = static_cast<eqRegion&>(region);
  const shpBox at = eq.getBox();
  tree* top = nullptr;
  int h = 0, w = 0, border = 0;
  if (std::sscanf(line, "IMPORT %d %d %d", &h, &w, &border) == 3 || std::sscanf(line, "BARE %d %d %d", &h, &w, &border) == 3) {
    top = buytextnode(nw::IMPORT_BITMAP, (std::to_string(h) + " " + std::to_string(w) + " 0 " + std::to_string(border)).c_str());
    if (line[0] == 'I') {
      auto picture = std::make_unique<LegacyNodePicture>();
      picture->bitmap = std::make_unique<ts_dibitmap>();
      picture->bitmap->create24(3, 2);
      attach_legacy_picture(top, std::move(picture));
    }
  } else if (int count = 0, with_picture = 0; std::sscanf(line, "OBJECT %d %d", &count, &with_picture) == 2) {
    top = buynode(nw::GUI);
    auto data = std::make_unique<LegacyNodePicture>();
    for (int i = 0; i < count; ++i) data->object.push_back(static_cast<uint8_t>(i));
    if (with_picture != 0) {
      data->bitmap = std::make_unique<ts_dibitmap>();
      data->bitmap->create24(6, 5);
    }
    attach_legacy_picture(top, std::move(data));
  } else if (int type = 0, used = 0; std::sscanf(line, "GRAPH %d%n", &type, &used) == 1) {
    std::istringstream names(line + used);
    tree* inputs = nullptr;
    for (std::string name; names >> name;) {
      tree* leaf = buyname(name.c_str());
      if (inputs == nullptr) {
        inputs = leaf;
        continue;
      }
      tree* sequence = buynode(nw::SEQUENCE);
      sequence->hangLeft(inputs);
      sequence->hangRight(leaf);
      inputs = sequence;
    }
    top = buynode(nw::VEXO);
    top->hangRight(inputs);
    auto data = std::make_unique<LegacyNodePicture>();
    data->plot_data = std::make_unique<VexoPlotData>(type, 2);
    attach_legacy_picture(top, std::move(data));
  } else if (std::strncmp(line, "SKETCH ", 7) == 0) {
    top = buynode(nw::SKETCH);
    top->hangLeft(buyname(line + 7));
  } else if (std::strcmp(line, "WMF") == 0) {
    top = buytextnode(nw::METAFILE, "");
    auto picture = std::make_unique<LegacyNodePicture>();
    picture->metafile = ts_metafile::from_wmf_bits(std::vector<uint8_t>(40, 0), 8);
    picture->metafile->set_width(40);
    picture->metafile->set_height(24);
    attach_legacy_picture(top, std::move(picture));
  } else {
    top = buytextnode(nw::NAME, line);
  }
  eq.set_expression(top);
  // Laid out: 16 high with the baseline 12 below the top.
  eq.setBox(shpBox(at.left(), at.alignPtY() - 12, at.left() + 40, at.alignPtY() + 4, at.left(), at.alignPtY()));
  return 1;
}

int write_picture_equation(docRegion&, TSRY_FILE*) { return 0; }

class LegacyConversion : public LegacyTest {
 protected:
  void SetUp() override {
    LegacyTest::SetUp();
    set_legacy_equation_form({&make_picture_equation, &read_picture_equation, &write_picture_equation});
  }
};

TEST_F(LegacyConversion, PictureEquationsBecomePictureRegionsInTheirPlace) {
  const LegacyReadResult r = read(
      ".TSRY 30402 1 90\n"
      ".EQN 4 2 7 0 1 1\nIMPORT 20 30 1\n"
      ".ATT\n.STATUS kept\n.ATT_END\n"
      ".EQN 3 0 8 0 0 0\nWMF\n"
      ".EQN 3 0 9 0 0 0\nBARE 20 30 0\n"
      ".EQN 3 0 10 0 0 0\nx\n");
  ASSERT_EQ(r.code, 0) << r.stopped_at;
  const auto all = regions();
  ASSERT_EQ(all.size(), 4u);

  auto* bitmap = dynamic_cast<BitmapRegion*>(all[0]);
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->get_region_tag(), 7u);
  // From the equation's top-left corner (16, 32 - 12) over 30 x 20, the baseline at the top.
  EXPECT_EQ(bitmap->getBox(), shpBox(16, 20, 46, 40, 16, 20));
  EXPECT_EQ(bitmap->getSelectState(), 2);
  EXPECT_NE(bitmap->GetFlag(RF_HIGHLIGHT), 0);
  EXPECT_NE(bitmap->border_shown(), 0);
  ASSERT_NE(bitmap->GetDIB(), nullptr);
  EXPECT_EQ(bitmap->GetDIB()->Width(), 3u);
  ASSERT_NE(bitmap->RegionAttribute(0), nullptr) << "the attribute block goes to the picture";
  EXPECT_EQ(bitmap->RegionAttribute(0)->status_text().value_or(""), "kept");

  // The next offsets count from the picture's baseline.
  auto* metafile = dynamic_cast<MetafileRegion*>(all[1]);
  ASSERT_NE(metafile, nullptr);
  EXPECT_EQ(metafile->get_region_tag(), 8u);
  EXPECT_EQ(metafile->getBox().left(), 16);
  EXPECT_EQ(metafile->getBox().top(), 20 + 24 - 12);

  // A picture node without data stays an equation; so does any other equation.
  ASSERT_NE(all[2]->castToEq(), nullptr);
  EXPECT_EQ(all[2]->get_region_tag(), 9u);
  ASSERT_NE(all[3]->castToEq(), nullptr);
  EXPECT_EQ(all[3]->castToEq()->expression()->NTYPE(), nw::NAME);
}

TEST_F(LegacyConversion, EmbeddedObjectEquationsBecomeObjectRegionsInTheirPlace) {
  const LegacyReadResult r = read(
      ".TSRY 30402 1 90\n"
      ".EQN 2 1 3 0 0 0\nx\n"
      ".EQN 4 2 7 0 1 1\nOBJECT 300 1\n"
      ".ATT\n.STATUS object\n.ATT_END\n"
      ".EQN 5 0 8 0 0 0\nOBJECT 0 1\n"
      ".EQN 3 0 9 0 0 0\nOBJECT 0 0\n"
      ".EQN 3 0 10 0 0 0\ny\n");
  ASSERT_EQ(r.code, 0) << r.stopped_at;
  const auto all = regions();
  ASSERT_EQ(all.size(), 5u);
  ASSERT_NE(all[0]->castToEq(), nullptr);

  // The object's bytes as they were, at the equation's top-left corner (x 8 + 16, baseline
  // 16 + 32 with the top 12 above it), with the equation's tag, selection and highlight.
  auto* object = dynamic_cast<COleDocItem*>(all[1]);
  ASSERT_NE(object, nullptr);
  std::vector<uint8_t> bytes(300);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i);
  EXPECT_EQ(object->object_bytes(), bytes);
  EXPECT_EQ(object->getBox().UL(), shpPoint(24, 36));
  EXPECT_EQ(object->get_region_tag(), 7u);
  EXPECT_EQ(object->getSelectState(), 2);
  EXPECT_NE(object->GetFlag(RF_HIGHLIGHT), 0);
  ASSERT_NE(object->RegionAttribute(0), nullptr) << "the attribute block goes to the object";
  EXPECT_EQ(object->RegionAttribute(0)->status_text().value_or(""), "object");

  // Without object bytes the picture it showed takes the equation's box; the offsets of the
  // next region count from the object region's baseline (its top, 36), so the equation stood
  // at baseline 36 + 40.
  auto* picture = dynamic_cast<BitmapRegion*>(all[2]);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->get_region_tag(), 8u);
  ASSERT_NE(picture->GetDIB(), nullptr);
  EXPECT_EQ(picture->GetDIB()->Width(), 6u);
  EXPECT_EQ(picture->getBox(), shpBox(24, 76 - 12, 64, 76 + 4, 24, 76));
  EXPECT_EQ(picture->getSelectState(), 0);
  EXPECT_EQ(picture->GetFlag(RF_HIGHLIGHT), 0);

  // Neither bytes nor picture: the equation stays, its node no longer holding the old data.
  eqRegion* kept = all[3]->castToEq();
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->get_region_tag(), 9u);
  ASSERT_EQ(kept->expression()->NTYPE(), nw::GUI);
  EXPECT_EQ(GetEqItem(kept->expression()), nullptr);
  EXPECT_EQ(take_legacy_picture(kept->expression()), nullptr);
  EXPECT_EQ(all[4]->get_region_tag(), 10u);
}

TEST_F(LegacyConversion, OldGraphsBecomeComponentsHostingTheGraphControl) {
  const LegacyReadResult r = read(
      ".TSRY 30402 1 90\n"
      ".EQN 2 1 3 0 0 0\nx\n"
      ".EQN 4 2 7 0 1 1\nGRAPH 24 a b c\n"
      ".ATT\n.STATUS graph\n.ATT_END\n"
      ".EQN 5 0 8 0 0 0\nGRAPH 2 t\n"
      ".EQN 3 0 9 0 0 0\ny\n");
  ASSERT_EQ(r.code, 0) << r.stopped_at;
  const auto all = regions();
  ASSERT_EQ(all.size(), 4u);
  struct Expected {
    size_t at;
    unsigned tag;
    const char* control;
    int32_t plot_type;
  } expected[] = {{1, 7, "Loomwork.LWVexo3D.OCX", 24}, {2, 8, "Loomwork.LWVexo2D.OCX", 2}};
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.tag);
    eqRegion* eq = all[e.at]->castToEq();
    ASSERT_NE(eq, nullptr);
    EXPECT_EQ(eq->get_region_tag(), e.tag);
    tree* top = eq->expression();
    ASSERT_EQ(top->kind(), nk::LOOMWORK);
    auto* item = dynamic_cast<CLWEqItem*>(GetEqItem(component_gui_node(top)));
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->component_item(), nullptr);
    EXPECT_EQ(item->component_item()->class_name(), e.control);
    EXPECT_EQ(item->component_item()->properties_by_id().at(3), e.plot_type);
    EXPECT_EQ(component_port(top, 0, component_side::INPUTS)->text_or_empty(), std::string(e.at == 1 ? "a" : "t"));
  }
  // The first graph kept its tag, selection, highlight and attributes; its other inputs are in
  // the control's ports, or wait for them where the build has no graph control.
  EXPECT_EQ(all[1]->getSelectState(), 2);
  EXPECT_NE(all[1]->GetFlag(RF_HIGHLIGHT), 0);
  ASSERT_NE(all[1]->RegionAttribute(0), nullptr);
  EXPECT_EQ(all[1]->RegionAttribute(0)->status_text().value_or(""), "graph");
  tree* first = all[1]->castToEq()->expression();
  for (const auto& [port, operand] : {std::pair{1, "b"}, std::pair{2, "c"}}) {
    const tree* in = component_port(first, port, component_side::INPUTS);
    EXPECT_TRUE(component_port_kept(first, port, component_side::INPUTS) ||
                (in != nullptr && std::string(in->text_or_empty()) == operand))
        << port;
  }
  EXPECT_NE(all[3]->castToEq(), nullptr);
  EXPECT_EQ(all[3]->get_region_tag(), 9u);
}

TEST_F(LegacyConversion, OldSketchesBecomePictureControlsWithTheirOperandAsInput) {
  const LegacyReadResult r = read(
      ".TSRY 30402 1 90\n"
      ".EQN 2 1 3 0 1 1\nSKETCH F\n"
      ".EQN 4 0 4 0 0 0\ny\n");
  ASSERT_EQ(r.code, 0) << r.stopped_at;
  const auto all = regions();
  ASSERT_EQ(all.size(), 2u);
  eqRegion* eq = all[0]->castToEq();
  ASSERT_NE(eq, nullptr);
  EXPECT_EQ(eq->get_region_tag(), 3u);
  EXPECT_EQ(eq->getSelectState(), 2);
  tree* top = eq->expression();
  ASSERT_EQ(top->kind(), nk::LOOMWORK);
  auto* item = dynamic_cast<CLWEqItem*>(GetEqItem(component_gui_node(top)));
  ASSERT_NE(item, nullptr);
  ASSERT_NE(item->component_item(), nullptr);
  EXPECT_EQ(item->component_item()->class_name(), eqRegion::kPictureControl);
  EXPECT_EQ(component_port(top, 0, component_side::INPUTS)->text_or_empty(), std::string("F"));
  EXPECT_EQ(all[1]->castToEq()->expression()->NTYPE(), nw::NAME);
}

TEST_F(LegacyConversion, ObjectDataOnAGuiNodeAnswersAsAnIdleItem) {
  tree* gui = buynode(nw::GUI);
  auto data = std::make_unique<LegacyNodePicture>();
  data->object = {1, 2, 3};
  const LegacyNodePicture* held = data.get();
  attach_legacy_picture(gui, std::move(data));
  EXPECT_EQ(GetEqItem(gui), held);
  EXPECT_FALSE(GetEqItem(gui)->has_focus());
  // Another item hung on the node is not taken for old data.
  HostedItem other;
  std::unique_ptr<LegacyNodePicture> taken = take_legacy_picture(gui);
  ASSERT_EQ(taken.get(), held);
  SetEqItem(gui, &other);
  EXPECT_EQ(take_legacy_picture(gui), nullptr);
  EXPECT_EQ(GetEqItem(gui), &other);
  SetEqItem(gui, nullptr);
  selltree(gui);
}

TEST_F(LegacyConversion, PictureHeadersAreScannedWhole) {
  int h = 0, w = 0, b = 0;
  EXPECT_TRUE(scan_picture_header("20 30 99 1", h, w, b));
  EXPECT_EQ(h, 20);
  EXPECT_EQ(w, 30);
  EXPECT_EQ(b, 1);
  EXPECT_FALSE(scan_picture_header("20 30 99", h, w, b));
  EXPECT_FALSE(scan_picture_header(nullptr, h, w, b));
}

}  // namespace

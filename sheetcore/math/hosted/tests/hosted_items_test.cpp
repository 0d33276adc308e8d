// Items hosted in equations and embedded-object regions.
#include <memory>

#include "bitmaps/dibitmap.h"
#include "component_host.h"
#include "cursor_fixture.h"
#include "sheetcore/archive.h"
#include "sheetcore/archive_file.h"
#include "sheetcore/class_catalogue.h"
#include "sheetmath/component_item.h"
#include "sheetcore/document.h"
#include "sheetcore/region_obj.h"
#include "sheetmath/doc_item.h"
#include "sheetmath/embedded_object_conversion.h"
#include "sheetmath/eq_item.h"

namespace {

class HostedItems : public CursorTest {
 protected:
  ComponentHost components;
  // A region whose top node is a component with a GUI node hosting a new item.
  CLWEqItem* hosted_component() {
    make("(LOOMWORK _ (BIND GUIPLACE x))");
    gui = named(top(), "GUIPLACE");
    gui->ConvertToGUINode();
    auto* item = new CLWEqItem(region.get(), gui, nullptr, 1);
    item->add_ref();
    SetEqItem(gui, item);
    return item;
  }
  tree* gui = nullptr;
};

// Writes one object in a generation and reads it back as `T`.
std::unique_ptr<ItsFile> archived_any(const tsObject& object, uint16_t generation) {
  std::unique_ptr<ItsFile> file(ItsFile::NewMemoryFile());
  {
    tsArchive ar(file.get());
    ar.Write_Header(generation);
    ar << &object;
  }
  file->Rewind();
  return file;
}

template <class T>
T* read_back(ItsFile* file, const tsRuntimeClass* expected) {
  tsArchive ar(file);
  if (!ar.Read_Header()) return nullptr;
  return static_cast<T*>(ar.ReadObject(expected));
}

TEST_F(HostedItems, LayoutByAlignment) {
  CLWEqItem item(nullptr, nullptr, nullptr, 1);
  auto* control = new CLWItem("Test.Control", {40, 30}, 1, 1);
  ASSERT_EQ(item.create_component("Test.Control", control), 1);
  EXPECT_EQ(control->back_link, &item);
  struct Case {
    int alignment;
    int32_t top, bottom;
  } cases[] = {{ALIGN_HANG, 0, 30}, {ALIGN_CENTRED, -15, 15}, {ALIGN_STAND, -30, 0},
               {ALIGN_HANG_BELOW, 0, 30}, {ALIGN_STAND_ABOVE, -30, 0}};
  for (const Case& c : cases) {
    item.set_alignment(c.alignment, 1);
    item.pack(nullptr);
    EXPECT_EQ(item.getBox(), shpBox(0, c.top, 40, c.bottom, 0, 0)) << c.alignment;
  }
  // An active windowless control: 5 more on every side, and placement takes them off again.
  control->windowless = true;
  control->client_state = 4;
  item.set_alignment(ALIGN_HANG, 1);
  item.pack(nullptr);
  EXPECT_EQ(item.getBox(), shpBox(-5, -5, 45, 35, 0, 0));
  item.setBox(shpBox(100, 200, 150, 240, 100, 220));
  EXPECT_EQ(item.getBox(), shpBox(105, 205, 145, 235, 100, 220));
  EXPECT_EQ(control->placed(), shpRect(105, 205, 145, 235));
  // A negative alignment keeps the kind and still sets the offer.
  item.set_alignment(-1, 0);
  EXPECT_EQ(item.alignment(), ALIGN_HANG);
  EXPECT_EQ(item.offers_alignment(), 0);
}

TEST_F(HostedItems, HitTestCodes) {
  CLWEqItem item(nullptr, nullptr, nullptr, 0);
  item.create_component("Test.Control", new CLWItem("Test.Control", {40, 30}, 1, 1));
  item.setBox(shpBox(10, 10, 50, 40, 10, 25));
  shpRect grown(9, 9, 51, 41);
  struct Case {
    shpPoint p;
    int code;
  } cases[] = {
      {{0, 0}, 0},      {{52, 25}, 0},     // outside the box grown by 1
      {{30, 25}, 1},                      // the body
      {{20, 9}, 18},    {{9, 33}, 18},     // on the border, between handles
      {{20, 10}, 18},                     // inside the box but within 2 of the grown edge
  };
  for (const Case& c : cases) EXPECT_EQ(item.hit_test(c.p), c.code) << c.p.x << "," << c.p.y;
  // Each handle answers its own code, the first in the test order winning.
  const int handles[] = {1, 2, 16, 8, 4, 32, 64, 128};
  const int codes[] = {15, 11, 10, 12, 17, 16, 14, 13};
  for (int i = 0; i < 8; ++i) {
    const shpRect h = grown.GetSizeHandle(handles[i], 5);
    if (h.width() == 0) continue;
    const shpPoint mid{(h.left() + h.right()) / 2, (h.top() + h.bottom()) / 2};
    EXPECT_EQ(item.hit_test(mid), codes[i]) << "handle " << handles[i];
  }
}

TEST_F(HostedItems, AlignmentCommandsAndQueries) {
  CLWEqItem* item = hosted_component();
  EXPECT_EQ(item->context_command(134), 0);  // no control yet: every command is ignored
  ASSERT_EQ(item->create_component("Test.Control"), 1);
  EXPECT_EQ(item->component_item()->size(), shpPoint(64, 48));
  EXPECT_EQ(item->context_command(134), 1);
  EXPECT_EQ(item->alignment(), ALIGN_STAND);
  EXPECT_EQ(item->offers_alignment(), 1);
  EXPECT_EQ(item->context_command(999), 0);
  int w = -1, h = -1;
  EXPECT_EQ(item->natural_size(w, h), 1);
  EXPECT_EQ(shpPoint(w, h), shpPoint(64, 48));
  // Double click opens the control; closing records an edit at the GUI node.
  node_dblclick(gui, {0, 0});
  EXPECT_TRUE(item->component_item()->is_open());
  region->set_status(0);
  item->close();
  EXPECT_FALSE(item->component_item()->is_open());
  EXPECT_NE(region->get_status() & eqRegion::CHANGED, 0u);
  // Focus and capture of the region go through its GUI node's control.
  EXPECT_FALSE(region->has_keyboard_focus());
  region->SetItemFocus(true);
  region->SetItemCapture(true);
  EXPECT_TRUE(region->has_keyboard_focus());
  EXPECT_TRUE(region->has_mouse_capture());
  item->component_item()->has_client = false;
  EXPECT_FALSE(region->has_keyboard_focus());
  // Activation.
  item->component_item()->has_client = true;
  EXPECT_TRUE(item->may_activate());
  item->component_item()->always_active = true;
  EXPECT_FALSE(item->may_activate());
  // A size change request grows the control by the change.
  tsOnRequestPositionChange(gui, {0, 0}, {6, -8}, {0, 0});
  EXPECT_EQ(item->component_item()->size(), shpPoint(70, 40));
  tsSetItemRects(gui, {1, 2}, {3, 4}, {1, 3});
  EXPECT_EQ(gui->box, shpBox(1, 2, 3, 4, 1, 3));
  release_node_item(gui);
  EXPECT_EQ(GetEqItem(gui), nullptr);
  EXPECT_FALSE(region->has_keyboard_focus());
}

TEST_F(HostedItems, ChangedControlSizeReachesTheItemAndTheDocument) {
  CLWEqItem* item = hosted_component();
  ASSERT_EQ(item->create_component("Test.Control"), 1);
  item->component_item()->set_size({80, 50});
  item->on_item_changed();
  EXPECT_EQ(item->getBox().getExtent(), shpPoint(80, 50));
  // A size change request starts from the item's box.
  tsOnRequestPositionChange(gui, {0, 0}, {-30, 10}, {0, 0});
  EXPECT_EQ(item->component_item()->size(), shpPoint(50, 60));
  EXPECT_EQ(item->getBox().getExtent(), shpPoint(80, 50));  // until the control reports the change
  item->on_item_changed();
  EXPECT_EQ(item->getBox().getExtent(), shpPoint(50, 60));
  // Stretching the region by the document resizes the control through its item.
  const shpBox b = region->getBox();
  region->resize(shpBox(b.left(), b.top(), b.right() + 10, b.bottom() + 5, b.left(), b.alignPtY()));
  EXPECT_EQ(item->component_item()->size(), shpPoint(60, 65));
  EXPECT_EQ(item->getBox().getExtent(), shpPoint(60, 65));
  release_node_item(gui);
}

TEST_F(HostedItems, ControlsThatCannotBeMadeOrRefuseProperties) {
  CLWEqItem* item = hosted_component();
  components.maker = [](FrameworkDocument*, const char*, shpPoint) -> CLWItem* { return nullptr; };
  EXPECT_EQ(item->create_component("Missing.Control"), 0);
  EXPECT_EQ(item->component_item(), nullptr);
  EXPECT_EQ(item->set_property("ShowIndexLabels", "false"), 0);
  components.maker = nullptr;
  ASSERT_EQ(item->create_component("Test.Control"), 1);
  item->component_item()->refuses_properties = true;
  EXPECT_EQ(item->set_property("ShowIndexLabels", "false"), 0);
  item->component_item()->refuses_properties = false;
  EXPECT_EQ(item->set_property("ShowIndexLabels", "false"), 1);
  EXPECT_EQ(item->component_item()->properties().at("ShowIndexLabels"), "false");
  release_node_item(gui);
}

TEST_F(HostedItems, StreamCarriesTheAlignmentFromTheSecondGeneration) {
  struct Case {
    uint16_t generation;
    int alignment_back;
  } cases[] = {{30600, ALIGN_HANG}, {30800, ALIGN_STAND_ABOVE}, {30905, ALIGN_STAND_ABOVE},
               {31005, ALIGN_STAND_ABOVE}, {31100, ALIGN_STAND_ABOVE}};
  for (const Case& c : cases) {
    CLWEqItem item;
    item.create_component("Test.Control", new CLWItem("Test.Control", {33, 21}, 2, 3));
    item.set_alignment(ALIGN_STAND_ABOVE, 1);
    auto file = archived_any(item, c.generation);
    std::unique_ptr<CLWEqItem> back(read_back<CLWEqItem>(file.get(), &CLWEqItem::tsclassCLWEqItem));
    ASSERT_NE(back, nullptr) << c.generation;
    EXPECT_EQ(back->alignment(), c.alignment_back) << c.generation;
    ASSERT_NE(back->component_item(), nullptr);
    EXPECT_EQ(back->component_item()->back_link, back.get());
    EXPECT_EQ(back->component_item()->class_name(), "Test.Control");
    EXPECT_EQ(back->component_item()->size(), shpPoint(33, 21));
    EXPECT_EQ(back->component_item()->inputs(), 2);
    EXPECT_EQ(back->component_item()->outputs(), 3);
    EXPECT_EQ(back->getExtent(), shpPoint(33, 21));
  }
  // The oldest generation writes no alignment: four bytes fewer than the next.
  CLWEqItem item;
  EXPECT_EQ(archived_any(item, 30600)->Length() + 4, archived_any(item, 30800)->Length());
}

TEST_F(HostedItems, DamagedItemStreamsAreRefused) {
  CLWEqItem item;
  item.create_component("Test.Control", new CLWItem("Test.Control", {33, 21}, 2, 3));
  item.set_alignment(ALIGN_CENTRED, 1);
  auto file = archived_any(item, 31005);
  std::vector<uint8_t> bytes(file->Length());
  file->Read(bytes.data(), static_cast<uint32_t>(bytes.size()), "");
  // The alignment is the last word; a kind above 4 is refused, and so is a cut stream.
  for (auto change : {std::function<void(std::vector<uint8_t>&)>([](auto& b) { b[b.size() - 4] = 9; }),
                      std::function<void(std::vector<uint8_t>&)>([](auto& b) { b.resize(b.size() - 2); })}) {
    std::vector<uint8_t> damaged = bytes;
    change(damaged);
    std::unique_ptr<ItsFile> f(ItsFile::NewMemoryFile());
    f->Write(damaged.data(), static_cast<uint32_t>(damaged.size()), "");
    f->Rewind();
    EXPECT_THROW(delete read_back<CLWEqItem>(f.get(), &CLWEqItem::tsclassCLWEqItem), tsSerialException);
  }
}

struct Released {
  void operator()(docRegion* r) const {
    if (r != nullptr) r->Release();
  }
};

TEST_F(HostedItems, EmbeddedObjectBytesComeBackUnchanged) {
  std::vector<uint8_t> bytes(5000);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 3);
  for (uint16_t generation : kWriterGenerations) {
    for (const std::vector<uint8_t>& held : {bytes, std::vector<uint8_t>{}}) {
      std::unique_ptr<COleDocItem, Released> item(new_ole_doc_item());
      item->set_object_bytes(held);
      item->setBox(shpBox(10, 20, 110, 70, 10, 45));
      auto file = archived_any(*item, generation);
      std::unique_ptr<docRegion, Released> back(read_back<docRegion>(file.get(), &docRegion::tsclassdocRegion));
      ASSERT_NE(back, nullptr) << generation;
      auto* ole = dynamic_cast<COleDocItem*>(back.get());
      ASSERT_NE(ole, nullptr) << generation;
      EXPECT_EQ(ole->object_bytes(), held) << generation;
      EXPECT_EQ(ole->getBox(), item->getBox()) << generation;
    }
  }
  std::unique_ptr<COleDocItem, Released> item(new_ole_doc_item());
  EXPECT_FALSE(item->LoadFromLockBytes(0, bytes.data()));
  EXPECT_TRUE(item->LoadFromLockBytes(3, bytes.data()));
  EXPECT_EQ(item->object_bytes(), std::vector<uint8_t>(bytes.begin(), bytes.begin() + 3));
}

TEST_F(HostedItems, EmbeddedObjectWithoutPictureShowsAFrame) {
  std::unique_ptr<COleDocItem, Released> item(new_ole_doc_item());
  item->setBox(shpBox(0, 0, 30, 20, 0, 10));
  RecordingContext rec;
  item->show(&rec);
  const auto lines = rec.of("dspPolyline");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].args, (std::vector<int32_t>{0, 0, 30, 0, 30, 20, 0, 20, 0, 0}));
  // With a picture: the picture, and no frame.
  auto picture = std::make_unique<ts_dibitmap>();
  ASSERT_TRUE(picture->create24(30, 20));
  item->set_picture(std::move(picture));
  RecordingContext with_picture;
  item->show(&with_picture);
  EXPECT_EQ(with_picture.of("draw_dibitmap").size(), 1u);
  EXPECT_TRUE(with_picture.of("dspPolyline").empty());
}

}  // namespace

namespace {

class EmbeddedObjectConversion : public ::testing::Test {
 protected:
  docRegion* old_equation() {
    auto* eq = RegionObj<eqRegion>::create();
    eq->setBox(shpBox(40, 60, 140, 90, 40, 75));
    doc.insert_region(eq, 1, false, false);
    return eq;
  }
  docDocument doc{false, nullptr};
};

TEST_F(EmbeddedObjectConversion, ObjectBytesBecomeAnObjectRegionInTheEquationsPlace) {
  docRegion* before = RegionObj<docRegion>::create();
  before->setBox(shpBox(0, 0, 20, 20, 0, 10));
  doc.insert_region(before, 1, false, false);
  docRegion* old = old_equation();
  const uint8_t bytes[] = {1, 2, 3, 4, 5};
  docRegion* made = convert_embedded_object_equation(doc, old, bytes, sizeof bytes, nullptr);
  auto* ole = dynamic_cast<COleDocItem*>(made);
  ASSERT_NE(ole, nullptr);
  EXPECT_EQ(ole->object_bytes(), std::vector<uint8_t>(bytes, bytes + 5));
  EXPECT_EQ(ole->getBox().UL(), shpPoint(40, 60));
  EXPECT_EQ(ole->getBox().getExtent(), shpPoint(100, 100));
  EXPECT_EQ(docDocument::next_region(before), made);
  EXPECT_EQ(docDocument::next_region(made), nullptr);
}

TEST_F(EmbeddedObjectConversion, AnObjectThatCannotLoadLeavesItsPicture) {
  docRegion* old = old_equation();
  auto picture = std::make_unique<ts_dibitmap>();
  ASSERT_TRUE(picture->create24(8, 6));
  docRegion* made = convert_embedded_object_equation(doc, old, nullptr, 0, std::move(picture));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->region_type(), RK_BITMAP);
  EXPECT_EQ(made->getBox(), shpBox(40, 60, 140, 90, 40, 75));
  EXPECT_EQ(doc.first_region(), made);
  // Neither an object nor a picture: the equation stays.
  docRegion* kept = old_equation();
  EXPECT_EQ(convert_embedded_object_equation(doc, kept, nullptr, 0, nullptr), nullptr);
  EXPECT_EQ(kept->castToEq(), kept);
}

}  // namespace

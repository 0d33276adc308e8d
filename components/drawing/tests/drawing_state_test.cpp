// The drawing component's saved state (whole, cut short, damaged), its port commands, the unit
// kinds of the drawing program and the saving of a copy of the drawing.
#include <gtest/gtest.h>

#include "drawing/drawing_state.h"
#include "drawing/drawing_texts.h"
#include "drawing/unit_kinds.h"
#include "drawing_fixture.h"
#include "platform/stream.h"

namespace drawing_test {
namespace {

using namespace drawing;

std::vector<uint8_t> saved(ILWObject* object) {
  void* found = nullptr;
  EXPECT_EQ(object->QueryInterface(IPersistStream::iid, &found), S_OK);
  ts::ComPtr<IPersistStream> persist;
  persist.Attach(static_cast<IPersistStream*>(found));
  IStream* stream = nullptr;
  EXPECT_EQ(ts::create_memory_stream(&stream), S_OK);
  EXPECT_EQ(persist->Save(stream, 1), S_OK);
  std::vector<uint8_t> bytes = ts::stream_bytes(stream);
  stream->Release();
  return bytes;
}

HRESULT loaded(ILWObject* object, const std::vector<uint8_t>& bytes) {
  void* found = nullptr;
  EXPECT_EQ(object->QueryInterface(IPersistStream::iid, &found), S_OK);
  ts::ComPtr<IPersistStream> persist;
  persist.Attach(static_cast<IPersistStream*>(found));
  IStream* stream = nullptr;
  EXPECT_EQ(ts::create_memory_stream(bytes, &stream), S_OK);
  const HRESULT hr = persist->Load(stream);
  stream->Release();
  return hr;
}

TEST(DrawingState, WrittenAndReadBack) {
  DrawingState state;
  state.zoom_to_fit = true;
  state.reserved = "";
  state.outputs = 2;
  state.inputs = 1;
  state.input_names = {"width"};
  state.output_names = {std::string(300, 'a'), "angle"};  // a long name takes the 16-bit length
  const std::vector<uint8_t> bytes = write_drawing_state(state);
  ASSERT_EQ(bytes.size(), 4u + 1 + 4 + 4 + (2 + 1 + 5) + (2 + 3 + 300 + 1 + 5));
  EXPECT_EQ(bytes[0], 1);
  const LoadedDrawingState back = read_drawing_state(bytes);
  ASSERT_TRUE(back.complete);
  EXPECT_EQ(back.zoom_to_fit, true);
  EXPECT_EQ(back.outputs, 2);
  EXPECT_EQ(back.inputs, 1);
  EXPECT_EQ(back.input_names, state.input_names);
  EXPECT_EQ(back.output_names, state.output_names);
}

TEST(DrawingState, CutShortKeepsWhatWasRead) {
  DrawingState state;
  state.outputs = 1;
  state.inputs = 2;
  state.input_names = {"a", "b"};
  state.output_names = {"c"};
  const std::vector<uint8_t> bytes = write_drawing_state(state);
  // Every cut: fields before the cut are there, the zoom option never.
  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    const LoadedDrawingState back = read_drawing_state(std::span(bytes.data(), cut));
    EXPECT_FALSE(back.complete) << cut;
    EXPECT_FALSE(back.zoom_to_fit) << cut;
    EXPECT_EQ(back.inputs.has_value(), cut >= 13) << cut;
    EXPECT_FALSE(back.output_names) << cut;
  }
  // Counts beyond reason and lists longer than the bytes are damage, not allocations.
  std::vector<uint8_t> huge = bytes;
  huge[5] = 0xFF, huge[6] = 0xFF, huge[7] = 0xFF, huge[8] = 0x7F;
  EXPECT_FALSE(read_drawing_state(huge).outputs);
  std::vector<uint8_t> long_list = bytes;
  long_list[13] = 0xFE, long_list[14] = 0xFF;
  const LoadedDrawingState back = read_drawing_state(long_list);
  EXPECT_EQ(back.inputs, 2);
  EXPECT_FALSE(back.input_names);
}

TEST_F(DrawingComponent, SavedStateComesBackByteEqual) {
  ctrl->SetPortCounts(2, 1);
  ctrl->SetRelationships({"width", "height"}, {"area"});
  ctrl->set_zoom_to_fit(true);
  const std::vector<uint8_t> first = saved(object.Get());
  void* made = nullptr;
  ASSERT_EQ(create_drawing_ctrl(nullptr, ILWObject::iid, &made), S_OK);
  ts::ComPtr<ILWObject> other;
  other.Attach(static_cast<ILWObject*>(made));
  ASSERT_EQ(loaded(other.Get(), first), S_OK);
  EXPECT_EQ(saved(other.Get()), first);
  void* face = nullptr;
  ASSERT_EQ(other->QueryInterface(ILWImag::iid, &face), S_OK);
  auto* back = static_cast<CLWImagCtrl*>(static_cast<ILWImag*>(face));
  EXPECT_EQ(back->input_count(), 2);
  EXPECT_EQ(back->output_count(), 1);
  EXPECT_EQ(back->input_names(), (std::vector<std::string>{"width", "height"}));
  EXPECT_TRUE(back->zoom_to_fit());
  back->Release();
}

TEST_F(DrawingComponent, LoadingACutStateKeepsTheCountsAndTheZoomOption) {
  // The state property of a component with 3 inputs and 2 outputs whose name lists are cut off.
  DrawingState state;
  state.zoom_to_fit = true;
  state.outputs = 2;
  state.inputs = 3;
  state.input_names = {"a", "b", "c"};
  state.output_names = {"d", "e"};
  std::vector<uint8_t> bytes = write_drawing_state(state);
  bytes.resize(17);  // inside the input names
  std::string hex;
  for (uint8_t b : bytes) hex += "0123456789ABCDEF"[b >> 4], hex += "0123456789ABCDEF"[b & 15];
  CPropExchange px(true, 1u << 16);
  CPropExchange out(false, 1u << 16);
  out.PX_String("LWImagState", hex);
  ASSERT_TRUE(CPropExchange::Load(out.Save(), px));
  ctrl->set_zoom_to_fit(false);
  ctrl->DoPropExchange(px);
  EXPECT_EQ(ctrl->input_count(), 3);
  EXPECT_EQ(ctrl->output_count(), 2);
  EXPECT_FALSE(ctrl->zoom_to_fit());
}

TEST_F(DrawingComponent, PortCommands) {
  ctrl->RunCommand(kDrawingPorts.add_input);
  ctrl->RunCommand(kDrawingPorts.add_output);
  EXPECT_EQ(ctrl->input_count(), 1);
  EXPECT_EQ(ctrl->output_count(), 1);
  EXPECT_EQ(ctrl->input_names(), std::vector<std::string>{""});
  EXPECT_EQ(ctrl->style(), 0);
  ctrl->RunCommand(kDrawingPorts.remove_input);
  EXPECT_EQ(ctrl->style(), 8);  // the only input removed
  EXPECT_FALSE(ctrl->CommandEnabled(kDrawingPorts.remove_input));
  EXPECT_TRUE(ctrl->CommandEnabled(kDrawingPorts.remove_output));
  // In the worksheet the number of ports has no bound.
  for (int i = 0; i < 6; ++i) ctrl->RunCommand(kDrawingPorts.add_input);
  EXPECT_EQ(ctrl->input_count(), 6);
}

TEST_F(DrawingComponent, DataFlowApplicationAllowsFourPorts) {
  site.host_class = CLSID_LinkweaverContainer;
  for (int i = 0; i < 6; ++i) ctrl->RunCommand(kDrawingPorts.add_output);
  EXPECT_EQ(ctrl->output_count(), MAX_DATAFLOW_PORTS);
  EXPECT_FALSE(ctrl->CommandEnabled(kDrawingPorts.add_output));
  EXPECT_TRUE(ctrl->CommandEnabled(kDrawingPorts.add_input));
}

TEST(DrawingUnitKinds, RowsAndMatches) {
  EXPECT_EQ(unit_kind_row(1), (UnitRow{0, 1, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(unit_kind_row(17), (UnitRow{-1, -2, 4, 2, 0, 0, 0, 0, 0}));
  EXPECT_EQ(unit_kind_row(50), (UnitRow{1, 2, -3, 0, 0, 0, 0, -1, 0}));
  EXPECT_EQ(unit_kind_row(2), UnitRow{});
  EXPECT_FALSE(unit_kind_row(59));
  EXPECT_FALSE(unit_kind_row(-1));
  for (int32_t type : {3, 7}) EXPECT_EQ(dimension_unit_kind(type), 2);
  for (int32_t type : {0, 1, 2, 4, 8}) EXPECT_EQ(dimension_unit_kind(type), 1);
  const std::array<double, 9> length{0, 1, 0, 0, 0, 0, 0, 0, 0};
  const std::array<double, 9> small{0, 0.5, 0, 0, 0, 0, 0, 0, 0};  // integer parts 0: dimensionless
  EXPECT_TRUE(units_match(length, 1));
  EXPECT_TRUE(units_match(length, 36));
  EXPECT_FALSE(units_match(length, 2));
  EXPECT_FALSE(units_match(length, 99));
  EXPECT_TRUE(units_match({}, 99));
  EXPECT_TRUE(units_match(small, 2));
}

TEST(DrawingSave, FilterAndPathByEdition) {
  EXPECT_EQ(save_filter(1), "SmartSketch Files (*.igr)|*.igr|");
  EXPECT_NE(save_filter(0).find("Autocad Files (*.dxf)|*.dxf||"), std::string::npos);
  struct Case {
    const char* chosen;
    int filter;
    int32_t edition;
    const char* path;  // null: refused
  };
  const Case cases[] = {
      {"/tmp/a", 3, 0, "/tmp/a.dgn"},  {"/tmp/a", 1, 0, "/tmp/a.igr"},     {"/tmp/a", 9, 0, "/tmp/a.igr"},
      {"/tmp/a.dwg", 1, 0, "/tmp/a.dwg"}, {"/tmp/a.dwg", 1, 1, nullptr}, {"/tmp/a.IGR", 1, 1, "/tmp/a.IGR"},
  };
  for (const Case& c : cases) {
    std::string refused;
    const std::optional<std::string> path = save_path(c.chosen, c.filter, c.edition, refused);
    if (c.path == nullptr) {
      EXPECT_FALSE(path) << c.chosen;
      EXPECT_EQ(refused, TEXT_LE_FORMAT);
    } else {
      EXPECT_EQ(path, c.path) << c.chosen;
    }
  }
}

TEST_F(DrawingComponent, SaveDrawingAsThroughTheDialog) {
  use_fake_drawing();
  ctrl->set_save_dialog([](const std::string&) { return SaveChoice{"/tmp/plan", 4}; });
  ASSERT_EQ(query<ILWBuddyObject>()->SetBuddyObject(&buddy_object), S_OK);
  ctrl->RunCommand(CMD_SAVE_DRAWING_AS);
  EXPECT_EQ(drawing.log, "SaveAs(/tmp/plan.dwg);");
  EXPECT_EQ(messages, "");
}

}  // namespace
}  // namespace drawing_test

// Old equations that carry data besides their text: pictures and metafiles inside the body,
// the one-line descriptor and the format block of 2-D graphs, the data records of 3-D plots.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "bitmaps/bitmap_text.h"
#include "bitmaps/dibitmap.h"
#include "bitmaps/metafile.h"
#include "draw/units.h"
#include "graphs/d2_graph_format.h"
#include "graphs/old_3d_plot_rebuild.h"
#include "graphs/plot3d_format_line.h"
#include "graphs/plot_data_records.h"
#include "graphs/plot_nodes.h"
#include "legacy_fixture.h"
#include "legacytext/legacy_region_conversion.h"
#include "sheetcore/picture_regions.h"
#include "sheetcore/serial_faults.h"
#include "sheetmath/component_item.h"
#include "sheetmath/component_ports.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/hosted_item.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"

namespace {

// The worksheet's own equations (not the fixture's one-line stand-in).
class LegacyEquationData : public LegacyTest {
 protected:
  void SetUp() override {
    LegacyTest::SetUp();
    reset_legacy_equation_form();
  }
  // The lines a bitmap of w x h pixels is written as.
  static std::string bitmap_lines(int w, int h) {
    ts_dibitmap bitmap;
    bitmap.create24(w, h);
    RecordFilePtr f = begun_memory_record_file();
    EXPECT_EQ(write_ts_bitmap_bits(bitmap, f.get()), 1);
    f->close();
    return file_text(*f);
  }
  static std::string metafile_lines(const ts_metafile& m) {
    RecordFilePtr f = begun_memory_record_file();
    EXPECT_EQ(write_metafile_bits(f.get(), m), 1);
    f->close();
    return file_text(*f);
  }
  // One equation's body read into a new equation of the document, without the conversions
  // of a whole worksheet; the file stays for what follows the body.
  eqRegion* read_one(RecordFilePtr& f, const std::string& body) {
    f = body_file(body);
    docRegion* region = create_typed_region(*doc, "EQN", f.get());
    EXPECT_NE(region, nullptr);
    doc->insert_region(region, 0, false, false);
    EXPECT_EQ(read_region_body(*doc, *region, f.get()), 1);
    return region->castToEq();
  }
};

TEST_F(LegacyEquationData, PictureInsideAnEquationBecomesAPictureRegion) {
  const LegacyReadResult r = read(".TSRY 304020000 1 90\n.EQN 4 2 7 0 0 0\n{20 30 0 1}{61}\x1B\n" +
                                  bitmap_lines(3, 2) + "\x11\n.EQN 3 0 8 0 0 0\n{0:x}NAME:1\x11\n");
  ASSERT_EQ(r.code, 0) << r.stopped_at;
  const auto all = regions();
  ASSERT_EQ(all.size(), 2u);
  auto* bitmap = dynamic_cast<BitmapRegion*>(all[0]);
  ASSERT_NE(bitmap, nullptr);
  ASSERT_NE(bitmap->GetDIB(), nullptr);
  EXPECT_EQ(bitmap->GetDIB()->Width(), 3u);
  EXPECT_EQ(bitmap->getBox().width(), 30);
  EXPECT_NE(bitmap->border_shown(), 0);
  // The equation after the picture's data is read whole.
  eqRegion* eq = all[1]->castToEq();
  ASSERT_NE(eq, nullptr);
  ASSERT_NE(eq->expression(), nullptr);
  EXPECT_EQ(eq->expression()->kind(), nk::DEFINE);
}

// The bytes of a BMP file of 2 x 2 pixels at 24 bits.
std::string bmp_file_bytes() {
  std::string b;
  auto put = [&b](uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  b += "BM";
  put(14 + 40 + 16, 4);
  put(0, 4);
  put(14 + 40, 4);
  for (uint32_t v : {40u, 2u, 2u}) put(v, 4);
  put(1, 2);
  put(24, 2);
  for (uint32_t v : {0u, 16u, 2835u, 2835u, 0u, 0u}) put(v, 4);
  // Pixel bytes that look like line ends and end marks to a reader of text.
  for (int row = 0; row < 2; ++row) b += std::string("\n\x11\n\x11\n\x11\0\0", 8);
  return b;
}

// The oldest pictures keep the bytes of their file right after the kind code.
TEST_F(LegacyEquationData, RawBitmapInsideAnEquationBecomesAPictureRegion) {
  const LegacyReadResult r = read(".TSRY 304020000 1 90\n.EQN 4 2 7 0 0 0\n{20 30 0 0}{59}\x1B" + bmp_file_bytes() +
                                  "\n\x11\n.EQN 3 0 8 0 0 0\n{0:x}NAME:1\x11\n");
  ASSERT_EQ(r.code, 0) << r.stopped_at;
  const auto all = regions();
  ASSERT_EQ(all.size(), 2u);
  auto* bitmap = dynamic_cast<BitmapRegion*>(all[0]);
  ASSERT_NE(bitmap, nullptr);
  ASSERT_NE(bitmap->GetDIB(), nullptr);
  EXPECT_EQ(bitmap->GetDIB()->Width(), 2u);
  ASSERT_NE(all[1]->castToEq(), nullptr);
  EXPECT_EQ(all[1]->castToEq()->expression()->kind(), nk::DEFINE);
}

TEST_F(LegacyEquationData, MetafileInsideAnEquationBecomesAMetafileRegion) {
  const std::unique_ptr<ts_metafile> m = ts_metafile::from_wmf_bits(std::vector<uint8_t>(40, 0), MM_TEXT);
  ASSERT_NE(m, nullptr);
  const LegacyReadResult r = read(".TSRY 304020000 1 90\n.EQN 4 2 7 0 0 0\n{24 40 40 0 1 24 40}{66}\x1B\n" +
                                  metafile_lines(*m) + "\x11\n");
  ASSERT_EQ(r.code, 0) << r.stopped_at;
  const auto all = regions();
  ASSERT_EQ(all.size(), 1u);
  auto* metafile = dynamic_cast<MetafileRegion*>(all[0]);
  ASSERT_NE(metafile, nullptr);
  EXPECT_EQ(metafile->ImageExtent().x, 40);
  EXPECT_EQ(metafile->ImageExtent().y, 24);
}

// Data that cannot be read: in a body of an older program the equation shows the error on its
// picture node, and the next region is still read (the data lines are not taken past the
// equation's end). This program writes no such picture: in a body of its version it is damage,
// refused with the region's line, as is a picture whose header no region can take.
TEST_F(LegacyEquationData, UnreadablePictureDataStopsAtTheEquationsEnd) {
  for (const std::string& picture : {std::string("{20 30 0 1}{61}\x1B\n!!!!\n"), std::string("{20 30 0 1}{61}\x1B\n"),
                                     "{0 30 0 1}{61}\x1B\n" + bitmap_lines(3, 2),
                                     "{20 2147483600 0 1}{61}\x1B\n" + bitmap_lines(3, 2)}) {
    SCOPED_TRACE(picture);
    doc = std::make_unique<docDocument>(false, &framework);
    const LegacyReadResult r = read(".TSRY 304020000 1 90\n.EQN 3 0 1 0 0 0\n{0:x}NAME:1\x11\n.EQN 4 2 7 0 0 0\n" +
                                    picture + "\x11\n.EQN 3 0 8 0 0 0\n{0:y}NAME:1\x11\n");
    EXPECT_TRUE(r.damaged);
    EXPECT_EQ(r.damage, LEGACY_PICTURE_UNREADABLE);
    EXPECT_EQ(r.stopped_at, "line 4: .EQN 4 2 7 0 0 0");
  }
  for (const char* data : {"!!!!\n", "", "{{{{\n"}) {
    SCOPED_TRACE(data);
    doc = std::make_unique<docDocument>(false, &framework);
    const LegacyReadResult r = read(std::string(".TSRY 303000000 1 90\n.EQN 4 2 7 0 0 0\n{20 30 0 1}{61}\x1B\n") +
                                    data + "\x11\n.EQN 3 0 8 0 0 0\n{0:x}NAME:1\x11\n");
    ASSERT_EQ(r.code, 0) << r.stopped_at;
    const auto all = regions();
    ASSERT_EQ(all.size(), 2u);
    ASSERT_NE(all[0]->castToEq(), nullptr);
    EXPECT_TRUE(all[0]->castToEq()->erron());
    ASSERT_NE(all[1]->castToEq(), nullptr);
    EXPECT_EQ(all[1]->castToEq()->expression()->kind(), nk::DEFINE);
  }
}

TEST_F(LegacyEquationData, GraphFormats) {
  RecordFilePtr f;
  // The oldest files: a one-line descriptor before the graph's at sign.
  eqRegion* eq = read_one(f, "{0:y}NAME{64,2,7,30,Oxe}@{0:x}NAME\x11\n");
  ASSERT_NE(eq, nullptr);
  tree* plot = find_kind(eq->get_eqn(), nk::PLOT);
  ASSERT_NE(plot, nullptr);
  ASSERT_NE(plot_node_format(plot), nullptr);
  // A graph whose format block is missing takes the document's X-Y default.
  eq = read_one(f, "{0:y}NAME@{0:x}NAME\x11\n");
  plot = find_kind(eq->get_eqn(), nk::PLOT);
  ASSERT_NE(plot, nullptr);
  EXPECT_NE(plot_node_format(plot), nullptr);
}

// An old 3-D plot: its format line announces the data records after the body; written back,
// the line's count and the records travel again.
TEST_F(LegacyEquationData, SurfacePlotDataRecordsFollowTheBody) {
  Plot3DFormat format;
  ASSERT_TRUE(parse_plot3d_format(default_3d_plot_format_of(4), format));
  format.record_count = 2;
  char line[kPlot3DLineSize];
  write_plot3d_format(format, line, sizeof line);
  RecordFilePtr f;
  eqRegion* eq = read_one(f, std::string("{0:M}NAME{") + line + "}{57}\x1B\x11\n2 5 9 11 0 1 1.5 7\n3 2 1 0.25\n");
  ASSERT_NE(eq, nullptr);
  tree* surface = eq->expression();
  ASSERT_NE(surface, nullptr);
  ASSERT_EQ(surface->kind(), nk::SURFACE);
  threeDgraphData* data = surface_node_data(surface);
  ASSERT_NE(data, nullptr);
  ASSERT_EQ(data->count(), 2);
  ASSERT_EQ(data->records[0]->type, GRIDDER_DATA);
  EXPECT_EQ(static_cast<gridderData*>(data->records[0].get())->rows, 9);
  EXPECT_EQ(static_cast<gridderData*>(data->records[0].get())->columns, 11);
  ASSERT_EQ(data->records[1]->type, BAR_DATA);
  EXPECT_DOUBLE_EQ(static_cast<barData*>(data->records[1].get())->spacing, 0.25);

  RecordFilePtr out = begun_memory_record_file();
  ASSERT_EQ(write_region_body(*doc, *eq, out.get()), 1);
  out->close();
  const std::string written = file_text(*out);
  EXPECT_NE(written.find("\x11\n2 5 9 11 0 1 1.5 7\n3 2 1 0.25\n"), std::string::npos) << written;
  eqRegion* again = read_one(f, written);
  ASSERT_NE(again, nullptr);
  ASSERT_NE(surface_node_data(again->expression()), nullptr);
  EXPECT_EQ(surface_node_data(again->expression())->count(), 2);
}

// Read as part of a worksheet, the old 3-D plot becomes the plot control's equation and the
// body goes on after its records, also when its line announces more records than follow.
TEST_F(LegacyEquationData, SurfacePlotInAWorksheetIsConverted) {
  Plot3DFormat format;
  ASSERT_TRUE(parse_plot3d_format(default_3d_plot_format_of(4), format));
  for (int announced : {0, 1, 3}) {
    SCOPED_TRACE(announced);
    format.record_count = announced;
    char line[kPlot3DLineSize];
    write_plot3d_format(format, line, sizeof line);
    doc = std::make_unique<docDocument>(false, &framework);
    const LegacyReadResult r = read(std::string(".TSRY 304020000 1 90\n.EQN 4 2 7 0 0 0\n{0:M}NAME{") + line +
                                    "}{57}\x1B\x11\n" + (announced > 0 ? "3 2 1 0.25\n" : "") +
                                    ".EQN 3 0 8 0 0 0\n{0:x}NAME:1\x11\n");
    ASSERT_EQ(r.code, 0) << r.stopped_at;
    const auto all = regions();
    ASSERT_EQ(all.size(), 2u);
    ASSERT_NE(all[0]->castToEq(), nullptr);
    EXPECT_EQ(find_kind(all[0]->castToEq()->get_eqn(), nk::SURFACE), nullptr);
    ASSERT_NE(all[1]->castToEq(), nullptr);
    EXPECT_EQ(all[1]->castToEq()->expression()->kind(), nk::DEFINE);
  }
}

// The converted plot's equation hosts the plot control in its GUI node, with the old plot's
// title applied, and keeps it through a save and a read.
TEST_F(LegacyEquationData, ConvertedSurfacePlotHostsThePlotControl) {
  Plot3DFormat format;
  ASSERT_TRUE(parse_plot3d_format(default_3d_plot_format_of(4), format));
  format.record_count = 0;
  char line[kPlot3DLineSize];
  write_plot3d_format(format, line, sizeof line);
  const LegacyReadResult r =
      read(std::string(".TSRY 304020000 1 90\n.EQN 4 2 7 0 0 0\n{0:M}NAME{") + line + "}{57}\x1B\x11\n");
  ASSERT_EQ(r.code, 0) << r.stopped_at;
  const auto all = regions();
  ASSERT_EQ(all.size(), 1u);
  eqRegion* eq = all[0]->castToEq();
  ASSERT_NE(eq, nullptr);
  tree* gui = component_gui_node(eq->expression());
  ASSERT_NE(gui, nullptr);
  auto* item = dynamic_cast<CLWEqItem*>(GetEqItem(gui));
  ASSERT_NE(item, nullptr) << "the converted plot hosts no item";
  ASSERT_NE(item->component_item(), nullptr);
  EXPECT_TRUE(item->component_item()->hosts_control());
  EXPECT_EQ(item->component_item()->class_name(), std::string(kPlot3DControlProgId));
  // The old plot's operand is the component's input.
  EXPECT_NE(find_kind(eq->get_eqn(), nk::NAME), nullptr);
}

// An old graph saved without its object takes the equation read before it as its operand and
// keeps its plot type for the conversion; one with an object is not read.
TEST_F(LegacyEquationData, OldGraphWithoutItsObject) {
  set_legacy_body_version(304020000);
  RecordFilePtr f;
  eqRegion* eq = read_one(f, "{0:a}NAME,{0:b}NAME{85}\x1B(3 2){No_Vexo_Object}\x11\n");
  ASSERT_NE(eq, nullptr);
  tree* graph = eq->expression();
  ASSERT_NE(graph, nullptr);
  ASSERT_EQ(graph->kind(), nk::VEXO);
  ASSERT_NE(graph->right, nullptr);
  EXPECT_EQ(graph->right->kind(), nk::SEQUENCE);
  const std::unique_ptr<LegacyNodePicture> data = take_legacy_picture(graph);
  ASSERT_NE(data, nullptr);
  ASSERT_NE(data->plot_data, nullptr);
  EXPECT_EQ(data->plot_data->plot_type, 3);
  ASSERT_EQ(data->plot_data->series_count, 2);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(data->plot_data->index[i].series, &data->plot_data->series[i]);
  EXPECT_EQ(data->plot_data->item_node(), nullptr);

  // A series count no plot type draws gives a record without series.
  for (const char* numbers : {"(1 99999)", "(1 -3)", "(1)"}) {
    eq = read_one(f, std::string("{0:a}NAME{85}\x1B") + numbers + "{No_Vexo_Object}\x11\n");
    ASSERT_NE(eq, nullptr) << numbers;
    tree* read = find_kind(eq->get_eqn(), nk::VEXO);
    ASSERT_NE(read, nullptr) << numbers;
    const std::unique_ptr<LegacyNodePicture> record = take_legacy_picture(read);
    ASSERT_NE(record, nullptr) << numbers;
    ASSERT_NE(record->plot_data, nullptr) << numbers;
    EXPECT_EQ(record->plot_data->plot_type, 1) << numbers;
    EXPECT_EQ(record->plot_data->series_count, 0) << numbers;
  }

  // One saved with an object that is missing: this program writes no old graph, so in a body
  // of its version that is damage.
  set_legacy_body_version(304020000);
  f = body_file("{0:a}NAME{85}\x1B(3 2){Graph1}\x11\n");
  docRegion* own = create_typed_region(*doc, "EQN", f.get());
  ASSERT_NE(own, nullptr);
  doc->insert_region(own, 0, false, false);
  EXPECT_EQ(read_region_body(*doc, *own, f.get()), kUnreadablePicture);
}

// An embedded object inside an old equation: its bytes, then the picture it showed. An object
// of this platform's description is kept with its picture; another shows as its picture.
TEST_F(LegacyEquationData, EmbeddedObjectKeepsItsBytesAndPicture) {
  RecordFilePtr encoded = begun_memory_record_file();
  const uint8_t bytes[] = {0, 1, 2, 3, 4, 5};
  BitsEncoder encoder;
  encoder.reset();
  ASSERT_EQ(encoder.write(encoded.get(), bytes, sizeof bytes), 1);
  ASSERT_EQ(encoder.flush(encoded.get()), 1);
  encoded->close();
  const std::string data = file_text(*encoded) + "{5 6 0 1}\n" + bitmap_lines(6, 5) + "\x11\n";
  RecordFilePtr f;
  eqRegion* eq = read_one(f, "{Microsoft_Windows 0 6}{60}\x1B\n" + data);
  ASSERT_NE(eq, nullptr);
  ASSERT_NE(eq->expression(), nullptr);
  ASSERT_EQ(eq->expression()->kind(), nk::GUI);
  std::unique_ptr<LegacyNodePicture> kept = take_legacy_picture(eq->expression());
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->object, std::vector<uint8_t>(bytes, bytes + sizeof bytes));
  ASSERT_NE(kept->bitmap, nullptr);
  EXPECT_EQ(kept->bitmap->Width(), 6u);

  eq = read_one(f, "{Other_Platform 1 6}{60}\x1B\n" + data);
  ASSERT_NE(eq, nullptr);
  ASSERT_EQ(eq->expression()->kind(), nk::IMPORT_TS_BITMAP);
  EXPECT_STREQ(eq->expression()->text_or_empty(), "5 6 0 1");
  std::unique_ptr<LegacyNodePicture> shown = take_legacy_picture(eq->expression());
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->object.empty());
  ASSERT_NE(shown->bitmap, nullptr);

  // Fewer bytes than the description gives: the equation ends with its error.
  eq = read_one(f, "{Microsoft_Windows 0 600}{60}\x1B\n" + data);
  ASSERT_NE(eq, nullptr);
  EXPECT_TRUE(eq->erron());
}

// A graph of the oldest files: its axis operands held only the limits. Read, the old values
// become the markers; an axis whose limits the format makes automatic gets empty limits and
// shows its markers, the other keeps copies.
TEST_F(LegacyEquationData, OldestGraphAxesAreConverted) {
  // The oldest format block: two axis lines (automatic limits inverted on reading: X typed,
  // Y automatic), sixteen trace lines and the graph line.
  std::string block = "0 0 1 1 4 0 1 x\n0 0 1 0 4 0 1 y\n";
  for (int i = 0; i < 16; ++i) block += "0 1 0 0 trace\n";
  block += "0 0 30 20 0\n";
  const std::string body = "{0}5&{0}1&{0:y}NAME@{0}10&{0}0&{0:x}NAME\x11\n" + block;
  set_legacy_body_version(302000000);
  RecordFilePtr f;
  eqRegion* eq = read_one(f, body);
  ASSERT_NE(eq, nullptr);
  tree* plot = eq->expression();
  ASSERT_NE(plot, nullptr);
  ASSERT_EQ(plot->NTYPE(), nw::PLOT);
  d2_graph_format* format = plot_node_format(plot);
  ASSERT_NE(format, nullptr);
  EXPECT_EQ(format->x_axis.autoscale, 0);
  EXPECT_EQ(format->y_axis.autoscale, 1);
  EXPECT_EQ(format->x_axis.show_markers, 0);
  EXPECT_EQ(format->y_axis.show_markers, 1);
  const PlotLimitNodes limits = plot_limit_nodes(plot);
  ASSERT_NE(limits.node[2], nullptr);
  EXPECT_STREQ(limits.node[2]->text_or_empty(), "10");
  EXPECT_STREQ(limits.node[3]->text_or_empty(), "0");
  ASSERT_NE(limits.node[0], nullptr);
  EXPECT_EQ(limits.node[0]->NTYPE(), nw::NULLO);
  EXPECT_EQ(limits.node[1]->NTYPE(), nw::NULLO);
  // The Y side's markers hold the old limits, in their own order.
  tree* y_markers = plot->left->left->right;
  ASSERT_NE(y_markers, nullptr);
  ASSERT_EQ(y_markers->NTYPE(), nw::BIND);
  EXPECT_STREQ(y_markers->left->text_or_empty(), "1");
  EXPECT_STREQ(y_markers->right->text_or_empty(), "5");

  // A newer file's graph is read as written.
  set_legacy_body_version(304020000);
  RecordFilePtr out = begun_memory_record_file();
  ASSERT_EQ(write_region_body(*doc, *eq, out.get()), 1);
  out->close();
  eqRegion* again = read_one(f, file_text(*out));
  ASSERT_NE(again, nullptr);
  ASSERT_NE(again->expression(), nullptr);
  EXPECT_EQ(again->expression()->NTYPE(), nw::PLOT);
  const PlotLimitNodes kept = plot_limit_nodes(again->expression());
  ASSERT_NE(kept.node[2], nullptr);
  EXPECT_STREQ(kept.node[2]->text_or_empty(), "10");
  ASSERT_NE(again->expression()->left->left->right, nullptr);
  EXPECT_EQ(again->expression()->left->left->right->NTYPE(), nw::BIND);
}

// An old 3-D plot of the old character set counts its height in half lines; in files before
// 303020000 a contour plot's line is of the oldest generation, whatever its shape.
TEST_F(LegacyEquationData, OldSurfacePlotLines) {
  struct Row {
    unsigned version;
    int kind;
    int expected_kind;
    int expected_height;
  };
  const Row rows[] = {
      {304020000, 4, 4, 30}, {304020000, 3, 3, 30}, {303000000, 4, 4, 30}, {303000000, 3, 4, 0}, {20000, 4, 4, 60},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.version << " kind " << row.kind);
    Plot3DFormat format;
    ASSERT_TRUE(parse_plot3d_format(default_3d_plot_format_of(row.kind), format));
    format.record_count = 0;
    char line[kPlot3DLineSize];
    write_plot3d_format(format, line, sizeof line);
    set_legacy_body_version(row.version);
    RecordFilePtr f;
    eqRegion* eq = read_one(f, std::string("{0:M}NAME{") + line + "}{57}\x1B\x11\n");
    ASSERT_NE(eq, nullptr);
    ASSERT_NE(eq->expression(), nullptr);
    ASSERT_EQ(eq->expression()->kind(), nk::SURFACE);
    Plot3DFormat read;
    ASSERT_TRUE(parse_plot3d_format(eq->expression()->text_or_empty(), read)) << eq->expression()->text_or_empty();
    EXPECT_EQ(read.kind, row.expected_kind);
    if (row.expected_height != 0) EXPECT_EQ(read.height, row.expected_height);
    EXPECT_EQ(read.width, row.expected_height != 0 ? 30 : read.width);
  }
}

// An old graph saved with its object: the object's data is read past, and the graph keeps its
// plot type over the equation read before it; the next region is read whole.
TEST_F(LegacyEquationData, OldGraphWithItsObject) {
  RecordFilePtr encoded = begun_memory_record_file();
  const uint8_t bytes[] = {9, 8, 7, 6};
  BitsEncoder encoder;
  encoder.reset();
  ASSERT_EQ(encoder.write(encoded.get(), bytes, sizeof bytes), 1);
  ASSERT_EQ(encoder.flush(encoded.get()), 1);
  encoded->close();
  const std::string data = file_text(*encoded) + "{5 6 0 1}\n" + bitmap_lines(6, 5);
  set_legacy_body_version(304020000);
  RecordFilePtr f;
  eqRegion* eq = read_one(f, "{0:a}NAME,{0:b}NAME{Microsoft_Windows 0 4}{85}\x1B(3 2){Graph1}\n" + data + "\x11\n");
  ASSERT_NE(eq, nullptr);
  EXPECT_FALSE(eq->erron());
  tree* graph = eq->expression();
  ASSERT_NE(graph, nullptr);
  ASSERT_EQ(graph->kind(), nk::VEXO);
  ASSERT_NE(graph->right, nullptr);
  EXPECT_EQ(graph->right->kind(), nk::SEQUENCE);
  const std::unique_ptr<LegacyNodePicture> kept = take_legacy_picture(graph);
  ASSERT_NE(kept, nullptr);
  ASSERT_NE(kept->plot_data, nullptr);
  EXPECT_EQ(kept->plot_data->plot_type, 3);
  EXPECT_EQ(kept->plot_data->series_count, 2);

  // Data shorter than its description: the equation ends with its error, and the region after
  // it is still read.
  doc = std::make_unique<docDocument>(false, &framework);
  const LegacyReadResult r = read(".TSRY 303000000 1 90\n.EQN 4 2 7 0 0 0\n{0:a}NAME{Microsoft_Windows 0 400}{85}\x1B(3 2){Graph1}\n" +
                                  data + "\x11\n.EQN 3 0 8 0 0 0\n{0:x}NAME:1\x11\n");
  ASSERT_EQ(r.code, 0) << r.stopped_at;
  const auto all = regions();
  ASSERT_EQ(all.size(), 2u);
  ASSERT_NE(all[1]->castToEq(), nullptr);
  ASSERT_NE(all[1]->castToEq()->expression(), nullptr);
  EXPECT_EQ(all[1]->castToEq()->expression()->kind(), nk::DEFINE);
}

}  // namespace

// The stored form of the 2-D graph records, read back by the notation reader: the axis
// format's flag byte and colour by generation, the trace body with its default flags, and
// the graph format's fields and trace table.
#include <gtest/gtest.h>

#include <memory>

#include "graph_archive_fixture.h"
#include "graphs/d2_graph_format.h"
#include "sheetcore/class_catalogue.h"

namespace {

// The bytes of one object written in place, with the notation reader placed at its body.
struct Embedded {
  NotationReader reader;
  std::string class_name;
};

Embedded write_embedded(const tsObject& object, uint16_t generation) {
  MemoryWriter w(generation);
  w.ar() << object;
  Embedded e{NotationReader(w.bytes()), ""};
  uint32_t tag = 0;
  e.class_name = e.reader.object(&tag);
  EXPECT_EQ(tag, 1u);
  return e;
}

Bytes take(NotationReader& r, size_t n) {
  Bytes b;
  for (size_t k = 0; k < n; ++k) b.push_back(r.u8());
  return b;
}

TEST(GraphRecordBytes, DefaultAxisFormatByGeneration) {
  for (uint16_t g : kWriterGenerations) {
    SCOPED_TRACE(g);
    Embedded e = write_embedded(axisFormat(), g);
    EXPECT_EQ(e.class_name, "axisFormat");
    EXPECT_EQ(e.reader.u8(), 0x4C);  // numbered, autoscale, automatic grid
    EXPECT_EQ(e.reader.u32(), 1u);   // label shown
    EXPECT_EQ(e.reader.u32(), 1u);   // axis option
    EXPECT_EQ(e.reader.i32(), 0);    // grid count
    EXPECT_EQ(e.reader.string(), "");
    if (g >= 31005) {
      EXPECT_EQ(take(e.reader, 3), (Bytes{0x00, 0xFF, 0x00}));
    }
    EXPECT_TRUE(e.reader.at_end());
  }
}

TEST(GraphRecordBytes, AxisFormatFieldsInTheirPlaces) {
  axisFormat a;
  a.log_scale = 1;
  a.grid_lines = 1;
  a.numbered = 0;
  a.autoscale = 0;
  a.show_markers = 1;
  a.limit_edited = 1;
  a.auto_grid = 0;
  a.grid_count = -3;
  a.show_label = 0;
  a.axis_option = 2;
  a.set_label("Volts");
  a.grid_colour = 0x00302010;
  Embedded e = write_embedded(a, 31100);
  EXPECT_EQ(e.reader.u8(), 0x33);
  EXPECT_EQ(e.reader.u32(), 0u);
  EXPECT_EQ(e.reader.u32(), 2u);
  EXPECT_EQ(e.reader.i32(), -3);
  EXPECT_EQ(e.reader.string(), "Volts");
  EXPECT_EQ(take(e.reader, 3), (Bytes{0x10, 0x20, 0x30}));
}

TEST(GraphRecordBytes, AxisFormatOfSchemaZeroKeepsTheColourItHad) {
  axisFormat written;
  written.grid_colour = 0x000000FF;
  written.grid_count = 9;
  MemoryWriter w(31000);
  w.ar() << static_cast<const tsObject&>(written);
  MemoryReader r(w.bytes());
  axisFormat read;
  read.grid_colour = 0x00FF0000;
  r.ar() >> read;
  EXPECT_EQ(read.grid_count, 9);
  EXPECT_EQ(read.grid_colour, 0x00FF0000u);
}

TEST(GraphRecordBytes, TraceBodies) {
  struct Case {
    const char* what;
    trace2D trace;
    uint16_t generation;
    Bytes body;
  };
  trace2D named;
  named.name = "v";
  trace2D styled;
  styled.symbol = SYMBOL_CIRCLE;
  styled.line_style = LINE_DASH;
  styled.colour = 6;
  styled.type = TRACE_SOLIDBAR;
  styled.line_weight = 4;
  styled.saved_weight = 0;
  const Case cases[] = {
      {"reference", trace2D(), 31100, {0x01, 0x00, 0x1F}},
      {"trace 1", trace2D::numbered(1), 31100, {0x02, 0x01, 0x1F}},
      {"named", named, 31100, {0x01, 0x00, 0x0F, 0x01, 'v'}},
      {"styled", styled, 31100, {0x03, 0x06, 0x10, 0x05, 0x07, 0x04, 0x00}},
      {"solid bar for 30900", styled, 30900, {0x03, 0x06, 0x10, 0x05, 0x03, 0x04, 0x00}},
  };
  for (const Case& c : cases) {
    Embedded e = write_embedded(c.trace, c.generation);
    EXPECT_EQ(e.class_name, "trace2D");
    Bytes body;
    while (!e.reader.at_end()) body.push_back(e.reader.u8());
    EXPECT_EQ(body, c.body) << c.what;
  }
}

TEST(GraphRecordBytes, TraceTypeSevenBecomesThreeUpTo30900) {
  for (uint16_t g : kWriterGenerations) {
    trace2D t;
    t.type = TRACE_SOLIDBAR;
    MemoryWriter w(g);
    w.ar() << static_cast<const tsObject&>(t);
    EXPECT_EQ(t.type, TRACE_SOLIDBAR);
    MemoryReader r(w.bytes());
    trace2D read;
    r.ar() >> read;
    EXPECT_EQ(read.type, g <= 30900 ? TRACE_BAR : TRACE_SOLIDBAR) << g;
    EXPECT_EQ(read.type, trace_type_written(7, g)) << g;
  }
}

TEST(GraphRecordBytes, FreshGraphFormat) {
  for (uint16_t g : {uint16_t{30600}, uint16_t{31100}}) {
    SCOPED_TRACE(g);
    MemoryWriter w(g);
    const d2_graph_format f;
    w.ar() << static_cast<const tsObject*>(&f);
    NotationReader r(w.bytes());
    uint32_t tag = 0;
    EXPECT_EQ(r.object(&tag), "d2_graph_format");
    EXPECT_GE(tag, 2u);
    EXPECT_EQ(r.u32(), 0u);    // record type
    EXPECT_EQ(r.u8(), 0x02);   // legend hidden; arguments shown, X-Y, no equal scales
    EXPECT_EQ(r.u32(), 21u);   // width
    EXPECT_EQ(r.u32(), 15u);   // height
    EXPECT_EQ(r.i32(), 0);     // left indent
    EXPECT_EQ(r.i32(), 3);     // title flags
    EXPECT_EQ(r.i32(), 1);     // axes style
    for (int axis = 0; axis < 2; ++axis) {
      EXPECT_EQ(r.object(), "axisFormat");
      EXPECT_EQ(take(r, 14), (Bytes{0x4C, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
      if (g >= 31005) take(r, 3);
    }
    EXPECT_EQ(r.string(), "");  // title
    EXPECT_EQ(r.object(), "trace2D");
    EXPECT_EQ(take(r, 3), (Bytes{0x01, 0x00, 0x1F}));
    ASSERT_EQ(r.count(), 15u);
    for (uint32_t n = 1; n <= 15; ++n) {
      EXPECT_EQ(r.count(), n);
      EXPECT_EQ(r.object(), "trace2D");
      const trace2D t = trace2D::numbered(static_cast<int>(n));
      EXPECT_EQ(take(r, 3), (Bytes{static_cast<uint8_t>(t.line_style), static_cast<uint8_t>(t.colour), 0x1F}));
    }
    EXPECT_TRUE(r.at_end());
  }
}

TEST(GraphRecordBytes, GraphFormatFlagsAndSizes) {
  d2_graph_format f(250);  // a polar graph's layout stores a width in the kind
  f.hide_arguments = 1;
  f.hide_legend = 0;
  f.equal_scales = 1;
  f.width = 70000;
  f.height = 2;
  f.left_indent = 16;
  f.title_flags = 4;
  f.axes_style = 2;
  f.set_title("Orbit");
  MemoryWriter w(31100);
  w.ar() << static_cast<const tsObject*>(&f);
  NotationReader r(w.bytes());
  r.object();
  r.u32();
  EXPECT_EQ(r.u8(), 0x0D);
  EXPECT_EQ(r.u32(), 70000u);
  EXPECT_EQ(r.u32(), 2u);
  EXPECT_EQ(r.i32(), 16);
  EXPECT_EQ(r.i32(), 4);
  EXPECT_EQ(r.i32(), 2);
  for (int axis = 0; axis < 2; ++axis) {
    r.object();
    take(r, 17);
  }
  EXPECT_EQ(r.string(), "Orbit");
}

TEST(GraphRecordBytes, GraphDisplayObjectsAreTheirClassRecordAlone) {
  for (const char* name : {"xyGraph", "polarGraph", "grfPlotXY", "grfPlotPOLAR", "grfOldAxis",
                           "grfAxisPolar", "grfText", "graphTitle", "axisLabel", "axisRange",
                           "axisData"}) {
    SCOPED_TRACE(name);
    const tsRuntimeClass* cls = _TSX_FindClass(name, _TSX_FirstClass);
    ASSERT_NE(cls, nullptr);
    std::unique_ptr<tsObject> object(cls->CreateObject());
    ASSERT_NE(object, nullptr);
    MemoryWriter w(31100);
    w.ar() << object.get() << object.get();
    NotationReader r(w.bytes());
    EXPECT_EQ(r.object(), name);
    EXPECT_EQ(r.count(), 2u);  // the back reference follows at once: no body
    EXPECT_TRUE(r.at_end());
    MemoryReader back(w.bytes());
    tsObject* read = back.ar().ReadObject(&tsObject::tsclasstsObject);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->tsGetRuntimeClass(), cls);
    delete read;
  }
  for (const char* name : {"grfGraph", "grfGraph2D", "grfPlot2D", "grfAxis", "grfAxis2D"}) {
    const tsRuntimeClass* cls = _TSX_FindClass(name, _TSX_FirstClass);
    ASSERT_NE(cls, nullptr) << name;
    EXPECT_EQ(cls->CreateObject(), nullptr) << name;
  }
}

}  // namespace


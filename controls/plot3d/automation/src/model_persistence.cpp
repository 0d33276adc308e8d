#include "plot3d/model_persistence.h"

#include "plot3d/archive.h"
#include "plot3d/colormap_table.h"

namespace plot3d {

namespace model_stream {

constexpr uint64_t bit(int n) { return uint64_t{1} << n; }
constexpr uint64_t kLayoutStacked = bit(63);
constexpr uint64_t kLayoutSideBySide = bit(62);

bool is_bar_or_patch(const PlotModel& m) {
  return m.view_as() == ViewAs::bar || m.view_as() == ViewAs::patch;
}

// Copies bit `from` of `flags` onto bit `to`.
void copy_bit(uint64_t& flags, int from, int to) {
  flags = (flags & ~bit(to)) | (((flags >> from) & 1u) << to);
}

void set_colormap_name(PlotModel& m, const std::string& name, const ColormapTable* table) {
  if (name == m.ColormapName) return;
  m.ColormapName = name;
  if (table) {
    m.ColormapIndex = static_cast<int16_t>(table->index_of_name(name));
  } else {
    m.ColormapIndex = name == ColormapTable::kGreyName ? 1 : 0;
  }
}

}  // namespace model_stream

uint32_t model_version_for_generation(int generation) {
  if (generation < 30900) return 0x80006;
  if (generation <= 31004) return 0x90000;
  return 0x90001;
}

uint64_t convert_old_flags(uint32_t old) {
  return (old & 0x7Fu) | ((old >> 9) << 7);
}

std::vector<uint8_t> save_model(PlotModel& m, uint32_t version) {
  using namespace model_stream;
  ArchiveWriter a;
  const uint32_t V = version < 0x80006 ? 0x80006 : version > kModelVersion ? kModelVersion : version;
  a.i4(static_cast<int32_t>(V));
  a.i2(m.LineColorMap);
  a.i4(static_cast<int32_t>(m.LineColor));
  a.i2(m.PointColormap);
  a.i4(static_cast<int32_t>(m.PointColor));
  a.i2(m.PolygonColormap);
  a.i4(static_cast<int32_t>(m.PolygonColor));
  a.r4(m.LineWidth);
  a.r4(m.PointSize);
  a.r4(m.PolygonOffsetFactor);
  a.i2(static_cast<int16_t>(m.view_kind));
  a.i2(1);  // the polygon mode, no longer read
  uint64_t flags = m.flags & kFlagsMask;
  if (V >= 0x90000) {
    if (m.BarPlotLayout == 1) flags |= kLayoutStacked;
    if (m.BarPlotLayout == 2) flags |= kLayoutSideBySide;
  }
  a.i4(static_cast<int32_t>(static_cast<uint32_t>(flags)));
  a.i4(static_cast<int32_t>(static_cast<uint32_t>(flags >> 32)));
  a.r4(m.Shininess);
  const Extent e = is_bar_or_patch(m) ? m.get_extent() : m.dataRange;
  for (float v : {e.max.y, e.min.x, e.min.z, e.min.y, e.max.x, e.max.z, e.direction.x, e.direction.y, e.direction.z}) a.r4(v);
  a.i2(m.ColormapIndex);
  a.i2(static_cast<int16_t>(m.spectrum));
  a.i2(static_cast<int16_t>(m.LineStyle));
  a.i2(static_cast<int16_t>(m.DataPointsConnectivity));
  a.i2(m.BarPlotSpacing);
  a.i2(static_cast<int16_t>(m.PointSymbol));
  for (int d = 0; d < 3; ++d) a.i2(static_cast<int16_t>(m.contour_count(d, true)));
  for (int d = 0; d < 3; ++d) a.i2(static_cast<int16_t>(m.contour_count(d, false)));
  a.boolean(m.flag(Flag::ScatterLines));
  a.boolean(m.flag(Flag::ScatterPoints));
  a.i2(m.InterpolatedRows);
  a.i2(m.InterpolatedColumns);
  a.boolean(m.quickPlot != nullptr);
  if (m.quickPlot) {
    const QuickPlotData& q = *m.quickPlot;
    a.r8(q.U0);
    a.r8(q.U1);
    a.r8(q.V0);
    a.r8(q.V1);
    a.i2(q.M);
    a.i2(q.N);
    a.i2(static_cast<int16_t>(q.flag & 0xFFFF));
  }
  if (V >= 0x90001) a.string(m.ColormapName);
  return a.bytes();
}

bool load_model(PlotModel& m, const uint8_t* data, size_t size, const ColormapTable* colormaps) {
  using namespace model_stream;
  ArchiveReader a(data, size);
  try {
    const uint32_t V = static_cast<uint32_t>(a.i4());
    if (V >= 0x70005) {
      m.LineColorMap = a.i2();
      m.LineColor = static_cast<uint32_t>(a.i4());
      m.PointColormap = a.i2();
      m.PointColor = static_cast<uint32_t>(a.i4());
      m.PolygonColormap = a.i2();
      m.PolygonColor = static_cast<uint32_t>(a.i4());
      m.LineWidth = a.r4();
      m.PointSize = a.r4();
      m.PolygonOffsetFactor = a.r4();
      m.view_kind = a.i2();
      if (is_bar_or_patch(m)) m.boxValid = 0;
      a.i2();  // the polygon mode
      uint64_t flags;
      if (V >= 0x80001) {
        const uint32_t low = static_cast<uint32_t>(a.i4());
        const uint32_t high = static_cast<uint32_t>(a.i4());
        flags = uint64_t{high} << 32 | low;
        if (V >= 0x90000) {
          const uint64_t layoutBits = flags & (kLayoutStacked | kLayoutSideBySide);
          const int32_t layout = layoutBits == kLayoutStacked ? 1 : layoutBits == kLayoutSideBySide ? 2 : 0;
          flags &= ~(kLayoutStacked | kLayoutSideBySide);
          if (layout != m.BarPlotLayout) m.boxValid = 0;
          m.BarPlotLayout = layout;
        }
      } else {
        flags = convert_old_flags(static_cast<uint32_t>(a.i4()));
      }
      // Bits above the flag table are stored as read but never drawn by.
      m.flags = flags;
      m.Shininess = a.r4();
      float r[9];
      for (float& v : r) v = a.r4();
      m.dataRange = Extent::make({r[1], r[3], r[2]}, {r[4], r[0], r[5]}, {r[6], r[7], r[8]});
      m.boxValid = 0;
    }
    if (V >= 0x7000A) {
      m.ColormapIndex = a.i2();
      if (V >= 0x7000B) m.spectrum = static_cast<uint16_t>(a.i2());
      if (V >= 0x7000D) {
        m.LineStyle = a.i2();
        m.DataPointsConnectivity = a.i2();
        m.BarPlotSpacing = a.i2();
      }
      if (V >= 0x7000F) m.PointSymbol = a.i2();
      if (V >= 0x70010) {
        if (V < 0x80004) {
          for (int d = 0; d < 3; ++d) m.set_flag(static_cast<Flag>(38 + d), a.boolean() != 0);
        }
        for (int d = 0; d < 3; ++d) m.contours3D[static_cast<size_t>(d)] = a.i2();
        if (V >= 0x80004) {
          for (int d = 0; d < 3; ++d) m.contours[static_cast<size_t>(d)] = a.i2();
        }
        if (V < 0x80002) {
          for (int b = 15; b <= 20; ++b) m.set_flag(static_cast<Flag>(b), a.boolean() != 0);
        }
      }
      if (V >= 0x80001) {
        m.set_flag(Flag::ScatterLines, a.boolean() != 0);
        m.set_flag(Flag::ScatterPoints, a.boolean() != 0);
      }
      if (V < 0x70010) {
        for (int d = 0; d < 3; ++d) {
          copy_bit(m.flags, 10 + d, 18 + d);
          copy_bit(m.flags, 4 + d, 15 + d);
        }
      }
      if (V < 0x80002) {
        for (int b : {21, 22, 23}) copy_bit(m.flags, 3, b);
        for (int b : {24, 25, 26, 27}) copy_bit(m.flags, 2, b);
        for (int b : {28, 29, 30}) copy_bit(m.flags, 0, b);
        for (int b : {31, 32}) copy_bit(m.flags, 1, b);
      }
    }
    if (V >= 0x80005) {
      m.InterpolatedRows = a.i2();
      m.InterpolatedColumns = a.i2();
    }
    if (V >= 0x80006 && a.boolean()) {
      auto q = std::make_unique<QuickPlotData>();
      q->U0 = a.r8();
      q->U1 = a.r8();
      q->V0 = a.r8();
      q->V1 = a.r8();
      q->M = a.i2();
      q->N = a.i2();
      q->flag = a.i2();
      m.quickPlot = std::move(q);
    }
    if (V >= 0x90001) set_colormap_name(m, a.string(), colormaps);
  } catch (const ArchiveEnd&) {
    return false;
  }
  return true;
}

}  // namespace plot3d

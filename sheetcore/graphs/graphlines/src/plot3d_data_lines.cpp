#include "graphs/plot3d_data_lines.h"

#include <cstdio>
#include <memory>

#include "graphs/plot3d_format_line.h"
#include "graphs/plot_data_records.h"
#include "line_scanner.h"
#include "platform/c_locale.h"
#include "records/record_io.h"

namespace {

bool put(TSRY_FILE* file, const char* format, auto... args) {
  char line[256];
  const ts::ScopedCLocale c_numbers;
  std::snprintf(line, sizeof line, format, args...);
  return wrtrec(file, line) == 0;
}

bool write_record_line(TSRY_FILE* file, graphData* record) {
  switch (record->type) {
    case XYZ_TRACE_DATA: {
      const auto* t = static_cast<const xyzTraceData*>(record);
      return put(file, "%d %d %d %d %d %d %d %d", 1, t->symbol, t->point_colour, t->point_size,
                 t->kept, t->line_colour, t->line_width, t->connect);
    }
    case GRIDDER_DATA: {
      const auto* g = static_cast<const gridderData*>(record);
      return put(file, "%d %d %d %d %d %d %g %g", 2, 5, g->rows, g->columns, g->mode, g->option,
                 g->parameter1, g->parameter2);
    }
    case BAR_DATA: {
      const auto* b = static_cast<const barData*>(record);
      return put(file, "%d %d %d %g", 3, b->layout, b->colour_by, b->spacing);
    }
    default:
      return true;
  }
}

// The fields after the type; fields the line lacks keep their defaults.
void parse_record(LineScanner& s, graphData& record) {
  switch (record.type) {
    case XYZ_TRACE_DATA: {
      auto& t = static_cast<xyzTraceData&>(record);
      scan_ints(s, t.symbol, t.point_colour, t.point_size, t.kept, t.line_colour, t.line_width,
                t.connect);
      break;
    }
    case GRIDDER_DATA: {
      auto& g = static_cast<gridderData&>(record);
      if (scan_ints(s, g.method, g.rows, g.columns, g.mode, g.option) == 5 &&
          s.read_double(g.parameter1))
        s.read_double(g.parameter2);
      break;
    }
    case BAR_DATA: {
      auto& b = static_cast<barData&>(record);
      if (scan_ints(s, b.layout, b.colour_by) == 2) s.read_double(b.spacing);
      break;
    }
    default:
      break;
  }
}

}  // namespace

bool write_3d_plot_data(TSRY_FILE* file, const char* format_line, threeDgraphData* data) {
  Plot3DFormat f;
  if (!data || data->count() == 0 || !parse_plot3d_format(format_line, f)) return true;
  for (int i = 0; i < data->count(); ++i) {
    graphData* slot = data->records[static_cast<size_t>(i)].get();
    if (!slot) continue;
    graphData* first = data->find_or_add(slot->type);
    if (first && !write_record_line(file, first)) return false;
  }
  return true;
}

void read_records(TSRY_FILE* file, threeDgraphData& data, int n) {
  if (upgrading_3d_plot() || n <= 0) return;
  char record[256];
  for (int i = 0; i < n; ++i) {
    if (readrec(file, record) != 0 || record[0] == '\0') return;
    LineScanner s(record);
    int32_t type = 0;
    if (!s.read_int(type)) continue;
    std::unique_ptr<graphData> fresh = new_plot_data_record(static_cast<uint32_t>(type));
    if (!fresh || type < 1 || type > 3) continue;
    parse_record(s, *fresh);
    if (i >= kPlot3DRecordSlots) continue;
    auto& slots = data.records;
    if (slots.size() <= static_cast<size_t>(i)) slots.resize(static_cast<size_t>(i) + 1);
    slots[static_cast<size_t>(i)] = std::move(fresh);
  }
}

#include "graphs/axes_page.h"

#include "graphs/graph_defaults.h"

namespace {

int32_t flag(int32_t stored) { return stored != 0 ? 1 : 0; }

// The page's style choices 0, 1, 2 stand for the axis styles 1, 2, 0.
constexpr int32_t kStyleOfChoice[] = {1, 2, 0};

int32_t choice_of_style(int32_t style) {
  for (int32_t choice = 0; choice < 3; ++choice)
    if (kStyleOfChoice[choice] == style) return choice;
  return -1;
}

// A stored count of 0 means the automatic grid, shown with the page's default count.
void load_count(int32_t stored, int32_t default_count, int32_t& count, int32_t& automatic) {
  automatic = stored == 0 ? 1 : 0;
  count = stored == 0 ? default_count : stored;
}

struct GridChoice {
  int32_t lines;
  int32_t numbered;
  int32_t automatic;
  int32_t count;
};

// An automatic grid is stored with the count 0.
void write_grid(axisFormat& axis, const GridChoice& grid, uint32_t colour) {
  axis.grid_lines = grid.lines;
  axis.numbered = grid.numbered;
  axis.auto_grid = grid.automatic;
  axis.grid_count = grid.automatic ? 0 : grid.count;
  axis.grid_colour = colour;
  axis.limit_edited = 0;
}

void write_scale(axisFormat& axis, int32_t log, int32_t autoscale, int32_t markers) {
  axis.log_scale = log;
  axis.autoscale = autoscale;
  axis.show_markers = markers;
}

}  // namespace

C2DAxes::C2DAxes(int template_id)
    : m_bPolar(template_id == kPolarAxesTemplate),
      m_nDefaultFirstCount(m_bPolar ? 4 : 2),
      m_nDefaultSecondCount(m_bPolar ? 12 : 2) {
  load_axis_settings();
}

void C2DAxes::load_axis_settings() {
  const d2_graph_format& format = graph_format_scratch();
  const axisFormat& first = format.x_axis;
  const axisFormat& second = format.y_axis;
  m_nFirstCount = m_nSecondCount = 0;
  m_bFirstAutoGrid = m_bSecondAutoGrid = m_bFirstLog = m_bSecondLog = 0;
  m_bFirstGrid = m_bSecondGrid = m_bFirstNumbered = m_bSecondNumbered = 0;
  m_bFirstAutoscale = m_bSecondAutoscale = m_bFirstMarkers = m_bSecondMarkers = 0;
  m_nAxisStyle = -1;
  m_bEqualScales = 0;

  m_bFirstNumbered = flag(first.numbered);
  m_bFirstGrid = flag(first.grid_lines);
  m_bSecondNumbered = flag(second.numbered);
  m_bSecondGrid = flag(second.grid_lines);
  m_GridColour = first.grid_colour;
  load_count(first.grid_count, m_nDefaultFirstCount, m_nFirstCount, m_bFirstAutoGrid);
  load_count(second.grid_count, m_nDefaultSecondCount, m_nSecondCount, m_bSecondAutoGrid);
  m_bFirstLog = flag(first.log_scale);
  m_bFirstAutoscale = flag(first.autoscale);
  m_bFirstMarkers = flag(first.show_markers);
  m_nAxisStyle = choice_of_style(format.axes_style);
  if (!m_bPolar) {
    m_bSecondLog = flag(second.log_scale);
    m_bSecondAutoscale = flag(second.autoscale);
    m_bSecondMarkers = flag(second.show_markers);
  }
  m_bEqualScales = format.equal_scales != 0 && m_bFirstLog == 0 && m_bSecondLog == 0 ? 1 : 0;
}

void C2DAxes::write_axis_settings() const {
  d2_graph_format& format = graph_format_scratch();
  if (m_nAxisStyle >= 0 && m_nAxisStyle < 3) format.axes_style = kStyleOfChoice[m_nAxisStyle];
  format.equal_scales = m_bEqualScales;
  write_grid(format.x_axis, {m_bFirstGrid, m_bFirstNumbered, m_bFirstAutoGrid, m_nFirstCount}, m_GridColour);
  write_scale(format.x_axis, m_bFirstLog, m_bFirstAutoscale, m_bFirstMarkers);
  write_grid(format.y_axis, {m_bSecondGrid, m_bSecondNumbered, m_bSecondAutoGrid, m_nSecondCount}, m_GridColour);
  if (!m_bPolar) write_scale(format.y_axis, m_bSecondLog, m_bSecondAutoscale, m_bSecondMarkers);
}

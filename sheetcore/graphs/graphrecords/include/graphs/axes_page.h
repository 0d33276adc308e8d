// The axes page of the 2-D plot format sheet, without its widgets: the members the page
// exchanges with its controls, loaded from the scratch format and written back to it.
#pragma once

#include <cstdint>

class d2_graph_format;

// The dialog templates of the two pages.
inline constexpr int kXYAxesTemplate = 140;
inline constexpr int kPolarAxesTemplate = 144;

class C2DAxes {
 public:
  // Template 144 makes the polar page, any other the X-Y page; loads the scratch format.
  explicit C2DAxes(int template_id);

  // Fills the members from the scratch format.
  void load_axis_settings();
  // Stores the members into the scratch format (the reverse of the loader).
  void write_axis_settings() const;

  bool polar() const { return m_bPolar; }

  // The members, each exchanged with one control of the page.
  int32_t m_nFirstCount = 0;   // edit 2229
  int32_t m_nSecondCount = 0;  // edit 2236
  int32_t m_bFirstAutoGrid = 0;
  int32_t m_bSecondAutoGrid = 0;
  int32_t m_bFirstLog = 0;
  int32_t m_bSecondLog = 0;
  int32_t m_bFirstGrid = 0;
  int32_t m_bSecondGrid = 0;
  int32_t m_bFirstNumbered = 0;
  int32_t m_bSecondNumbered = 0;
  int32_t m_bFirstAutoscale = 0;
  int32_t m_bSecondAutoscale = 0;
  int32_t m_bFirstMarkers = 0;
  int32_t m_bSecondMarkers = 0;
  int32_t m_nAxisStyle = -1;  // 0 boxed, 1 crossed, 2 none; -1 none chosen
  int32_t m_bEqualScales = 0;
  uint32_t m_GridColour = 0;

 private:
  bool m_bPolar;
  int32_t m_nDefaultFirstCount;
  int32_t m_nDefaultSecondCount;
};

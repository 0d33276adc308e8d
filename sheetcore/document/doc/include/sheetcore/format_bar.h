// What the formatting toolbar exchanges with a worksheet: control codes, the format of the
// place the cursor is in, and the paragraph format that carries the default tab stops.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Control codes.
enum FormatCode : unsigned {
  FMT_BOLD = 400, FMT_ITALIC = 401, FMT_UNDERLINE = 402, FMT_ALIGN_LEFT = 403, FMT_ALIGN_RIGHT = 404,
  FMT_ALIGN_CENTER = 405, FMT_STYLE = 406, FMT_FACE = 407, FMT_SIZE = 408, FMT_BULLETS = 409,
  FMT_NUMBERING = 410, FMT_SUPERSCRIPT = 411, FMT_SUBSCRIPT = 412,
};

// Region kinds reported to the toolbar.
enum FormatKind : int { FK_EQUATION = 0, FK_TEXT = 1, FK_FREE_SPACE = 999, FK_NONE = 40 };

struct RegionFormat {
  int kind = FK_NONE;
  int size = 0, bold = 0, italic = 0, underline = 0, position = 0, alignment = 0, bullets = 0;
  std::string style_name, face_name;
  int style_number = 0;
  int stale = 0;
};

// The rich-edit paragraph format as the Tabs dialog exchanges it (tab positions in twips).
struct ParaFormat {
  static constexpr int kMaxTabs = 32;
  uint32_t size = 156;
  uint32_t mask = 0;
  int16_t tab_count = 0;
  int32_t tabs[kMaxTabs] = {};
};
inline constexpr uint32_t PFM_TABS_AND_INDENTS = 0x17;

// What the Tabs dialog shows and edits: the stops (twips) with their kinds, the ruler units
// and whether the worksheet's default stops are edited (else a text region's paragraphs).
struct TabsDialogModel {
  ParaFormat format;
  std::vector<char> kinds;
  int ruler_units = 0;
  bool document_default = true;
};
// Runs the dialog on the model; true on OK.
using TabsDialogRunner = std::function<bool(TabsDialogModel&)>;

// Laying a text region's characters out into lines: measuring runs, finding break points,
// wrapping lines and the whole region, the region's size, and the conversions between
// character positions and coordinates (relative to the region's top-left corner) that the
// caret, the selection and mouse hits use. Lengths are pixels at the screen's resolution.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sheetcore/geometry.h"
#include "textdata/text_points.h"
#include "textdata/wrap_map.h"

class TextRegion;
class dspIC;
class dspGraphicsContext;
class GUIService;
class docDocument;
class TextLayoutHooks;

namespace textlayout {

// The nine character values in force at a position, unset values taken from the region's
// style (family and size never left 0 when the service has a family).
struct CharValues {
  int fmly = 0, size = 0, colr = 0, bold = -1, ital = -1, undr = -1, strk = -1, scrp = -1, uprt = -1;
};
CharValues char_values(TextRegion& region, int32_t position, int bias);

// The paragraph values at a position, unset values from the paragraph's style.
struct ParValues {
  int left = 0, right = 0, spec = 0, specBy = 0, just = 0, bullet = 0;
  std::vector<int> tabs;
};
ParValues par_values(TextRegion& region, int32_t position);

// `count` characters from `position` (fewer at the text's end).
std::string chars_of(TextRegion& region, int32_t position, int32_t count);

// Pixels an inch across on this machine.
int pixels_per_inch();

// A measuring context when none is given: the screen's, owned by the caller.
std::unique_ptr<dspGraphicsContext> screen_measuring_context();

// ---- measuring and breaking
// Sets run's width, height and ascent from its characters; may set the script bits. `text`
// holds the run's characters or is null. 0 when the property runs cannot be walked.
int get_block_extent(TextRegion& region, dspIC* ic, const char* text, WrapData& run, int trim);
// Shortens a run that is too wide to the longest prefix that fits and ends in a blank.
int find_block_white_wrap(TextRegion& region, dspIC* ic, WrapData& run, int available);
// Shortens a line to the longest prefix that, with a hyphen after it, is narrower.
int find_block_hyphen_wrap(TextRegion& region, dspIC* ic, WrapData& line, int available);
// Shortens a line to the character boundary nearest to x (from line.left).
int find_block_offset(TextRegion& region, dspIC* ic, WrapData& line, int x);

// ---- wrapping
// Lays out the line at line.start with line.left and line.right as indents; 0 when no break
// was found (line unchanged).
int wrap_line(TextRegion& region, dspIC* ic, WrapData& line);
// Rewraps the lines that need it (all with `force`), updates the sizes, the selection's
// coordinates and the box; with `invalidate` asks for the changed areas to be redrawn.
int wrap_lines(TextRegion& region, dspIC* ic, int force, bool invalidate);
// Rewraps when the lines are stale (the needs-rewrap flag).
void ensure_wrapped(TextRegion& region, dspIC* ic);
// Fits the region's box to the laid-out size, keeping the baseline at the first line's ascent.
shpBox get_wraped_region_size(TextRegion& region);
// Lays the region out for display; a printer's context measures with the screen's.
shpBox pack(TextRegion& region, dspIC* ic);
// Moves the regions after a grown text region that lay below its old bottom down by dy.
void push_regions_below(docDocument* doc, TextRegion* region, int32_t dy);
// The region's text wraps to this width (at least 32).
void set_wrap_width(TextRegion& region, int32_t width);

// ---- positions and coordinates
int find_coordinates_from_position(TextRegion& region, dspIC* ic, InsertPoint& ip);
int find_position_from_coordinates(TextRegion& region, dspIC* ic, InsertPoint& ip);
int find_soft_coordinates(TextRegion& region, dspIC* ic, InsertPoint& ip);
// Both ends of the current selection at their coordinates.
void update_selection_coordinates(TextRegion& region, dspIC* ic);
// The laid-out lines, first to last (tests, drawing).
std::vector<WrapData> lines_of(TextRegion& region);

// ---- bullets and numbering
// The room a paragraph's bullet or number takes before its text; 0 without one.
int bullet_extra(TextRegion& region, dspIC* ic, int32_t position);
// "n." of a numbered paragraph: one more than the numbered paragraphs right before it.
std::string fill_bullet_number(TextRegion& region, int32_t position);
// The bullet text of a paragraph and the family it is drawn in.
std::string get_bullet_text_and_font(TextRegion& region, int32_t position, int kind, int& family);
// Whether the empty paragraph after a final CR has another bullet setting than the last
// line; x is then where its caret stands.
int last_line_bullet_transition(TextRegion& region, dspIC* ic, int& x);

// The hooks this library installs when it loads (tests install them again after a reset).
TextLayoutHooks& layout_hooks();

}  // namespace textlayout

// What a paste or a drop does with the data it is offered: which formats the data holds, where
// it lands (free space, the equation or text region being edited, the region under a drop
// point), the paste action chosen from both, and carrying that action out as one undo step.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "clipboard/paste_primitives.h"
#include "sheetcore/clip_data.h"
#include "sheetcore/geometry.h"

class docDocument;
class docRegion;
class eqRegion;
class TextRegion;
class tree;

// The paste actions, each carried out by one paste primitive.
enum PasteAction : int {
  kPasteTextRegionFormat = 2,
  kPasteEquationRegionFormat = 3,
  kPasteTreeAsEquation = 4,
  kPasteReferenceRegion = 5,
  kPasteCollapsedArea = 6,
  kPasteEmbeddedObject = 7,
  kPasteBitmapRegionFormat = 8,
  kPastePictureRegionFormat = 9,
  kPasteTextAsValue = 10,
  kPasteTextAsTextRegion = 11,
  kPasteDibAsBitmap = 12,
  kPasteMetafileAsPicture = 13,
  kPasteRtfAsTextRegion = 14,
  kPasteOwnRtfAsTextRegion = 15,
  kPasteEquationIntoText = 16,
  kPasteDocItemRegion = 17,
  kPasteOpenFiles = 18,
  kPasteValueIntoEquation = 19,
  kPasteTextIntoText = 20,
  kPasteOwnRtfIntoText = 21,
  kPasteRtfIntoText = 22,
  kPasteTreeIntoNode = 23,
  kPasteTreeIntoEquation = 24,
  kPasteTextIntoString = 25,
  kPasteRegionsFormat = 26,
  kPasteMoveRegions = 27,
  kPasteMatrix = 28,
  kPasteTable = 29,
  kPasteNothing = 30,
  kPasteLockRegion = 31,
};

// The formats a data object offers, as the paste and drop rules ask for them.
struct PasteFormats {
  bool text_region = false;
  bool regions = false;
  bool tree_node = false;
  bool own_rtf = false;
  bool rich_text = false;
  bool plain_text = false;
  bool bitmap = false;   // CF_BITMAP or CF_DIB
  bool picture = false;  // CF_METAFILEPICT
  bool embedded_object = false;
  bool equation_region = false;
  bool reference_region = false;
  bool collapsed_area = false;
  bool lock_region = false;
  bool docitem_region = false;
  bool bitmap_region = false;
  bool metafile_region = false;
  bool matrix = false;
  bool table = false;
  bool own_files = false;     // worksheets or e-books among dropped files
  bool numeric_text = false;  // the plain text reads as numeric data
};

// The formats `data` offers; the plain text is read for numbers through the document's
// allocator (no allocator: not numeric).
PasteFormats paste_formats_of(const ClipDataObject& data, const docDocument& doc);

// ---- where the data comes from
// The 52-byte "Object Descriptor" block: its class identifier (bytes 4..19), the object's
// extent and the drag point within it (pixels here), little-endian.
struct ObjectDescriptor {
  uint8_t class_id[16] = {};
  int32_t width = 0, height = 0;
  int32_t drag_x = 0, drag_y = 0;
};
inline constexpr size_t kObjectDescriptorSize = 52;
std::vector<uint8_t> make_object_descriptor(const ObjectDescriptor& d);
// False (and an all-zero descriptor) when the data carries none or a short block.
bool read_object_descriptor(const ClipDataObject& data, ObjectDescriptor& out);
// The worksheet document's class identifier, as its descriptors carry it.
const uint8_t* worksheet_class_id();
// The marker format of the program's own drags ("Drag Format").
ClipFormat drag_marker_format();
// The descriptor of the document's marked regions: the worksheet's class identifier and the
// extent of the box around them.
std::vector<uint8_t> own_regions_descriptor(docDocument& doc);
// Data of this program: a descriptor with the worksheet's class identifier, or the drag marker.
bool is_own_data(const ClipDataObject& data);

// ---- a paste at the document cursor
struct PastePlace {
  docRegion* region = nullptr;  // the region the data goes into (null: free space)
  eqRegion* equation = nullptr;
  TextRegion* text = nullptr;
  bool own_data = false;
  int32_t text_start = -1, text_end = -1;  // the text range replaced; -1 without a text region
  tree* placeholder = nullptr;             // an empty placeholder to fill
  tree* string_node = nullptr;             // a string the text joins
  bool replace_state = false;              // the equation's selection waits to be replaced
  bool placeholder_is_cursor = true;       // the placeholder is the equation's current node
  shpPoint point;                          // where new regions go (document units)
  shpPoint offset_point;                   // the point less the drag offset (drops)
  shpPoint move_target;                    // where dragged regions move to (drops)
};

// The place of a paste: the document's current region, else free space at the cursor.
PastePlace paste_place_at_cursor(docDocument& doc, const ClipDataObject& data);
// The paste action of a place and the data's formats (kPasteNothing when none suits).
int choose_paste_action(const PastePlace& place, const PasteFormats& formats);
// The action of the first offered format of a list in order of preference, as (offered,
// action) pairs; kPasteNothing when none is offered.
int first_offered_action(std::initializer_list<std::pair<bool, int>> order);
// Carries the action out inside one "paste" undo step, committed only when the primitive
// succeeded; answers the action, or kPasteNothing when it failed. Dropped files go to `opener`.
int carry_out_paste_action(docDocument& doc, const ClipDataObject& data, const PastePlace& place, int action,
                           DroppedFileOpener opener = nullptr, void* context = nullptr);
// A paste of `data` at the document cursor: the action chosen and carried out; answers it.
int paste_data_at_cursor(docDocument& doc, const ClipDataObject& data, DroppedFileOpener opener = nullptr,
                         void* context = nullptr);
// The views after a paste or a drop: the answers (of a pasted region being edited too), then a
// redraw.
void refresh_views_after_paste(docDocument& doc);

// Offering one region's data on a data source in every format that suits it, in a fixed order.
#pragma once

#include <array>
#include <cstdint>

#include "sheetcore/clip_data.h"

class docDocument;
class docRegion;
class TextRegion;

// The data kinds a region is asked to render.
enum RegionDataKind : int {
  RDK_EQUATION_REGION = 0, RDK_DIB = 1, RDK_METAFILEPICT = 2, RDK_TEXT = 3, RDK_REFERENCE_REGION = 4,
  RDK_LOCK_REGION = 5, RDK_RICH_TEXT = 6, RDK_OWN_RTF = 7, RDK_BITMAP_REGION = 8,
  RDK_METAFILE_REGION = 9, RDK_ARCHIVE_STREAM = 10, RDK_TEXT_REGION = 11, RDK_TREE_NODE = 12,
  RDK_BITMAP = 13, RDK_COLLAPSED_AREA = 14, RDK_DOCITEM_REGION = 15, RDK_EMBED_SOURCE = 16,
  RDK_OBJECT_DESCRIPTOR = 17, RDK_PALETTE = 18,
};

struct RegionOfferRow {
  RegionDataKind kind;
  bool whole_region;      // asked with mode 1 instead of the caller's
  bool not_when_linking;  // skipped when offering for a link
  bool no_rtf;            // skipped when RTF is not wanted
};
extern const std::array<RegionOfferRow, 18> region_offer_table;

// How a region renders one data kind (mode as offered); false when it has none of that kind.
using RegionDataRenderer = bool (*)(docRegion& region, docDocument* document, int kind, int mode,
                                    ClipMedium& out);
void set_region_data_renderer(RegionDataRenderer renderer);
void reset_region_data_renderer();
// The built-in rendering: the archived region kinds by region type, an equation's expression
// as a tree, a text region's characters as text and as both RTF forms, a bitmap region's bits
// and an embedded object's picture as a bitmap.
bool render_region_data(docRegion& region, docDocument* document, int kind, int mode, ClipMedium& out);

// The offer's rendering with an equation region's own data: the region from its top node
// (kind 0), the current node as a sub-expression (12) and as text (3), the marked part or the
// region as a bitmap (13). Other kinds and other regions are rendered as `render_region_data`.
bool render_equation_region_data(docRegion& region, docDocument* document, int kind, int mode, ClipMedium& out);
// Puts rendered data on the source under the format of its kind; false for kinds with no
// format (10 and unknown) and for empty data that stands for none.
bool cache_region_clipboard_data(ClipDataSource& source, ClipMedium data, int kind);
// Walks the offer table; true when at least one kind was cached.
bool offer_region_clipboard_formats(ClipDataSource& source, docDocument* document, docRegion& region,
                                    int mode, bool not_for_link, bool no_rtf);

// [start, end) of a text as RTF for other programs (no region data), zero-terminated.
bool rich_text_of(TextRegion& text, int32_t start, int32_t end, ClipMedium& out);
// [start, end) as the worksheet's own RTF with its regions' data, in a storage's record file.
bool own_rtf_of(TextRegion& text, int32_t start, int32_t end, ClipMedium& out);

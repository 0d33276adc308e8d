// The paste primitives: each reads one format from a data object and makes a new region in the
// document or inserts the data into the region being edited. Every primitive answers 1 when
// something was pasted and 0 otherwise (format missing, unusable, or refused), and then leaves
// the document as it was. A new region is recorded as one region-creation undo unit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sheetcore/clip_data.h"
#include "sheetcore/geometry.h"

class docDocument;
class eqRegion;
class TextRegion;
class tree;
class tsArchive;
class TSRY_FILE;

// ---- archived regions
// Reads a set of regions from the archive and inserts them moved to the target, or none of
// them (a locked area in the way); answers how many were inserted.
using MarkedRegionsReader = int (*)(tsArchive& ar, docDocument& doc, shpPoint target);
// The marked-regions record (the reader in use until another is set; null pastes nothing).
int read_marked_regions(tsArchive& ar, docDocument& doc, shpPoint target);
void set_marked_regions_reader(MarkedRegionsReader reader);
// Back to `read_marked_regions`.
void reset_marked_regions_reader();
// The "Regions" medium of a document's selected regions (every region that is no slave with
// `all`); throws when a region cannot be written.
ClipMedium marked_regions_to_storage(docDocument& doc, bool all);
// The set placed relative to (x, y); one region pasted becomes the current region.
int paste_regions_format(docDocument& doc, const ClipDataObject& data, int32_t x, int32_t y);
int paste_equation_region_format(const ClipDataObject& data, docDocument& doc, int32_t x, int32_t y);
int paste_reference_region_format(const ClipDataObject& data, docDocument& doc, int32_t x, int32_t y);
int paste_collapsed_area_format(const ClipDataObject& data, docDocument& doc, int32_t x, int32_t y);
// A copied area marker ("Lock Region") as a new area: its start and end markers from their
// records, the copied one at y; 0 for damaged records or a place in a locked area.
int paste_lock_region_format(const ClipDataObject& data, docDocument& doc, int32_t x, int32_t y);
int paste_bitmap_region_format(const ClipDataObject& data, docDocument& doc, int32_t x, int32_t y);
int paste_picture_region_format(const ClipDataObject& data, docDocument& doc, int32_t x, int32_t y);
// The archived embedded-object region at the point with its own extent, its object bytes as
// they were; it shows the picture that travels beside it as CF_DIB, else an empty frame.
int paste_docitem_region_format(const ClipDataObject& data, docDocument& doc, int32_t x, int32_t y);
int paste_text_region_format(docDocument& doc, const ClipDataObject& data, shpBox box);
// A new equation region in the box holding the archived tree ("Tree Node").
int paste_tree_as_equation_region(const ClipDataObject& data, docDocument& doc, shpBox box);
// The archived equation (else a new one holding the archived tree) embedded in the text at its insertion point.
int paste_equation_into_text(TextRegion& text, const ClipDataObject& data);

// ---- into an equation (each edit one undo unit, the equation sent to the engine)
// The archived tree in place of `node`, a node of the equation.
int paste_tree_into_node(docDocument& doc, const ClipDataObject& data, eqRegion& eq, tree* node);
// The archived tree at the equation's cursor: in place of the empty placeholder it stands on,
// which the pasted tree replaces as the current node.
int paste_tree_into_equation(docDocument& doc, const ClipDataObject& data, eqRegion& eq);
// The text's value in place of the empty placeholder; 0 when the text reads as no value.
int paste_text_as_value_into_equation(const ClipDataObject& data, docDocument& doc, eqRegion& eq, tree* placeholder);
// The text appended to a string node of the equation.
int paste_text_into_string_node(const ClipDataObject& data, docDocument& doc, eqRegion& eq, tree* node);

// ---- the data-flow tables' formats (a stream medium)
// The value the matrix format holds, in place of the equation's empty placeholder at its
// cursor (with `eq`) or as a new equation region at the point. More elements than answers
// show: "Matrix too large", nothing pasted and *too_large set (when given).
int paste_matrix_format(const ClipDataObject& data, docDocument& doc, eqRegion* eq, int32_t x, int32_t y,
                        bool* too_large = nullptr);
// The same for the tables' own format.
int paste_table_component_format(const ClipDataObject& data, docDocument& doc, eqRegion* eq, int32_t x, int32_t y);

// ---- plain text
int paste_text_as_value_region(const ClipDataObject& data, docDocument& doc, int32_t x, int32_t y);
int paste_text_as_text_region(const ClipDataObject& data, docDocument& doc, int32_t x, int32_t y);
int paste_text_into_text_region(const ClipDataObject& data, TextRegion& text);
// The characters of a CF_TEXT block: up to its terminator, or its whole size without one.
std::string clip_text(const ClipMedium& medium);
// CR LF pairs and lone LF become CR.
std::string convert_crlf_to_cr_then_lf_to_cr(const std::string& text);

// ---- rich text
// Inserts RTF into a text region over [start, end); false when nothing was inserted.
using RtfInserter = bool (*)(TextRegion& region, const std::string& rtf, int32_t start, int32_t end);
// The text region's RTF import (the reader in use until another is set; null pastes nothing).
bool insert_rich_text(TextRegion& region, const std::string& rtf, int32_t start, int32_t end);
void set_rtf_inserter(RtfInserter inserter);
// Back to `insert_rich_text`.
void reset_rtf_inserter();
int paste_rtf_as_text_region(docDocument& doc, const ClipDataObject& data, shpBox box);
int paste_rtf_into_text(const ClipDataObject& data, TextRegion& text, int32_t start, int32_t end);
// The own RTF (with archived regions) arrives as a storage whose stream holds a record file.
using OwnRtfInserter = bool (*)(TextRegion& region, TSRY_FILE& file, int32_t start, int32_t end);
// The text region's RTF import over the record file, archived regions included.
bool insert_own_rtf(TextRegion& region, TSRY_FILE& file, int32_t start, int32_t end);
void set_own_rtf_inserter(OwnRtfInserter inserter);
// Back to `insert_own_rtf`.
void reset_own_rtf_inserter();
// A new text region in the box, made the current region.
int paste_tsry_rtf_as_text_region(docDocument& doc, const ClipDataObject& data, shpBox box);
int paste_tsry_rtf_into_text(const ClipDataObject& data, TextRegion& text, int32_t start, int32_t end);

// ---- pictures
int paste_dib_as_bitmap_region(const ClipDataObject& data, docDocument& doc, int32_t x, int32_t y);
// A metafile picture medium: map mode, width and height (HIMETRIC) as little-endian 32-bit
// words, then the metafile's bytes.
std::vector<uint8_t> make_metafile_picture(int32_t map_mode, int32_t width, int32_t height,
                                           const std::vector<uint8_t>& bits);
int paste_metafile_as_picture(const ClipDataObject& data, docDocument& doc, int32_t x, int32_t y);

// ---- dropped files
// A CF_HDROP block: each name followed by a zero byte, the list ended by one more.
std::vector<uint8_t> make_drop_list(const std::vector<std::string>& names);
// Opens a dropped worksheet (ebook false) or e-book (true).
using DroppedFileOpener = void (*)(const std::string& path, bool ebook, void* context);
// Opens the dropped ".tsd", ".brx" and ".tst" files as worksheets and ".hbk" files as e-books
// (case-insensitive, names longer than the extension); answers how many were opened.
int open_dropped_files(const ClipDataObject& data, DroppedFileOpener opener, void* context);

// A worksheet, or its marked regions, as an RTF document: text regions as their text, other
// regions as object groups placed by position frames, pages by page breaks.
#pragma once

#include <vector>

class CharacterStream;
class TSRY_FILE;
class docDocument;
class docRegion;

// The regions in list order; `marked` places them relative to the column and starts a page at
// each page-break region, otherwise a page break comes where the worksheet's page changes.
int export_rtf(docDocument& doc, CharacterStream& out, const std::vector<docRegion*>& regions, long origin_x,
               long origin_y, bool marked, int resolution_x = 96, int resolution_y = 96);
// Every region that is neither a slave nor a page break, from (0, 0); the file is closed.
int export_rtf(docDocument& doc, TSRY_FILE* file);
// The marked regions that are not slaves, from the top left of their box; the file is closed.
int export_marked_rtf(docDocument& doc, TSRY_FILE* file);

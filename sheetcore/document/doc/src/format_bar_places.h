// The format bar's view of an equation and of a text region, and the one character setting a
// toolbar code carries.
#pragma once

#include <string>

#include "sheetcore/format_bar.h"

class docDocument;
class docRegion;
class TextRegion;

// A character setting; every other value stays unchanged (empty face, size 0, 2 for bold,
// italic and underline, position 99).
struct CharacterSetting {
  std::string face;
  int points = 0;
  int bold = 2, italic = 2, underline = 2;
  int position = 99;
};
// The setting of a character code (bold, italic, underline, face, size, super- and subscript);
// false for other codes and for a face or size the lists do not have.
bool character_setting(unsigned code, int value, CharacterSetting& out);

// Screen pixels and twips, rounded.
int pixels_to_twips(int pixels);
int twips_to_pixels(int twips);

int equation_format(docDocument& doc, docRegion& eq, RegionFormat& out);
int set_equation_format(docDocument& doc, docRegion& eq, unsigned code, int value);
int text_format(docDocument& doc, TextRegion& text, RegionFormat& out);
int set_text_format(docDocument& doc, TextRegion& text, unsigned code, int value);

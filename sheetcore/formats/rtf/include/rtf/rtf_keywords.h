// The RTF keywords the reader knows and the writer writes, with their ids.
#pragma once

namespace rtf {

// Ids: -2 a destination skipped whole, -1 known and ignored, 0 to 6 destinations, 100 and up
// properties and characters.
enum Keyword : int {
  kSkipGroup = -2,
  kIgnored = -1,
  kFontTable = 0,
  kColourTable = 1,
  kPicture = 2,
  kObject = 3,
  kEquation = 4,
  kBitmap = 5,
  kStyleSheet = 6,
  kDefaultFont = 100,
  kPlain = 101,
  kColour = 102,
  kFont = 103,
  kFontSize = 104,
  kBold = 105,
  kItalic = 106,
  kUnderline = 107,
  kStrike = 108,
  kDown = 109,
  kUp = 110,
  kPar = 111,
  kParDefault = 112,
  kLeftIndent = 113,
  kFirstIndent = 114,
  kAlignLeft = 115,
  kAlignRight = 116,
  kAlignCentre = 117,
  kAlignJustify = 118,
  kLink = 119,
  kObjClass = 120,
  kResultPicture = 121,
  kObjData = 122,
  kResult = 123,
  kMetafile = 124,
  kPicWidth = 125,
  kPicHeight = 126,
  kPicBitmap = 127,
  kPicBitsPerPixel = 128,
  kBin = 129,
  kPicWidthGoal = 130,
  kPicHeightGoal = 131,
  kStyle = 132,
  kBasedOn = 133,
  kRightIndent = 134,
  kEscaped = 200,
  kHex = 201,
  kRed = 300,
  kGreen = 301,
  kBlue = 302,
  kFamilyNil = 400,  // to kFamilyBidi = 407, families 0 to 7
  kFamilyBidi = 407,
  kTab = 500,
  kCharset = 502,
  kTabStop = 503,
  kSingleQuote = 504,
  kDoubleQuote = 505,
  kPage = 507,
  kPosX = 508,
  kPosY = 509,
  kNoOverlap = 510,
  kPageHorizontal = 511,
  kMarginVertical = 512,
  kAbsWidth = 513,
  kAbsHeight = 514,
  kColumnHorizontal = 515,
  kParagraphVertical = 516,
};

// The id of a keyword (exact, case-sensitive, first row wins); -1 for an unknown word.
int keyword_id(const char* word);
// The first text listed for an id; null for an unknown id.
const char* keyword_text(int id);

}  // namespace rtf

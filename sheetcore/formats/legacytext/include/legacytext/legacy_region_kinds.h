// The region kinds of the legacy text body by tag, and each kind's body lines.
#pragma once

class docDocument;
class docRegion;
class TSRY_FILE;

// Equations are read and written in their legacy text form (sheetmath/legacy_eq_form.h); a
// test may install another form in its place.
struct LegacyEquationForm {
  docRegion* (*create)(docDocument& doc);
  // 1 when the body was read or written.
  int (*read)(docRegion& region, TSRY_FILE* file);
  int (*write)(docRegion& region, TSRY_FILE* file);
};
void set_legacy_equation_form(const LegacyEquationForm& form);
void reset_legacy_equation_form();
// Whether a test's form stands in for the legacy text form.
bool legacy_equation_form_replaced();

// A new region for the tag, looking at the body's first line where the kind needs it (the
// line stays unread); null for an unknown tag or one without a creator ("OLE").
docRegion* create_typed_region(docDocument& doc, const char* tag, TSRY_FILE* file);
// The region's body lines; 1 when read, kDamagedRegionBody when they spell a tree of the
// wrong shape (the whole body is refused).
inline constexpr int kDamagedRegionBody = -1;
// A body of the version this program writes holding a picture whose data does not read: no
// save of this program writes one, and none could write it again.
inline constexpr int kUnreadablePicture = -2;
int read_region_body(docDocument& doc, docRegion& region, TSRY_FILE* file);
// Whether the region has body lines of its own in this format.
bool can_write_as_60(const docRegion& region);
// The region's body lines; 1 when written.
int write_region_body(docDocument& doc, docRegion& region, TSRY_FILE* file);

// A text region's body lines in the legacy text form: a header line and the region's RTF in
// record lines; two older forms are read.
#pragma once

#include <cstddef>

class docDocument;
class TextRegion;
class TSRY_FILE;

// Reads the body whose first line is next in the file; 0 when that line is no text body.
int read_text_region_body(docDocument& doc, TextRegion& region, TSRY_FILE* file);
// Writes the header line and the region's RTF; 1 when written.
int write_text_region_body(docDocument& doc, TextRegion& region, TSRY_FILE* file);
// Text in the old character set as RTF: the Symbol-font codes become Symbol characters, line
// ends character 17, braces and backslashes escaped. Writes at most `capacity` bytes with the
// zero byte (what fits when the rest does not); the source characters used.
size_t convert_old_text(const char* source, size_t length, char* out, size_t capacity);

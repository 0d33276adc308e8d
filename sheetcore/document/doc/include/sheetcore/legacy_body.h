// Worksheets of old generations keep their body in the legacy text format inside the binary
// file. The body's reader and writer come from the worksheet file formats; until they are
// installed a body is read to its end (decompressed when marked) and not interpreted.
#pragma once

class docDocument;
class TSRY_FILE;
class tsArchive;

struct LegacyBodyCodec {
  // Reads the body from the record file into the document; false when it is damaged.
  bool (*read)(docDocument& doc, TSRY_FILE* file);
  // Writes the body with its header; false on failure.
  bool (*write)(docDocument& doc, TSRY_FILE* file);
};
// Null members: the defaults (read to the end; nothing to write).
void set_legacy_body_codec(const LegacyBodyCodec& codec);
void reset_legacy_body_codec();

// Raised while a legacy body inside an archive is read or written (text regions consult it).
bool legacy_body_in_archive();

// Reads the body whose first bytes (`header`) the archive header reader already took; the rest
// of the archive is the body. False when it could not be read; the multiplication style is 7
// afterwards either way.
bool read60_with_hdr(docDocument& doc, tsArchive& archive, const char* header);
// Writes the body into the archive; false when there is no writer or it failed.
bool write60_with_hdr(docDocument& doc, tsArchive& archive);

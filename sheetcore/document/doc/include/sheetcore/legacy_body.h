// Worksheets of old generations keep their body in the legacy text format inside the binary
// file. The body's reader and writer are the legacy text body's, which registers them when the
// library loads; tests may install others.
#pragma once

#include <string>

class docDocument;
class TSRY_FILE;
class tsArchive;

struct LegacyBodyCodec {
  // Reads the body from the record file into the document; false when it could not be read
  // whole, with the line where reading stopped in `stopped_at` when regions were read before.
  bool (*read)(docDocument& doc, TSRY_FILE* file, std::string& stopped_at);
  // Writes the body with its header; false on failure, with what could not be written and why
  // in `problem` when the writer can tell.
  bool (*write)(docDocument& doc, TSRY_FILE* file, std::string& problem);
};
// The legacy text body's reader and writer (null members: none).
void register_legacy_body_codec(const LegacyBodyCodec& codec);
// Null members: the registered reader and writer.
void set_legacy_body_codec(const LegacyBodyCodec& codec);
void reset_legacy_body_codec();

// Raised while a legacy body inside an archive is read or written (text regions consult it).
bool legacy_body_in_archive();

// Reads the body whose first bytes (`header`) the archive header reader already took; the rest
// of the archive is the body. False when it could not be read whole; a worksheet read only in
// part is reported ("LegacyReadPart", with the line where reading stopped, also handed back in
// `stopped_at`). The multiplication style is 7 afterwards either way.
bool read60_with_hdr(docDocument& doc, tsArchive& archive, const char* header,
                     std::string* stopped_at = nullptr);
// Writes the body into the archive; false when there is no writer or it failed, with what the
// writer could not write in `problem` when it is given.
bool write60_with_hdr(docDocument& doc, tsArchive& archive, std::string* problem = nullptr);

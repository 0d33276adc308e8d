// The legacy text body reads and writes the bodies that worksheets of old generations keep
// inside the binary file.
#include <string>

#include "legacytext/legacy_text_body.h"
#include "sheetcore/archive.h"
#include "sheetcore/legacy_body.h"
#include "treeserial/tree_serial.h"

namespace {

bool read_archived_legacy_body(docDocument& doc, TSRY_FILE* file, std::string& stopped_at) {
  const LegacyReadResult r = read_legacy_body(doc, file);
  // Refused as a binary file with the same fault would be.
  if (r.damaged) throw tsSerialException(r.damage != 0 ? r.damage : TREE_MALFORMED, r.stopped_at);
  if (r.partial) stopped_at = r.stopped_at;
  return r.code == 0;
}

bool write_archived_legacy_body(docDocument& doc, TSRY_FILE* file, std::string& problem) {
  LegacySaveResult r = save_legacy_body(doc, file);
  problem = std::move(r.problem);
  return r.code == 0;
}

struct LegacyBodyCodecRegistration {
  LegacyBodyCodecRegistration() { register_legacy_body_codec({&read_archived_legacy_body, &write_archived_legacy_body}); }
};
const LegacyBodyCodecRegistration legacy_body_codec_registration;

}  // namespace

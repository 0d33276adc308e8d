// Whole user-component files and the scripted control's stored state: any bytes read or are
// refused with a reason; what is accepted saves again to the same bytes. Also the definition a
// user-component helper reads from its archive.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "lwfc/hex_text.h"
#include "tsmfile/archive.h"
#include "tsmfile/tsm_file.h"
#include "tsscript/script_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  tsscript::UserComponentFile file;
  std::string why;
  if (file.load(bytes, why)) {
    if (file.image.size() + file.state.size() > size) std::abort();
  } else if (why.empty()) {
    std::abort();
  }
  tsscript::ScriptControlState state;
  if (state.load(bytes)) {
    // A stored length of 0 is written as the script's length.
    const bool zero_length = state.item.script_length == 0;
    const std::vector<uint8_t> again = state.save();
    if (!zero_length && again != bytes && state.item.scrambled >= 0) {
      // Only version-1 records (rewritten as version 2) may differ.
      tsscript::ScriptControlState reread;
      if (!reread.load(again) || reread.item.script != state.item.script) std::abort();
    }
  }
  // A definition as a user-component helper's archive carries it: the record, then the head.
  tsmfile::ArchiveReader in(data, size);
  tsscript::ScriptItemRecord record;
  CTSMFile head;
  if (record.read(in) && head.read(in) && in.position() > size) std::abort();
  std::vector<uint8_t> hex_bytes;
  (void)bytes_of_hex_text(std::string(bytes.begin(), bytes.end()), hex_bytes);
  return 0;
}

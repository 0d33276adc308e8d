// The stored record of a script item: version (2 when written), name, script text, and from
// version 2 the password, the scrambled flag and the script length. Also the stored state of a
// scripted control beside its base properties: the engine's class id and the item's record.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/guid.h"

namespace tsmfile {
class ArchiveReader;
class ArchiveWriter;
}  // namespace tsmfile

namespace tsscript {

struct ScriptItemRecord {
  std::string name;
  std::string script;
  std::string password;
  int32_t scrambled = 0;
  int32_t script_length = 0;

  // A version-1 record leaves the later fields as they are; false for a version below 1 or
  // bytes that end early.
  bool read(tsmfile::ArchiveReader& in);
  // Version 2; a script length of 0 is first set to the script's length.
  void write(tsmfile::ArchiveWriter& out);
};

struct ScriptControlState {
  GUID engine{};
  ScriptItemRecord item;

  std::vector<uint8_t> save();
  // False (state unchanged) for bytes that are not a whole state.
  bool load(const std::vector<uint8_t>& bytes);
};

}  // namespace tsscript

#include "tsmfile/tsm_file.h"

namespace tsscript {

// A whole user-component file: the head, the script item's record, the control's stored
// properties (a 32-bit length and the bytes) and the buddy's image (a 64-bit size and the
// bytes; a reader uses the low 32 bits of the size).
struct UserComponentFile {
  CTSMFile head;
  ScriptItemRecord item;
  std::vector<uint8_t> state;
  std::vector<uint8_t> image;

  std::vector<uint8_t> save();
  // False (with `why`) for bytes that are not a whole file, a tag other than "TSUC", or sizes
  // that run past the end.
  bool load(const std::vector<uint8_t>& bytes, std::string& why);
};

}  // namespace tsscript

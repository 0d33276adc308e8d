#include "tsscript/script_record.h"

#include "tsmfile/archive.h"

namespace tsscript {

bool ScriptItemRecord::read(tsmfile::ArchiveReader& in) {
  int32_t version = 0;
  ScriptItemRecord r = *this;
  if (!in.i32(version) || version < 1 || !in.string(r.name) || !in.string(r.script)) return false;
  if (version >= 2) {
    if (!in.string(r.password) || !in.i32(r.scrambled) || !in.i32(r.script_length)) return false;
  } else {
    r.password.clear();
    r.scrambled = 0;
    r.script_length = 0;
  }
  *this = std::move(r);
  return true;
}

void ScriptItemRecord::write(tsmfile::ArchiveWriter& out) {
  out.i32(2);
  out.string(name);
  out.string(script);
  out.string(password);
  out.i32(scrambled);
  if (script_length == 0) script_length = static_cast<int32_t>(script.size());
  out.i32(script_length);
}

std::vector<uint8_t> ScriptControlState::save() {
  tsmfile::ArchiveWriter w;
  w.guid(engine);
  item.write(w);
  return w.take();
}

bool ScriptControlState::load(const std::vector<uint8_t>& bytes) {
  tsmfile::ArchiveReader r(bytes.data(), bytes.size());
  ScriptControlState s;
  if (!r.guid(s.engine) || !s.item.read(r) || r.remaining() != 0) return false;
  *this = std::move(s);
  return true;
}

}  // namespace tsscript

namespace tsscript {

std::vector<uint8_t> UserComponentFile::save() {
  tsmfile::ArchiveWriter w;
  head.write(w);
  item.write(w);
  w.i32(static_cast<int32_t>(state.size()));
  w.bytes(state.data(), state.size());
  w.u64(image.size());
  w.bytes(image.data(), image.size());
  return w.take();
}

bool UserComponentFile::load(const std::vector<uint8_t>& bytes, std::string& why) {
  tsmfile::ArchiveReader r(bytes.data(), bytes.size());
  UserComponentFile f;
  if (!f.head.read(r)) return (why = "the file ends before its head", false);
  if (!f.head.isUserComponent()) return (why = "not a user-component file", false);
  if (!f.item.read(r)) return (why = "the script record is damaged", false);
  int32_t state_size = 0;
  if (!r.i32(state_size) || state_size < 0 || static_cast<size_t>(state_size) > r.remaining())
    return (why = "the component's state is damaged", false);
  f.state.resize(static_cast<size_t>(state_size));
  r.bytes(f.state.data(), f.state.size());
  uint64_t image_size = 0;
  if (!r.u64(image_size)) return (why = "the buddy image is missing", false);
  const auto low = static_cast<uint32_t>(image_size);
  if (low > r.remaining()) return (why = "the buddy image runs past the end of the file", false);
  f.image.resize(low);
  r.bytes(f.image.data(), f.image.size());
  *this = std::move(f);
  return true;
}

}  // namespace tsscript

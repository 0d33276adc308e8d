#include "sheetmath/embedded_object_contents.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-utils.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "bitmaps/dibitmap.h"
#include "bitmaps/metafile.h"
#include "sheetcore/compound_file.h"

EmbeddedObjectContents::EmbeddedObjectContents() = default;
EmbeddedObjectContents::~EmbeddedObjectContents() = default;
EmbeddedObjectContents::EmbeddedObjectContents(EmbeddedObjectContents&&) noexcept = default;
EmbeddedObjectContents& EmbeddedObjectContents::operator=(EmbeddedObjectContents&&) noexcept = default;

namespace embedded_object {
namespace {

constexpr uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr uint32_t CF_METAFILEPICT = 3;
constexpr uint32_t CF_DIB = 8;
constexpr int32_t MM_ANISOTROPIC = 8;

// Reads the bytes of a stream, up to the limit; false when it is missing or too large.
bool stream_bytes(GsfInfile* storage, const char* name, std::vector<uint8_t>& out) {
  GObjectRef<GsfInput> stream(gsf_infile_child_by_name(storage, name));
  if (stream.p == nullptr) return false;
  const gsf_off_t size = gsf_input_size(stream.p);
  if (size < 0 || static_cast<uint64_t>(size) > kEmbeddedStreamLimit) return false;
  out.resize(static_cast<size_t>(size));
  return size == 0 || gsf_input_read(stream.p, static_cast<size_t>(size), out.data()) != nullptr;
}

// A little-endian cursor over a stream's bytes.
class Cursor {
 public:
  explicit Cursor(const std::vector<uint8_t>& b) : b_(b) {}
  bool u32(uint32_t& v) {
    if (b_.size() - at_ < 4) return false;
    v = b_[at_] | b_[at_ + 1] << 8 | b_[at_ + 2] << 16 | uint32_t{b_[at_ + 3]} << 24;
    at_ += 4;
    return true;
  }
  bool u16(uint16_t& v) {
    if (b_.size() - at_ < 2) return false;
    v = static_cast<uint16_t>(b_[at_] | b_[at_ + 1] << 8);
    at_ += 2;
    return true;
  }
  bool skip(size_t n) {
    if (b_.size() - at_ < n) return false;
    at_ += n;
    return true;
  }
  bool bytes(size_t n, std::vector<uint8_t>& out) {
    if (b_.size() - at_ < n) return false;
    out.assign(b_.begin() + static_cast<ptrdiff_t>(at_), b_.begin() + static_cast<ptrdiff_t>(at_ + n));
    at_ += n;
    return true;
  }
  // A text ending in a zero byte (or at the end of the bytes).
  std::string zstring() {
    const auto start = b_.begin() + static_cast<ptrdiff_t>(at_);
    const auto end = std::find(start, b_.end(), uint8_t{0});
    std::string s(start, end);
    at_ = static_cast<size_t>(end - b_.begin()) + (end == b_.end() ? 0 : 1);
    return s;
  }
  // A text of a 4-byte length (its zero included).
  bool length_prefixed(std::string& out) {
    uint32_t n = 0;
    if (!u32(n) || b_.size() - at_ < n) return false;
    out.assign(b_.begin() + static_cast<ptrdiff_t>(at_), b_.begin() + static_cast<ptrdiff_t>(at_ + n));
    if (!out.empty() && out.back() == '\0') out.pop_back();
    at_ += n;
    return true;
  }
  // A clipboard format: none, a standard format number, or a format name.
  bool clipboard_format(uint32_t& standard, std::string& name) {
    uint32_t marker = 0;
    if (!u32(marker)) return false;
    standard = 0;
    if (marker == 0) return true;
    if (marker == 0xFFFFFFFFu || marker == 0xFFFFFFFEu) return u32(standard);
    if (b_.size() - at_ < marker) return false;
    name.assign(b_.begin() + static_cast<ptrdiff_t>(at_), b_.begin() + static_cast<ptrdiff_t>(at_ + marker));
    if (!name.empty() && name.back() == '\0') name.pop_back();
    at_ += marker;
    return true;
  }

 private:
  const std::vector<uint8_t>& b_;
  size_t at_ = 0;
};

void read_comp_obj(GsfInfile* storage, EmbeddedObjectContents& out) {
  std::vector<uint8_t> b;
  if (!stream_bytes(storage, "\001CompObj", b)) return;
  Cursor c(b);
  uint32_t standard = 0;
  if (!c.skip(28) || !c.length_prefixed(out.user_type)) return;
  if (!c.clipboard_format(standard, out.clipboard_format)) return;
  std::string prog_id;
  if (c.length_prefixed(prog_id)) out.prog_id = prog_id;
}

void read_presentation(GsfInfile* storage, EmbeddedObjectContents& out) {
  std::vector<uint8_t> b;
  if (!stream_bytes(storage, "\002OlePres000", b)) return;
  Cursor c(b);
  uint32_t format = 0, target_size = 0, aspect, lindex, advf, reserved, width = 0, height = 0, size = 0;
  std::string format_name;
  if (!c.clipboard_format(format, format_name) || !c.u32(target_size)) return;
  if (target_size < 4 || !c.skip(target_size - 4)) return;
  if (!c.u32(aspect) || !c.u32(lindex) || !c.u32(advf) || !c.u32(reserved) || !c.u32(width) || !c.u32(height) ||
      !c.u32(size))
    return;
  std::vector<uint8_t> data;
  if (!c.bytes(size, data)) return;
  if (format == CF_DIB) {
    auto bitmap = std::make_unique<ts_dibitmap>();
    if (!bitmap->attach(std::move(data))) return;
    out.bitmap = std::move(bitmap);
  } else if (format == CF_METAFILEPICT && size >= 18) {
    out.metafile = ts_metafile::from_wmf_bits(std::move(data), MM_ANISOTROPIC);
  } else {
    return;
  }
  out.picture_width = static_cast<int32_t>(std::min<uint32_t>(width, INT32_MAX));
  out.picture_height = static_cast<int32_t>(std::min<uint32_t>(height, INT32_MAX));
}

// "\1Ole10Native": the native data's size, then the data. A packaged file (the packager's
// objects) holds: a 2-byte kind, the label, the original path, 4 bytes, the temporary path
// (length-prefixed), the file's size and bytes.
void read_native(GsfInfile* storage, EmbeddedObjectContents& out) {
  std::vector<uint8_t> b;
  if (!stream_bytes(storage, "\001Ole10Native", b)) return;
  Cursor c(b);
  uint32_t total = 0;
  if (!c.u32(total) || total > b.size() - 4) return;
  const std::vector<uint8_t> native(b.begin() + 4, b.begin() + 4 + total);
  const bool package = out.prog_id.rfind("Package", 0) == 0 || out.clipboard_format == "Package";
  if (!package) {
    out.native_data = native;
    return;
  }
  Cursor p(native);
  uint16_t kind = 0;
  uint32_t unknown = 0, data_size = 0;
  std::string temp_path;
  if (!p.u16(kind)) return;
  std::string label = p.zstring();
  p.zstring();  // the original path: not used
  if (!p.u32(unknown) || !p.length_prefixed(temp_path) || !p.u32(data_size) || !p.bytes(data_size, out.native_data))
    return;
  out.package_label = std::move(label);
}

std::string class_id_text(const uint8_t id[16]) {
  if (std::all_of(id, id + 16, [](uint8_t v) { return v == 0; })) return {};
  char text[40];
  std::snprintf(text, sizeof text, "{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}", id[3], id[2],
                id[1], id[0], id[5], id[4], id[7], id[6], id[8], id[9], id[10], id[11], id[12], id[13], id[14], id[15]);
  return text;
}

}  // namespace
}  // namespace embedded_object

EmbeddedObjectContents read_embedded_object(const uint8_t* bytes, size_t size) {
  using namespace embedded_object;
  EmbeddedObjectContents out;
  if (bytes == nullptr || size < sizeof kSignature) return out;
  const uint8_t* found = std::search(bytes, bytes + size, kSignature, kSignature + sizeof kSignature);
  if (found == bytes + size) return out;
  // The framework item writes the storage's length just before it.
  size_t length = size - static_cast<size_t>(found - bytes);
  if (found - bytes >= 4) {
    const uint8_t* n = found - 4;
    const uint32_t stored = n[0] | n[1] << 8 | n[2] << 16 | uint32_t{n[3]} << 24;
    if (stored >= 512 && stored <= length) length = stored;
  }
  const CompoundFile file(found, length);
  GsfInfile* const storage = file.storage();
  if (storage == nullptr) return out;
  out.storage.assign(found, found + length);
  uint8_t id[16];
  if (gsf_infile_msole_get_class_id(GSF_INFILE_MSOLE(storage), id)) out.class_id = class_id_text(id);
  read_comp_obj(storage, out);
  read_presentation(storage, out);
  read_native(storage, out);
  return out;
}

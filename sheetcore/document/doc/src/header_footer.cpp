#include "sheetcore/header_footer.h"

#include <cstring>
#include <sstream>

#include "draw/graphics_context.h"
#include "sheetcore/class_catalogue.h"
#include "sheetcore/document.h"

TS_IMPLEMENT_CATALOGUED(tsHeaderFooter, tsObject, 0);

namespace {

constexpr const char* EMPTY_PART = "*empty*";
constexpr uint32_t PART_BITS[3] = {tsHeaderFooter::LEFT_SET, tsHeaderFooter::CENTRE_SET, tsHeaderFooter::RIGHT_SET};
// Longest part text a configuration line or a stored record may carry.
constexpr size_t MAX_PART_TEXT = 64 * 1024;

int count_of(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

std::string config_field(const tsHeaderFooter& record, int which) {
  const char* text = record.part(which);
  std::string field = (record.flags() & PART_BITS[which]) != 0 && text != nullptr && *text != '\0' ? text : EMPTY_PART;
  for (char& c : field)
    if (c == ' ') c = '^';
  return field;
}

std::string config_record(const tsHeaderFooter& record) {
  return std::to_string((record.flags() >> 1) & 1) + " " + std::to_string(record.flags() & 1) + " " +
         config_field(record, 0) + " " + config_field(record, 1) + " " + config_field(record, 2);
}

// The class a record's document reference must have: the class of the document being read.
// While the document has no persistent class, no class is accepted (the marker below derives
// from nothing), so a hostile reference never makes an object.
const tsRuntimeClass kNoDocumentClass = {"", "", 0, 0, 0, 0, nullptr, nullptr, nullptr, 0, nullptr};

const tsRuntimeClass* document_class(const docDocument* document) {
  const tsRuntimeClass* cls = document != nullptr ? static_cast<const tsObject*>(document)->tsGetRuntimeClass() : nullptr;
  return cls != nullptr ? cls : &kNoDocumentClass;
}

void replace_first(std::string& text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
}

}  // namespace

// ---- legacy records

tsHeaderFooter::tsHeaderFooter() = default;

tsHeaderFooter::tsHeaderFooter(docDocument* document, uint32_t flags)
    : lines_(0), flags_(flags), document_(document) {}

tsHeaderFooter::~tsHeaderFooter() = default;

const char* tsHeaderFooter::part(int which) const {
  if (which < 0 || which > 2) return nullptr;
  return parts_[static_cast<size_t>(which)].get();
}

void tsHeaderFooter::set_part(int which, const char* text) {
  if (which < 0 || which > 2) return;
  auto& slot = parts_[static_cast<size_t>(which)];
  slot.reset();
  if (text == nullptr) {
    flags_ &= ~PART_BITS[which];
    return;
  }
  const size_t n = std::strlen(text);
  slot = std::make_unique<char[]>(n + 1);
  std::memcpy(slot.get(), text, n + 1);
  const int needed = 1 + count_of(text, "|N");
  if (needed > lines_) lines_ = needed;
  flags_ |= PART_BITS[which];
}

int tsHeaderFooter::lines_height(dspGraphicsContext* ctx) const {
  const int h = ctx != nullptr ? ctx->CharPixelsHigh() : 0;
  return lines_ * h + h / 2;
}

void tsHeaderFooter::write(tsArchive& ar, uint16_t) const {
  ar << static_cast<int32_t>(lines_) << flags_;
  // Only a document written already is referred to; another would be written whole inside this
  // record. Otherwise the reference is empty.
  const bool referable = document_ != nullptr && ar.IsWritten(document_);
  ar.WriteObject(referable ? static_cast<const tsObject*>(document_) : nullptr);
  ar.Write_Bits(part(0) != nullptr, part(1) != nullptr, part(2) != nullptr);
  for (int p = 0; p < 3; ++p)
    if (part(p) != nullptr) ar.Write_String(part(p));
}

void tsHeaderFooter::read(tsArchive& ar, uint16_t) {
  int32_t lines = 0;
  uint32_t flags = 0;
  ar >> lines >> flags;
  // The reference is the document being read (or none); anything else is not a document's record.
  tsObject* document = ar.ReadObject(document_class(ar.getDocument()));
  if (document != nullptr && document != static_cast<tsObject*>(ar.getDocument()))
    throw tsSerialException(tsSerialException::WRONG_REFERENCE);
  int has[3] = {0, 0, 0};
  ar.Read_Bits(has[0], has[1], has[2]);
  std::string texts[3];
  for (int p = 0; p < 3; ++p)
    if (has[p] != 0) texts[p] = ar.Read_String();
  // Lines are counted again from the texts; a stored count only raises them.
  lines_ = lines >= 0 && lines < 1000 ? lines : 1;
  flags_ = flags;
  if (document != nullptr) document_ = static_cast<docDocument*>(ar.getDocument());
  for (int p = 0; p < 3; ++p) {
    if (has[p] != 0) {
      set_part(p, texts[p].c_str());
    } else {
      parts_[static_cast<size_t>(p)].reset();
      flags_ &= ~PART_BITS[p];
    }
  }
}

// ---- configuration text and legacy codes

std::string format_header_footer_config(const tsHeaderFooter& header, const tsHeaderFooter& footer) {
  return config_record(header) + " " + config_record(footer);
}

size_t format_header_footer_config(char* out, size_t size, const tsHeaderFooter& header,
                                   const tsHeaderFooter& footer) {
  const std::string text = format_header_footer_config(header, footer);
  if (out != nullptr && size > 0) {
    const size_t n = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
  }
  return text.size();
}

bool parse_header_footer_config(const std::string& text, tsHeaderFooter& header, tsHeaderFooter& footer) {
  std::istringstream in(text);
  int numbers[4] = {0, 0, 0, 0};
  std::string parts[6];
  if (!(in >> numbers[0] >> numbers[1] >> parts[0] >> parts[1] >> parts[2] >> numbers[2] >> numbers[3] >> parts[3] >>
        parts[4] >> parts[5]))
    return false;
  tsHeaderFooter* records[2] = {&header, &footer};
  for (int r = 0; r < 2; ++r) {
    tsHeaderFooter& record = *records[r];
    record.set_enabled(numbers[2 * r + 1] != 0);
    record.set_lines(1);
    for (int p = 0; p < 3; ++p) {
      std::string field = parts[3 * r + p];
      if (field.size() > MAX_PART_TEXT) field.resize(MAX_PART_TEXT);
      for (char& c : field)
        if (c == '^') c = ' ';
      record.set_part(p, field == EMPTY_PART ? nullptr : field.c_str());
    }
  }
  return true;
}

std::string convert_legacy_field_codes(const std::string& text) {
  std::string out = text;
  replace_first(out, "|P", "{n}");
  replace_first(out, "|F", "{f}");
  replace_first(out, "|D", "{d}");
  replace_first(out, "|T", "{t}");
  for (size_t at = out.find("|N"); at != std::string::npos; at = out.find("|N", at + 1)) out.replace(at, 2, "\n");
  return out;
}

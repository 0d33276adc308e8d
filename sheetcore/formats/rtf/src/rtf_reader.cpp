#include "rtf/rtf_reader.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "bitmaps/bitmap_text.h"
#include "rtf/character_stream.h"
#include "rtf/region_objects.h"
#include "rtf/rtf_keywords.h"
#include "sheetcore/gui_service.h"
#include "sheetcore/picture_regions.h"
#include "sheetcore/region.h"
#include "sheetmath/eq_region.h"
#include "textdata/text_style.h"

using namespace rtf;

namespace {

bool is_letter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(int c) { return c >= '0' && c <= '9'; }
int hex_value(int c) {
  if (is_digit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The character a character keyword stands for; -1 for other keywords.
int character_of(int id, int value) {
  switch (id) {
    case kPar: return 13;
    case kTab: return 9;
    case kSingleQuote: return 39;
    case kDoubleQuote: return 34;
    case kEscaped:
    case kHex: return value;
    default: return -1;
  }
}

int attribute_value(int value) { return value == -1 || value != 0 ? 1 : 0; }

}  // namespace

RTFReader::RTFReader(CharacterStream& in, GUIService* gui, int resolution)
    : in_(in), gui_(gui), frames_(1), resolution_(resolution > 0 ? resolution : 96) {}

RTFReader::~RTFReader() {
  if (region_ != nullptr) region_->destroy();
}

void RTFReader::add_pair(Map& map, int key, int value) {
  if (std::find(map.begin(), map.end(), std::pair{key, value}) == map.end()) map.emplace_back(key, value);
}

const int* RTFReader::look_up(const Map& map, int key) {
  for (const auto& pair : map)
    if (pair.first == key) return &pair.second;
  return nullptr;
}

bool RTFReader::open_group() {
  if (depth_ >= kMaxDepth) {
    too_deep_ = failed_ = true;
    return false;
  }
  frames_.push_back(frames_.back());
  ++depth_;
  return true;
}

void RTFReader::close_group() {
  if (frames_.size() > 1) frames_.pop_back();
  if (depth_ > 0) --depth_;
}

int RTFReader::twips_to_pixels(int twips) const {
  return static_cast<int>(static_cast<int64_t>(twips) * resolution_ / 1440);
}

int RTFReader::read_control(int& id, int& value) {
  value = -1;
  const int c = in_.get();
  if (c == CharacterStream::kEnd) return 0;
  if (is_letter(c) || is_digit(c)) {
    std::string word;
    int64_t number = 0;
    int digits = 0;
    bool negative = false;
    if (is_letter(c)) {
      word.push_back(static_cast<char>(c));
      while (word.size() < kMaxWord && is_letter(in_.peek())) word.push_back(static_cast<char>(in_.get()));
      if (in_.peek() == '-') {
        in_.get();
        negative = true;
      }
    } else {
      number = c - '0';
      digits = 1;
    }
    while (digits < kMaxWord && is_digit(in_.peek())) {
      number = std::min<int64_t>(number * 10 + (in_.get() - '0'), INT32_MAX);
      ++digits;
    }
    if (digits > 0) value = static_cast<int>(negative ? -number : number);
    if (in_.peek() == ' ') in_.get();
    id = keyword_id(word.c_str());
  } else {
    const char symbol[2] = {static_cast<char>(c), 0};
    id = keyword_id(symbol);
    if (id == kEscaped) value = c;
    if (id == kHex) {
      int v = 0;
      for (int k = 0; k < 2 && hex_value(in_.peek()) >= 0; ++k) v = v * 16 + hex_value(in_.get());
      value = v;
    }
  }
  const int character = character_of(id, value);
  if (character >= 0) value = character;
  return 1;
}

template <class Control, class Text>
void RTFReader::walk_group(Control control, Text text, bool skip_marked) {
  const int entry = depth_;
  while (depth_ >= entry && !failed_) {
    const int c = in_.get();
    if (c == CharacterStream::kEnd || c == 0) {
      failed_ = true;
      return;
    }
    if (c == '{') {
      if (!open_group()) return;
    } else if (c == '}') {
      close_group();
    } else if (c == '\\') {
      int id = 0, value = -1;
      if (read_control(id, value) == 0) {
        failed_ = true;
        return;
      }
      if (id == kSkipGroup && skip_marked)
        skip_group();
      else if (id == kBin)
        skip_bytes(value);
      else
        control(id, value);
    } else {
      text(c);
    }
  }
}

void RTFReader::skip_group() {
  walk_group([](int, int) {}, [](int) {});
}

void RTFReader::skip_bytes(int count) {
  // Bounded by what is left of the input.
  for (int k = 0; k < count && in_.get() != CharacterStream::kEnd; ++k) {
  }
}

void RTFReader::append(char c) {
  text_.push_back(c);
  ++run_chars_;
  ++paragraph_chars_;
}

bool RTFReader::is_property(int id) const {
  return (id >= kPlain && id <= kLink && id != kPar) || id == kRightIndent;
}

template <class Properties>
bool RTFReader::apply_shared(Properties& p, int id, int value) const {
  switch (id) {
    case kColour:
      if (const int* colour = look_up(colour_map_, value)) p.colour = *colour;
      return true;
    case kFont:
      if (const int* font = look_up(font_map_, value)) p.font = *font;
      return true;
    case kFontSize: p.size = value / 2; return true;
    case kBold: p.bold = attribute_value(value); return true;
    case kItalic: p.italic = attribute_value(value); return true;
    case kUnderline: p.underline = attribute_value(value); return true;
    case kStrike: p.strike = attribute_value(value); return true;
    case kDown: p.script = 1; return true;
    case kUp: p.script = 2; return true;
    case kLeftIndent: p.left = twips_to_pixels(value); return true;
    case kFirstIndent: p.first = twips_to_pixels(value); return true;
    case kRightIndent: p.right = twips_to_pixels(value); return true;
    case kAlignLeft: p.alignment = 0; return true;
    case kAlignRight: p.alignment = 1; return true;
    case kAlignCentre: p.alignment = 2; return true;
    case kAlignJustify: p.alignment = 3; return true;
    default: return false;
  }
}

void RTFReader::apply_change(int id, int value) {
  RTFPropertyFrame& f = top();
  if (apply_shared(f, id, value)) return;
  switch (id) {
    case kPlain: {
      const int* font = look_up(font_map_, default_font_);
      f.colour = 0;
      f.font = font ? *font : 0;
      f.size = 0;
      f.bold = f.italic = f.underline = f.strike = f.script = -1;
      break;
    }
    case kParDefault:
      f.left = f.first = f.right = -1;
      f.alignment = -1;
      tabs_.clear();
      break;
    case kLink: f.link = value; break;
    default: break;
  }
}

void RTFReader::dispatch(int id, int value) {
  switch (id) {
    case kFontTable: read_font_table(); return;
    case kColourTable: read_colour_table(); return;
    case kStyleSheet: read_style_sheet(); return;
    case kObject:
      // Object groups carry archived regions only in record files; memory text skips them
      // and reads on.
      if (in_.record_file() == nullptr || run_chars_ > 0 || region_ != nullptr)
        skip_group();
      else
        read_object_group();
      return;
    case kSkipGroup: skip_group(); return;
    case kBin: skip_bytes(value); return;
    case kDefaultFont: default_font_ = value; return;
    case kStyle:
      if (const int* position = look_up(style_map_, value);
          position && *position >= 1 && *position <= static_cast<int>(styles_.size()))
        pending_style_ = *position - 1;
      return;
    case kTabStop: tabs_.push_back(twips_to_pixels(value)); return;
    default: break;
  }
  if (const int character = character_of(id, value); character >= 0) {
    append(static_cast<char>(character));
    return;
  }
  if (!is_property(id)) return;
  const bool text_pending = run_chars_ > 0 || region_ != nullptr;
  if (text_pending || (id == kParDefault && (paragraph_chars_ > 0 || pending_style_ >= 0))) {
    change_pending_ = true;
    change_id_ = id;
    change_value_ = value;
  } else {
    apply_change(id, value);
  }
}

bool RTFReader::step() {
  int c;
  bool retaken = false;
  if (brace_pending_) {
    c = brace_;
    brace_pending_ = false;
    retaken = true;
  } else {
    c = in_.get();
  }
  if (c == CharacterStream::kEnd || c == 0) return false;
  if (c == '\r' || c == '\n') return true;
  if (c == '\\') {
    int id = 0, value = -1;
    if (read_control(id, value) == 0) return false;
    dispatch(id, value);
    return !failed_;
  }
  if (c == '{' || c == '}') {
    const bool text_pending = run_chars_ > 0 || region_ != nullptr;
    const bool closes_outermost = c == '}' && depth_ == 1 && paragraph_chars_ > 0;
    if (!retaken && (pending_style_ >= 0 || text_pending || closes_outermost)) {
      brace_pending_ = true;
      brace_ = static_cast<char>(c);
      return true;
    }
    if (c == '{') return open_group();
    close_group();
    return true;
  }
  append(static_cast<char>(c));
  return true;
}

void RTFReader::deliver(RTFRun& run) {
  run.style = pending_style_;
  pending_style_ = -1;
  run.region = region_;
  region_ = nullptr;
  run.text = run.region ? std::string() : text_;
  run.count = run.region ? 1 : run_chars_;
  run_chars_ = 0;
  const bool ends_paragraph =
      (change_pending_ && change_id_ == kParDefault) || (brace_pending_ && brace_ == '}' && depth_ == 1);
  run.paragraph_length = ends_paragraph ? paragraph_chars_ : 0;
  if (ends_paragraph) paragraph_chars_ = 0;
  run.props = top();
  run.tabs = tabs_;
}

int RTFReader::next_run(RTFRun& run) {
  if (failed_) return 0;
  if (depth_ != 0) text_.clear();
  if (change_pending_) {
    change_pending_ = false;
    apply_change(change_id_, change_value_);
  }
  for (;;) {
    const bool ok = step();
    if (ok && (change_pending_ || brace_pending_)) {
      deliver(run);
      return 1;
    }
    if (!ok || depth_ == 0) return 0;
  }
}

void RTFReader::read_object_group() {
  int kind = kEquation;
  docRegion* read = nullptr;
  // Inside the group the marked destinations (objclass, objdata) are read, not skipped.
  walk_group(
      [&](int id, int) {
        if (id == kEquation || id == kBitmap) kind = id;
        if (id == kObjData && read == nullptr) read = read_object_data(kind);
      },
      [](int) {}, false);
  if (read == nullptr) return;
  if (failed_) {
    read->destroy();
    return;
  }
  // Delivered as the next run, one character of the paragraph.
  region_ = read;
  ++paragraph_chars_;
  change_pending_ = true;
  change_id_ = kNoChange;
  change_value_ = -1;
}

docRegion* RTFReader::read_object_data(int kind) {
  // Record files break lines before control words.
  while (in_.peek() == '\r' || in_.peek() == '\n') in_.get();
  if (in_.peek() != '\\') return nullptr;
  in_.get();
  int id = 0, value = -1;
  if (read_control(id, value) == 0 || id != kBin || value <= 0) return nullptr;
  TSRY_FILE* file = in_.record_file();
  // Read in pieces: what is kept never exceeds what the file really held.
  const auto count = static_cast<size_t>(value);
  std::vector<uint8_t> bytes;
  BitsDecoder decoder;
  decoder.start(file);
  constexpr size_t kPiece = 1000;
  while (bytes.size() < count) {
    const size_t had = bytes.size();
    const size_t want = std::min(kPiece, count - had);
    bytes.resize(had + want);
    const size_t got = decoder.read(file, bytes.data() + had, want);
    bytes.resize(had + got);
    if (got < want) return nullptr;
  }
  const tsRuntimeClass* expected =
      kind == kBitmap ? &BitmapRegion::tsclassBitmapRegion : &eqRegion::tsclasseqRegion;
  return region_from_archive_bytes(bytes, gui_ != nullptr ? gui_->get_doc() : nullptr, expected);
}

std::string RTFReader::read_name(int first, bool& ended) {
  std::string name;
  ended = false;
  for (int c = first;; c = in_.get()) {
    if (c == ';') {
      ended = true;
      return name;
    }
    if (c != '\r' && c != '\n' && name.size() < kMaxName) name.push_back(static_cast<char>(c));
    const int next = in_.peek();
    if (next == CharacterStream::kEnd || next == 0 || next == '{' || next == '}' || next == '\\') return name;
  }
}

void RTFReader::read_colour_table() {
  int red = -1, green = -1, blue = -1;
  int index = 0;
  walk_group(
      [&](int id, int value) {
        if (id == kRed) red = value;
        if (id == kGreen) green = value;
        if (id == kBlue) blue = value;
      },
      [&](int c) {
        if (c != ';') return;
        int colour = 0;
        if (red >= 0 && green >= 0 && blue >= 0 && gui_ != nullptr)
          colour = gui_->get_colrid(GUIService::Rgb{static_cast<uint8_t>(std::min(red, 255)),
                                                    static_cast<uint8_t>(std::min(green, 255)),
                                                    static_cast<uint8_t>(std::min(blue, 255))});
        add_pair(colour_map_, index++, colour);
        red = green = blue = -1;
      });
}

void RTFReader::read_font_table() {
  int number = -1, family = -1, charset = -1;
  std::string name;
  bool named = false;
  const auto end_entry = [&] {
    if (named && charset < 0) charset = installed_charset(name.c_str());
    int font = 0;
    if (number >= 0 && family >= 0 && charset >= 0 && named && gui_ != nullptr)
      font = gui_->get_fmlyid(name.c_str(), family, charset);
    add_pair(font_map_, number, font);
    number = family = charset = -1;
    name.clear();
    named = false;
  };
  walk_group(
      [&](int id, int value) {
        if (id == kFont) number = value;
        if (id >= kFamilyNil && id <= kFamilyBidi) family = id - kFamilyNil;
        if (id == kCharset) charset = value;
      },
      [&](int c) {
        if (c == '\r' || c == '\n') return;
        if (c == ';') {
          end_entry();
        } else if (c != ' ' || named) {
          bool ended = false;
          name += read_name(c, ended);
          if (name.size() > kMaxName) name.resize(kMaxName);
          named = true;
          if (ended) end_entry();
        }
      });
}

void RTFReader::read_style_sheet() {
  RTFStyleRecord style;
  int number = 0;
  walk_group(
      [&](int id, int value) {
        if (!apply_shared(style, id, value) && id == kStyle) number = value;
      },
      [&](int c) {
        if (c == '\r' || c == '\n' || c == ' ') return;
        bool ended = false;
        const std::string name = read_name(c, ended);
        style.name = name;
        const auto found = std::find_if(styles_.begin(), styles_.end(),
                                        [&](const RTFStyleRecord& s) { return s.name == name; });
        if (found == styles_.end()) styles_.push_back(style);
        const auto at = std::find_if(styles_.begin(), styles_.end(),
                                     [&](const RTFStyleRecord& s) { return s.name == name; });
        add_pair(style_map_, number, static_cast<int>(at - styles_.begin()) + 1);
        style = RTFStyleRecord{};
      });
}

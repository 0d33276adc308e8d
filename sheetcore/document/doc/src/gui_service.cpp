#include "sheetcore/gui_service.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>

#include "display/display_format.h"
#include "display/font_faces.h"
#include "draw/graphics_context.h"
#include "records/record_file.h"
#include "sheetcore/application_host.h"
#include "sheetcore/clipboard.h"

// ---- the service

GUIService::GUIService(docDocument* doc) : doc_(doc) {
  reset_colours();
  register_default_formats();
  clipboard_cache_contents();
}

GUIService::~GUIService() {
  for (dspGraphicsContext* gc : memory_contexts_) delete_graphics_context(gc);
}

void GUIService::load_families() {
  families_.clear();
  current_ = 0;
  font_face_list& faces = font_face_list::instance();
  if (!faces.built()) faces.fill();
  for (int i = 0; i < faces.count(); ++i) {
    Family f;
    f.name = faces.face_at(i);
    f.charset = faces.charset_at(i);
    font_size_list& sizes = font_size_list::instance();
    sizes.clear();
    sizes.load(f.name.c_str());
    for (int k = 0; k < sizes.count(); ++k) f.sizes.push_back(sizes.at(k).points);
    families_.push_back(std::move(f));
  }
}

int GUIService::give_family(int position, int& index, std::string& name, int& pitch, int& charset) {
  if (position < 0 || position >= family_count()) return 0;
  current_ = position;
  const Family& f = families_[static_cast<size_t>(position)];
  index = position + 1;
  name = f.name;
  pitch = f.pitch_and_family;
  charset = f.charset;
  return 1;
}

int GUIService::get_curr_fmly(int index, std::string& name, int& pitch, int& charset) {
  int ignored = 0;
  return give_family(index - 1, ignored, name, pitch, charset);
}

int GUIService::get_frst_fmly(int& index, std::string& name, int& pitch, int& charset) {
  return give_family(0, index, name, pitch, charset);
}

int GUIService::get_last_fmly(int& index, std::string& name, int& pitch, int& charset) {
  return give_family(family_count() - 1, index, name, pitch, charset);
}

int GUIService::get_next_fmly(int& index, std::string& name, int& pitch, int& charset) {
  return give_family(current_ + 1, index, name, pitch, charset);
}

int GUIService::get_prev_fmly(int& index, std::string& name, int& pitch, int& charset) {
  return give_family(current_ - 1, index, name, pitch, charset);
}

int GUIService::get_near_fmly(int& index, std::string& name, int& pitch, int& charset, const char* want_name,
                              int, int want_charset) {
  if (families_.empty()) return 0;
  int position = 0;
  const auto by_name = std::find_if(families_.begin(), families_.end(), [&](const Family& f) {
    return want_name != nullptr && strcasecmp(f.name.c_str(), want_name) == 0;
  });
  if (by_name != families_.end()) {
    position = static_cast<int>(by_name - families_.begin());
  } else {
    const auto by_set = std::find_if(families_.begin(), families_.end(),
                                     [&](const Family& f) { return f.charset == want_charset; });
    if (by_set != families_.end()) position = static_cast<int>(by_set - families_.begin());
  }
  return give_family(position, index, name, pitch, charset);
}

int GUIService::get_curr_size(int family, int size_index, int& size) {
  if (family < 1 || family > family_count()) return 0;
  current_ = family - 1;
  const std::vector<int>& sizes = families_[static_cast<size_t>(current_)].sizes;
  if (size_index < 0 || size_index >= static_cast<int>(sizes.size())) return 0;
  size = sizes[static_cast<size_t>(size_index)];
  return 1;
}

int GUIService::get_fmlyid(const char* name, int kind, int charset) {
  const std::string wanted = name != nullptr ? name : "";
  for (size_t i = 0; i < families_.size(); ++i) {
    const Family& f = families_[i];
    const int k = (f.pitch_and_family >> 4) & 0xF;
    if (f.name == wanted && (k == kind || k == 0 || kind == 0) && f.charset == charset)
      return static_cast<int>(i) + 1;
  }
  Family added;
  added.name = wanted;
  added.pitch_and_family = (kind & 0xF) << 4;
  added.charset = charset;
  families_.push_back(std::move(added));
  return family_count();
}

int GUIService::get_colrid(const tsryRGBcolor& colour) {
  return get_colrid(Rgb{static_cast<uint8_t>(colour.red()), static_cast<uint8_t>(colour.green()),
                        static_cast<uint8_t>(colour.blue())});
}

int GUIService::get_curr_colr(int id, tsryRGBcolor& colour) {
  Rgb rgb;
  if (get_curr_colr(id, rgb) == 0) return 0;
  colour = tsryRGBcolor(rgb.red, rgb.green, rgb.blue);
  return 1;
}

tsFont* GUIService::get_font(dspIC* ic, int family, int points, int bold, int italic, int underline, int strike,
                             bool script) {
  if (family < 1 || family > family_count() || points <= 0) return nullptr;
  if (script) points = std::max(1, 4 * points / 5);
  const auto key = std::make_tuple(family, points, bold == 1, italic == 1, underline == 1, strike == 1);
  if (const auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
  if (ic == nullptr) return nullptr;
  LOGFONT description;
  description.lfHeight = -points_to_font_height(points);
  description.lfWeight = bold == 1 ? 700 : 400;
  description.lfItalic = italic == 1 ? 1 : 0;
  description.lfUnderline = underline == 1 ? 1 : 0;
  description.lfStrikeOut = strike == 1 ? 1 : 0;
  const Family& f = families_[static_cast<size_t>(family - 1)];
  description.lfCharSet = static_cast<uint8_t>(f.charset);
  std::snprintf(description.lfFaceName, sizeof description.lfFaceName, "%s", f.name.c_str());
  tsFont* font = ic->create_font_indirect(description);
  if (font == nullptr) return nullptr;
  fonts_[key].reset(font);
  return font;
}

int GUIService::display_get_extents(dspIC* ic, const char* text, int length, int family, int points, int bold,
                                    int italic, int underline, const std::vector<int>& tabs, TextExtents& out) {
  out = TextExtents();
  if (ic == nullptr || text == nullptr || length < 0) return 0;
  tsFont* font = get_font(ic, family, points, bold, italic, underline);
  if (font == nullptr) return 0;
  tsFont* previous = ic->dspSelectFont(font);
  const size_t tab_count = std::min<size_t>(tabs.size(), 32);
  int x = 0;
  for (int i = 0; i < length; ++i) {
    if (text[i] == '\t') {
      const auto next = std::find_if(tabs.begin(), tabs.begin() + static_cast<long>(tab_count),
                                     [&](int stop) { return stop > x; });
      if (next != tabs.begin() + static_cast<long>(tab_count)) x = *next;
    } else {
      x += ic->CurrentTextWidth(text + i, 1);
    }
    out.positions.push_back(x);
  }
  out.width = x;
  out.height = ic->CurrentTextHeight(text, length);
  out.ascent = ic->CharPixelsAscent();
  ic->dspSelectFont(previous);
  return 1;
}

int GUIService::display_logperdev(dspGraphicsContext* gc, double& x, double& y) const {
  if (gc == nullptr) return 0;
  constexpr int kProbe = 6000;
  x = static_cast<double>(kProbe) / gc->to_printer_dx(kProbe);
  y = static_cast<double>(kProbe) / gc->to_printer_dy(kProbe);
  return 1;
}

dspGraphicsContext* GUIService::display_create_memorycontext(dspGraphicsContext* gc, int, int) {
  dspGraphicsContext* memory = dspGraphicsContext::NewScreenGC();
  if (memory == nullptr) return nullptr;
  if (gc != nullptr) memory->CreateMemoryGC(gc);
  memory_contexts_.push_back(memory);
  return memory;
}

int GUIService::display_destroy_memorycontext(dspGraphicsContext* gc) {
  const auto it = std::find(memory_contexts_.begin(), memory_contexts_.end(), gc);
  if (gc == nullptr || it == memory_contexts_.end()) return 0;
  memory_contexts_.erase(it);
  delete_graphics_context(gc);
  return 1;
}

int GUIService::display_xordraw_line(dspGraphicsContext* gc, int x1, int y1, int x2, int y2, int, int, int) {
  if (gc == nullptr) return 0;
  gc->xor_draw_line(x1, y1, x2, y2);
  return 1;
}

int GUIService::display_backdraw_line(dspGraphicsContext* gc, int x1, int y1, int x2, int y2) {
  if (gc == nullptr) return 0;
  const DisplayFormat* format = gc->get_display_format();
  const tsryRGBcolor background = format != nullptr ? format->background_color : tsryRGBcolor(255, 255, 255);
  tsPen* pen = gc->create_pen(0, gc->CurrentPenWeight(), background);
  if (pen == nullptr) return 0;
  tsPen* old = gc->dspSelectPen(pen);
  gc->dspLine(x1, y1, x2, y2);
  gc->dspSelectPen(old);
  delete pen;
  return 1;
}

// ---- clipboard

void GUIService::add_clipboard_format(int key, const std::string& system_format) {
  if (key <= 0 || (key & (key - 1)) != 0) return;
  formats_.emplace_back(key, system_format);
}

const std::string* GUIService::system_format(int key) const {
  for (const auto& [k, name] : formats_)
    if (k == key) return &name;
  return nullptr;
}

int GUIService::clipboard_set_format(int key, const void* data, size_t size, int open_and_close) {
  const std::string* format = system_format(key);
  if (format == nullptr || (data == nullptr && size != 0)) return 0;
  Clipboard& clipboard = application_host().clipboard();
  if (open_and_close != 0 && !clipboard.open()) return 0;
  const auto* bytes = static_cast<const uint8_t*>(data);
  bool ok = clipboard.set(*format, std::vector<uint8_t>(bytes, bytes + size));
  if (open_and_close != 0) ok = clipboard.close() && ok;
  return ok ? 1 : 0;
}

int GUIService::clipboard_cache_contents() {
  cached_bits_ = 0;
  for (const auto& [key, name] : formats_)
    if (application_host().clipboard().has(name)) cached_bits_ |= static_cast<uint32_t>(key);
  return 1;
}

int GUIService::clipboard_get_contents(uint32_t& bits) {
  if (clipboard_cache_contents() == 0) return 0;
  bits = cached_bits_;
  return 1;
}

uint32_t GUIService::clipboard_contains(uint32_t bits) {
  if (clipboard_cache_contents() == 0) return 0;
  return cached_bits_ & bits;
}

int GUIService::clipboard_lock_format(int key, const uint8_t*& data, size_t& size) {
  const std::string* format = system_format(key);
  if (format == nullptr) return 0;
  Clipboard& clipboard = application_host().clipboard();
  if (!clipboard.open()) return 0;
  const std::vector<uint8_t>* bytes = clipboard.get(*format);
  if (bytes == nullptr) {
    clipboard.close();
    return 0;
  }
  data = bytes->data();
  size = bytes->size();
  return 1;
}

int GUIService::clipboard_unlock_format(int key, const uint8_t*, size_t) {
  if (system_format(key) == nullptr) return 0;
  return application_host().clipboard().close() ? 1 : 0;
}

TSRY_FILE* GUIService::clipboard_lock_format(int key) {
  const uint8_t* data = nullptr;
  size_t size = 0;
  if (clipboard_lock_format(key, data, size) == 0) return nullptr;
  TSRY_FILE* file = new_memory_record_file();
  if (file == nullptr ||
      attach_global_to_record_file(file, std::string_view(reinterpret_cast<const char*>(data), size)) != 1 ||
      begin_memory_record_file(file) != 1) {
    if (file != nullptr) free_record_file(file);
    application_host().clipboard().close();
    return nullptr;
  }
  file->length = size;
  return file;
}

int GUIService::clipboard_unlock_format(int key, TSRY_FILE* file) {
  if (file != nullptr) free_record_file(file);
  return clipboard_unlock_format(key, nullptr, 0);
}

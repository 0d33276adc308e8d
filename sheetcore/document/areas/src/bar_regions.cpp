#include <array>
#include <cstring>
#include <memory>

#include "bitmaps/dibitmap.h"
#include "draw/gdi_objects.h"
#include "draw/gdi_records.h"
#include "draw/graphics_context.h"
#include "resources/language_resources.h"
#include "sheetcore/bar_drawing.h"
#include "sheetcore/region_kinds.h"

namespace {

enum BarPicture { START_AREA, END_AREA, START_LOCK, END_LOCK, COLLAPSED_AREA, COLLAPSED_LOCK, PICTURE_COUNT };
constexpr std::array<const char*, PICTURE_COUNT> kPictureNames{
    "IDB_STARTAREA", "IDB_ENDAREA", "IDB_STARTLOCK", "IDB_ENDLOCK", "IDB_CollapsedArea", "IDB_CollapsedLock"};

// Shared by every bar; loaded on first use, freed when the application closes.
std::array<std::unique_ptr<ts_dibitmap>, PICTURE_COUNT>& pictures() {
  static std::array<std::unique_ptr<ts_dibitmap>, PICTURE_COUNT> shared;
  return shared;
}

ts_dibitmap* picture(BarPicture which) {
  std::unique_ptr<ts_dibitmap>& slot = pictures()[which];
  if (!slot) {
    auto loaded = std::make_unique<ts_dibitmap>();
    if (load_dibitmap_resource(kPictureNames[which], *loaded)) slot = std::move(loaded);
  }
  return slot.get();
}

// Arial at 8.5 points on the screen's 96 logical units an inch.
LOGFONT bar_font() {
  LOGFONT lf;
  lf.lfHeight = -(85 * 96 / 720);
  std::strncpy(lf.lfFaceName, "Arial", sizeof lf.lfFaceName - 1);
  return lf;
}

// Draws the bar's text in the bar font and answers its width.
int32_t draw_text(dspGraphicsContext* gc, const BarDrawing& d) {
  std::unique_ptr<tsFont> font{gc->create_font_indirect(bar_font())};
  tsFont* previous_font = font ? gc->dspSelectFont(font.get()) : nullptr;
  const eBkModes previous_mode = static_cast<eBkModes>(gc->dspSetBkMode(BK_TRANSPARENT));
  const uint32_t previous_align = gc->dspSetTextAlign(0x18);
  gc->dspTextOut(d.text_x, d.baseline_y, d.text.c_str(), static_cast<int>(d.text.size()));
  shpPoint extent{0, 0};
  gc->dspGetTextExtentPoint(d.text.c_str(), static_cast<uint32_t>(d.text.size()), &extent);
  gc->dspSetTextAlign(previous_align);
  gc->dspSetBkMode(previous_mode);
  if (font) gc->dspSelectFont(previous_font);
  return extent.x;
}

BarLook look_of(ts_dibitmap* icon, int32_t height, const AreaBarOptions& bar) {
  BarLook look;
  look.icon_width = icon != nullptr ? static_cast<int32_t>(icon->Width()) : 0;
  look.height = height;
  look.show_icon = icon != nullptr;
  look.show_name = bar.getShowName();
  look.show_border = bar.getShowBorder();
  look.show_time_stamp = bar.getShowTimeStamp();
  look.locked = bar.locked();
  look.name = bar.name();
  look.time_stamp = bar.getTimeStamp();
  return look;
}

void draw_line(dspGraphicsContext* gc, const BarDrawing& d) {
  static const tsryRGBcolor kGrey{128, 128, 128};
  std::unique_ptr<tsPen> pen{gc->create_pen(PEN_SOLID, 1, kGrey)};
  if (!pen) return;
  tsPen* previous = gc->dspSelectPen(pen.get());
  gc->dspMoveTo(d.line_x0, d.line_y);
  gc->dspLineTo(d.line_x1, d.line_y);
  gc->dspSelectPen(previous);
}

}  // namespace

int Lock::getBitmapWidth() {
  const ts_dibitmap* p = picture(START_AREA);
  return p != nullptr ? static_cast<int>(p->Width()) : 0;
}

int Lock::getBitmapHeight() {
  const ts_dibitmap* p = picture(START_AREA);
  return p != nullptr ? static_cast<int>(p->Height()) : 0;
}

void Lock::closing_app() {
  for (auto& p : pictures()) p.reset();
}

shpBox Lock::natural_box() {
  const int w = getBitmapWidth(), h = getBitmapHeight();
  return shpBox(0, 0, w + 8000, h - 1, w, h);
}

void Lock::show(dspGraphicsContext* gc) {
  if (gc == nullptr) return;
  const bool start = is_start();
  ts_dibitmap* icon = nullptr;
  if (show_icon_) icon = picture(start ? (locked() ? START_LOCK : START_AREA) : (locked() ? END_LOCK : END_AREA));
  if (icon != nullptr) gc->draw_dibitmap(0, 0, icon);

  const BarLook look = look_of(icon, getBox().height(), *this);
  const BarDrawing d = marker_drawing(look, start);
  if (!d.text.empty()) draw_text(gc, d);
  if (d.line) draw_line(gc, d);
  show_border(gc);
}

void CollapseBar::Init(const shpBox& from) {
  setBox(from);
  error_ = 0;
  area_handle_ = 0;
  locked_ = false;
  show_name_ = false;
  show_icon_ = true;
  show_border_ = true;
  show_time_stamp_ = false;
  SetFlag(0u, RF_REMOVE_AFTER_KEY);
}

void CollapseBar::setBox(shpBox b) { docRegion::setBox(at_left_margin(b)); }

void CollapseBar::pack(dspIC*) {
  const ts_dibitmap* icon = picture(COLLAPSED_AREA);
  const int32_t w = icon != nullptr ? static_cast<int32_t>(icon->Width()) : 0;
  const int32_t h = icon != nullptr ? static_cast<int32_t>(icon->Height()) : 0;
  const shpBox b = getBox();
  docRegion::setBox(shpBox(b.left(), b.top(), b.left() + 8000 + w, b.top() + h - 1, b.left(), b.top()));
}

void CollapseBar::show(dspGraphicsContext* gc) {
  if (gc == nullptr) return;
  ts_dibitmap* icon = show_icon_ ? picture(locked_ ? COLLAPSED_LOCK : COLLAPSED_AREA) : nullptr;
  if (icon != nullptr) gc->draw_dibitmap(0, 0, icon);
  const BarLook look = look_of(icon, getBox().height(), *this);
  BarDrawing d = collapse_bar_drawing(look, 0);
  if (!d.text.empty()) d = collapse_bar_drawing(look, draw_text(gc, d));
  if (d.line) draw_line(gc, d);
  show_border(gc);
}

// The include region: loading its worksheet into the shadow list, its layout and drawing with
// the caption and, when the file could not be loaded, the message pointing at it.
#include <memory>

#include "bitmaps/dibitmap.h"
#include "draw/graphics_context.h"
#include "locators/locator.h"
#include "platform/message_texts.h"
#include "resources/language_resources.h"
#include "records/record_io.h"
#include "sheetcore/area_records.h"
#include "sheetcore/callout_label.h"
#include "sheetcore/document.h"
#include "sheetcore/include_loading.h"
#include "sheetcore/region_kinds.h"

namespace {

const tsryRGBcolor kErrorColour{255, 0, 0};
constexpr const char* kNotFound = "file not found";

// Shared by every include; loaded on first use, freed when the application closes.
std::unique_ptr<ts_dibitmap>& icon_slot() {
  static std::unique_ptr<ts_dibitmap> shared;
  return shared;
}

ts_dibitmap* icon() {
  std::unique_ptr<ts_dibitmap>& slot = icon_slot();
  if (!slot) {
    auto loaded = std::make_unique<ts_dibitmap>();
    if (load_dibitmap_resource("IDB_Include", *loaded)) slot = std::move(loaded);
  }
  return slot.get();
}

// Regions leaving the document they were read into belong to no document until the include
// joins a calculation.
void detach_all(docDisplayableObject* list) {
  for (docDisplayableObject* o = list->getFirstKid(); o != nullptr; o = o->getNextSib()) {
    if (auto* r = dynamic_cast<docRegion*>(o)) {
      r->Attach(nullptr);
      if (auto* owner = dynamic_cast<RegionWithComputableShadow*>(r); owner && owner->get_shadow_list())
        detach_all(owner->get_shadow_list());
    }
    if (o == list->getLastKid()) break;
  }
}

// Reads the worksheet at `text` and moves its regions into `list`. Throws what the reader
// throws.
bool read_worksheet_into(docShadowList& list, const std::string& text) {
  if (text.empty()) return false;
  Locator where(text);
  if (where.empty()) return false;
  docDocument sheet(false, nullptr);
  sheet.read(where);
  while (docRegion* r = sheet.first_region()) list.addKid(sheet.unlink_region(r));
  detach_all(&list);
  return true;
}

// The text of a locator as a caption shows it: with its protocol only when it is remote.
std::string shown_place(const std::string& target) {
  if (target.empty()) return {};
  Locator where(target);
  std::string text;
  if (where.empty()) return target;
  const int written = where.IsRemote() ? where.Write(text) : where.WriteNoProtocol(text, 0);
  return written != 0 ? text : target;
}

}  // namespace

Include::Include() {
  SetFlag(0u, RF_REMOVE_AFTER_KEY);
  icon();
}

int32_t Include::icon_width() {
  const ts_dibitmap* p = icon();
  return p != nullptr ? static_cast<int32_t>(p->Width()) : 0;
}

int32_t Include::icon_height() {
  const ts_dibitmap* p = icon();
  return p != nullptr ? static_cast<int32_t>(p->Height()) : 0;
}

void Include::closing_app() { icon_slot().reset(); }

void Include::init_from(const shpBox* box, const std::string& target, int relative) {
  set_target(target);
  set_relative(relative);
  if (box != nullptr) setBox(*box);
  icon();
  SetFlag(0u, RF_REMOVE_AFTER_KEY);
}

std::string Include::target() const {
  for (size_t i = 0; i < attribute_count(); ++i) {
    const docRegionAttribute* a = RegionAttribute(static_cast<int>(i));
    if (a != nullptr && a->kind() == kIncludeLinkKind) return a->command();
  }
  return {};
}

void Include::set_target(const std::string& target) { set_include_link(*this, target); }

std::string Include::caption() const { return include_caption(Msg("Included"), shown_place(target()), relative_ != 0); }

int Include::load(docDocument* doc) {
  tried_ = true;
  const std::string text = target();
  const bool borrowed = getParent() == nullptr && doc != nullptr;
  if (borrowed) setParent(doc);
  error_ = load_included_worksheet(*this, text, [&](docShadowList& list) { return read_worksheet_into(list, text); });
  if (borrowed) setParent(nullptr);
  return error_ == 0 ? 1 : 0;
}

int Include::reload(docDocument* doc) {
  if (doc != nullptr) remove_from_compute_list(doc);
  const int loaded = load(doc);
  if (loaded != 0) {
    set_include_link(*this, target());
    handle_insertion();
  }
  if (doc != nullptr) RegionWithComputableShadow::insert_into_compute_list(doc);
  invalidate_window_rect(1);
  return loaded;
}

void Include::insert_into_compute_list(docDocument* doc) {
  if (!tried_) load(doc);
  RegionWithComputableShadow::insert_into_compute_list(doc);
}

int Include::getErrorInfo(std::string& text, int32_t& x, int32_t& y) {
  if (error_ == 0) return 0;
  const shpBox b = getBox();
  text = kNotFound;
  x = b.left() + icon_width() + 9;
  y = b.bottom() + margin + 2;
  return 1;
}

bool Include::error_tip_in_use() const {
  const FrameworkDocument* framework = doc_ != nullptr ? doc_->framework() : nullptr;
  return framework != nullptr && framework->ErrorTipInUse();
}

void Include::pack(dspIC* ic) {
  // Nothing to measure the caption with: the box stays.
  if (ic == nullptr) return;
  const int32_t w = icon_width(), h = icon_height();
  const std::string text = caption();
  tsFont* previous = ic->current_font();
  ic->dSetCurrentFont(static_cast<FontID>(0));
  const int32_t text_width = ic->CurrentTextWidth(text.c_str(), static_cast<int>(text.size()));
  const int32_t char_height = ic->CharPixelsHigh();
  if (previous != nullptr) ic->dspSelectFont(previous);
  const shpBox old = getBox();
  const int32_t b = border_width;
  const int32_t ax = old.alignPtX(), ay = old.alignPtY();
  int32_t bottom = ay + b + h;
  if (error_ != 0 && !error_tip_in_use()) bottom = ay + h + 2 * char_height;
  setBox(shpBox(ax + b, ay + b, ax + b + w + text_width + 10, bottom, ax, ay));
}

void Include::show(dspGraphicsContext* gc) {
  if (gc == nullptr) return;
  const int32_t w = icon_width(), h = icon_height();
  if (ts_dibitmap* bitmap = icon()) gc->draw_dibitmap(0, 0, bitmap);
  tsFont* previous_font = gc->current_font();
  gc->dSetCurrentFont(static_cast<FontID>(0));
  const uint32_t previous_align = gc->dspSetTextAlign(0x18);
  const std::string text = caption();
  const int32_t x = w + 10, y = h - 3;
  if (error_ == 0) {
    gc->dspTextOut(x, y, text.c_str(), static_cast<int>(text.size()));
  } else {
    gc->dspTextOut(x, y, text.c_str(), kErrorColour);
    if (!error_tip_in_use()) {
      draw_callout_label(gc, shpPoint(w + 9, h - 6), shpPoint(w + 9, h + 2 * gc->CharPixelsHigh() - 3), Msg(kNotFound),
                         kErrorColour);
    } else if (active != 0) {
      doc_->framework()->ShowErrorTip(this);
    }
  }
  gc->dspSetTextAlign(previous_align);
  if (previous_font != nullptr) gc->dspSelectFont(previous_font);
  DrawAnchorPointForViewMode(gc, doc_ != nullptr && doc_->view_mode());
  show_border(gc);
}

int Include::key(int code) {
  if (code != 1) return 0;
  reload(doc_);
  return 1;
}

void Include::leave() {
  invalidate_window_rect(1);
  active = 0;
  docRegion::leave();
  if (error_ != 0 && doc_ != nullptr && doc_->framework() != nullptr) doc_->framework()->HideErrorTip(this);
}

bool Include::DeleteForCut() {
  invalidate_window_rect(1);
  if (error_ != 0 && doc_ != nullptr && doc_->framework() != nullptr) doc_->framework()->HideErrorTip(this);
  SetFlag(RF_REMOVE_AFTER_KEY, RF_REMOVE_AFTER_KEY);
  return true;
}

int Include::read(const char* body_record) {
  if (body_record == nullptr) return 0;
  // The file is kept even when it cannot be loaded now, so that saving again keeps the include.
  set_target(body_record);
  if (doc_ != nullptr) load(doc_);
  return 1;
}

int Include::write(TSRY_FILE* file) const {
  if (file == nullptr) return 0;
  return wrtrec_cstring(file, write_include_record(target())) == 0 ? 1 : 0;
}

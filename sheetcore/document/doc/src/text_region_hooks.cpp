// The text group's hooks and the text region operations that go through them.
#include "sheetcore/text_hooks.h"

#include "sheetcore/text_region.h"

namespace {

TextLayoutHooks* layout_hooks = nullptr;
TextEditHooks* edit_hooks = nullptr;

}  // namespace

void set_text_layout_hooks(TextLayoutHooks* hooks) { layout_hooks = hooks; }
TextLayoutHooks* text_layout_hooks() { return layout_hooks; }
void set_text_edit_hooks(TextEditHooks* hooks) { edit_hooks = hooks; }
TextEditHooks* text_edit_hooks() { return edit_hooks; }

void TextRegion::pack(dspIC* ic) {
  if (layout_hooks != nullptr) layout_hooks->pack(*this, ic);
}

void TextRegion::show(dspGraphicsContext* gc) {
  if (layout_hooks != nullptr) layout_hooks->show(*this, gc);
}

bool TextRegion::caret_rect(shpRect& out) { return layout_hooks != nullptr && layout_hooks->caret_rect(*this, out); }

void TextRegion::resize(const shpBox& box) {
  if (layout_hooks != nullptr) layout_hooks->resize(*this, box);
}

bool TextRegion::SetPageMode(bool page_width, bool push_down) {
  return layout_hooks != nullptr && layout_hooks->set_page_mode(*this, page_width, push_down);
}

void TextRegion::handle_insertion() {
  if (layout_hooks != nullptr) layout_hooks->handle_insertion(*this);
}

void TextRegion::handle_removal() {
  if (layout_hooks != nullptr) layout_hooks->handle_removal(*this);
}

shpBox TextRegion::get_embedded_region_box(docRegion* embedded) {
  shpBox box;
  if (layout_hooks != nullptr && layout_hooks->embedded_region_box(*this, embedded, box)) return box;
  return embedded != nullptr ? embedded->getBox() : box;
}

void TextRegion::embedded_region_resize(docRegion* embedded, const shpBox& box) {
  if (layout_hooks != nullptr) layout_hooks->embedded_region_resize(*this, embedded, box);
}

int TextRegion::enter(int x, int y, int mode) {
  if (edit_hooks != nullptr) return edit_hooks->enter(*this, x, y, mode);
  return docRegion::enter(x, y, mode);
}

void TextRegion::leave() {
  if (edit_hooks != nullptr) return edit_hooks->leave(*this);
  docRegion::leave();
}

void TextRegion::dblclick(const shpPoint& p) {
  if (edit_hooks != nullptr) return edit_hooks->dblclick(*this, p);
  docRegion::dblclick(p);
}

void TextRegion::mouse_down(const shpPoint& at, bool extend) {
  if (edit_hooks != nullptr) edit_hooks->mouse_down(*this, at, extend);
}

void TextRegion::mouse_drag(const shpPoint& at) {
  if (edit_hooks != nullptr) edit_hooks->mouse_drag(*this, at);
}

void TextRegion::mouse_up(const shpPoint& at) {
  if (edit_hooks != nullptr) edit_hooks->mouse_up(*this, at);
}

bool TextRegion::overlaps(const shpRect& other) {
  for (RangeElem* e = embedded_.head(); e != nullptr; e = e->next) {
    const auto* d = dynamic_cast<const EmbedData*>(e->data);
    docRegion* r = d != nullptr && e->length > 0 ? d->object.region() : nullptr;
    if (r == nullptr || d->attached == 0 || !r->slave_region()) continue;
    const shpBox b = r->getBox();
    if (b.left() <= other.right() && other.right() <= b.right() && b.top() <= other.bottom() &&
        other.bottom() <= b.bottom())
      return false;
  }
  return getBox().intersects(other);
}

void TextRegion::set_local_background_color(const tsryRGBcolor& c) {
  docRegion::set_local_background_color(c);
  for (RangeElem* e = embedded_.head(); e != nullptr; e = e->next)
    if (const auto* d = dynamic_cast<const EmbedData*>(e->data); d != nullptr && e->length > 0 && d->attached != 0)
      if (docRegion* r = d->object.region()) r->set_local_background_color(c);
}

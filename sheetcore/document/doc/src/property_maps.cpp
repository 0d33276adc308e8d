#include <algorithm>

#include "sheetcore/class_catalogue.h"
#include "sheetcore/document.h"
#include "sheetcore/gui_service.h"
#include "sheetcore/text_region.h"
#include "sheetcore/text_state.h"
#include "textdata/embed_map.h"
#include "textdata/property_forms.h"
#include "textdata/text_maps.h"

TS_IMPLEMENT_CATALOGUED(ChrPropData, RangeData, 0);
TS_IMPLEMENT_CATALOGUED(ChrPropMap, RangeMap, 0);
TS_IMPLEMENT_CATALOGUED(ParPropData, RangeData, 1);
TS_IMPLEMENT_CATALOGUED(ParPropMap, RangeMap, 1);
TS_IMPLEMENT_CATALOGUED(LinkData, RangeData, 0);
TS_IMPLEMENT_CATALOGUED(LinkMap, RangeMap, 0);

namespace {

docDocument* document_of(TextRegion* region) { return region != nullptr ? region->document() : nullptr; }

GUIService* gui_of(TextRegion* region) {
  docDocument* doc = document_of(region);
  return doc != nullptr ? doc->guiservice() : nullptr;
}

// The nine values in canonical order, pending texts left alone.
void raw_values(const ChrPropData& d, int v[9]) {
  auto& c = const_cast<ChrPropData&>(d);
  v[0] = c.ChrPropDefault::get_fmly();
  v[1] = c.get_size();
  v[2] = c.ChrPropDefault::get_colr();
  v[3] = c.get_bold();
  v[4] = c.get_ital();
  v[5] = c.get_undr();
  v[6] = c.get_strk();
  v[7] = c.get_scrp();
  v[8] = c.get_uprt();
}

bool unset_values(const int v[9]) {
  return v[0] == 0 && v[1] == 0 && v[2] == 0 && v[3] == -1 && v[4] == -1 && v[5] == -1 && v[6] == -1 &&
         v[7] == -1 && v[8] == 0;
}

}  // namespace

// ---- ChrPropData

ChrPropData::ChrPropData(const ChrPropData& other) : RangeData(), TxtChrPropDefault(other) {
  object_flag = other.object_flag;
}

int ChrPropData::get_fmly() {
  resolve_pending(*this, document_of(get_context()), true, false, true);
  return ChrPropDefault::get_fmly();
}

int ChrPropData::get_colr() {
  resolve_pending(*this, document_of(get_context()), false, true, true);
  return ChrPropDefault::get_colr();
}

RangeData* ChrPropData::clone() const {
  // A family or colour still waiting for its document goes with the copy, so that nothing is
  // lost when a region is copied before its document is open.
  auto* copy = new ChrPropData(*this);
  copy->object_flag = 0;
  return copy;
}

RangeData* ChrPropData::overlay(const RangeData* existing) const {
  const auto* e = dynamic_cast<const ChrPropData*>(existing);
  if (e == nullptr) return clone();
  int mine[9], theirs[9];
  raw_values(*this, mine);
  raw_values(*e, theirs);
  for (int k = 0; k < 9; ++k) {
    const bool set = k < 3 ? mine[k] != 0 : mine[k] != -1;
    if (!set) mine[k] = theirs[k];
  }
  return new ChrPropData(get_context(), mine[0], mine[1], mine[2], mine[3], mine[4], mine[5], mine[6], mine[7],
                         mine[8]);
}

RangeData* ChrPropData::make_default() const { return new ChrPropData(get_context(), 0, 0, 0, -1, -1, -1, -1, -1, 0); }

int ChrPropData::differs(const RangeData* other) const {
  int mine[9];
  raw_values(*this, mine);
  if (other == nullptr) return unset_values(mine) ? 0 : 1;
  const auto* o = dynamic_cast<const ChrPropData*>(other);
  if (o == nullptr) return 1;
  int theirs[9];
  raw_values(*o, theirs);
  for (int k = 0; k < 9; ++k)
    if (mine[k] != theirs[k]) return 1;
  return 0;
}

void ChrPropData::write(tsArchive& ar, uint16_t version) const {
  write_base(ar, version);
  auto& self = const_cast<ChrPropData&>(*this);
  write_chrprop_form(ar, self, get_context(), gui_of(get_context()));
  ar << object_flag;
}

void ChrPropData::read(tsArchive& ar, uint16_t version) {
  read_base(ar, version);
  // The owner is the region being read (the region claims its runs after reading them).
  const tsObject* owner = read_chrprop_form(ar, *this, &TextRegion::tsclassTextRegion);
  if (owner != nullptr && !RegionReadScope::in_progress(dynamic_cast<const docRegion*>(owner)))
    throw tsSerialException(tsSerialException::WRONG_REFERENCE);
  ar >> object_flag;
}

// ---- ChrPropMap

ChrPropMap::ChrPropMap(TextRegion* region, TextStyle* style) : style_(style) {
  const ChrPropData unset(region, 0, 0, 0, -1, -1, -1, -1, -1, 0);
  reset_runs(0, &unset);
}

bool ChrPropMap::run_fits(const RangeElem& run) const { return dynamic_cast<ChrPropData*>(run.data) != nullptr; }

int ChrPropMap::is_default() const {
  for (const RangeElem* e = head(); e != nullptr; e = e->next) {
    const auto* d = dynamic_cast<const ChrPropData*>(e->data);
    if (d == nullptr) return 0;
    int v[9];
    raw_values(*d, v);
    if (!(v[0] == 0 && v[1] == 0 && v[2] == 0 && v[3] == -1 && v[4] == -1 && v[5] == -1 && v[6] == -1 &&
          v[7] == -1 && (v[8] == 0 || v[8] == -1)))
      return 0;
  }
  return 1;
}

void ChrPropMap::set_region(TextRegion* region) {
  for (RangeElem* e = head(); e != nullptr; e = e->next) static_cast<ChrPropData*>(e->data)->set_context(region);
}

int ChrPropMap::replace_chrprops(TextRegion* region, int32_t count, const int v[9], int32_t position) {
  const ChrPropData d(region, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
  return replace_range(count, &d, position);
}

int ChrPropMap::apply_chrprops(TextRegion* region, int32_t count, const int v[9], int32_t position) {
  const ChrPropData d(region, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
  return apply(count, &d, position);
}

int ChrPropMap::mark_object_run(int32_t position, int bias) {
  auto* d = static_cast<ChrPropData*>(data_at(position, bias));
  if (d == nullptr) return 0;
  d->object_flag = 1;
  return 1;
}

int ChrPropMap::grow_run(int32_t delta, int32_t position, int bias, int notify) {
  if (position != -1) {
    if (seek(position, bias) == 0) return 0;
    const auto* d = static_cast<const ChrPropData*>(cursor()->data);
    // Characters typed in front of an embedded region never join its run.
    if (position == cursor_start() && d != nullptr && d->object_flag != 0) {
      RangeData* fresh = d->make_default();
      insert_before(0, fresh);
      delete fresh;
      if (cursor() != head()) prev();
    } else if (position == cursor_start() + cursor()->length && d != nullptr && d->object_flag != 0) {
      // Nor do characters typed after it: they join the text run there, or a new one.
      const auto* next_data = cursor()->next != nullptr ? static_cast<const ChrPropData*>(cursor()->next->data) : nullptr;
      if (next_data != nullptr && next_data->object_flag == 0) {
        next();
      } else {
        RangeData* fresh = d->make_default();
        insert_after(0, fresh);
        delete fresh;
      }
    }
  }
  return RangeMap::grow_run(delta, -1, bias, notify);
}

int ChrPropMap::range_chrprops(int32_t count, int values[9], int32_t position, int bias) {
  if (position == -1) position = cursor_start();
  const int64_t end = std::min<int64_t>(static_cast<int64_t>(position) + count, total_length());
  int32_t start = 0, length = 0;
  RangeData* d = nullptr;
  if (run_at(position, bias, &start, &length, &d) == 0) return 0;
  auto* c = static_cast<ChrPropData*>(d);
  c->get_data(&values[0], &values[1], &values[2], &values[3], &values[4], &values[5], &values[6], &values[7],
              &values[8]);
  int base[9] = {0, 0, 0, -1, -1, -1, -1, -1, 0};
  if (style_ != nullptr)
    style_->get_chrprops(&base[0], &base[1], &base[2], &base[3], &base[4], &base[5], &base[6], &base[7], &base[8]);
  while (start + length < end && next(&start, &length, &d) != 0) {
    int v[9];
    static_cast<ChrPropData*>(d)->get_data(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8]);
    for (int k = 0; k < 9; ++k) {
      const bool unset = k < 3 ? v[k] == 0 : v[k] == -1;
      if (unset) v[k] = base[k];
      if (v[k] != values[k]) values[k] = k < 3 ? 0 : -1;
    }
  }
  return 1;
}

void ChrPropMap::write(tsArchive& ar, uint16_t version) const {
  const int all_default = is_default();
  ar.Write_Bits(all_default);
  if (all_default != 0) {
    ar << total_length();
    return;
  }
  write_map_part(ar, version);
}

void ChrPropMap::read(tsArchive& ar, uint16_t version) {
  int all_default = 0;
  ar.Read_Bits(all_default);
  if (all_default != 0) {
    int32_t length = 0;
    ar >> length;
    if (length < 0) throw tsSerialException(tsSerialException::SHORT_READ);
    const ChrPropData unset(nullptr, 0, 0, 0, -1, -1, -1, -1, -1, 0);
    reset_runs(length, &unset);
    return;
  }
  read_map_part(ar, version);
}

// ---- ParPropData

ParPropData::ParPropData(const ParPropData& other) : RangeData(), ParPropDefault(other) {}

RangeData* ParPropData::clone() const { return new ParPropData(*this); }

RangeData* ParPropData::overlay(const RangeData* existing) const {
  const auto* e = dynamic_cast<const ParPropData*>(existing);
  if (e == nullptr) return clone();
  auto* d = new ParPropData(*e);
  for (auto [mine, set] : {std::pair{get_left(), &ParPropDefault::set_left}, {get_right(), &ParPropDefault::set_right},
                           {get_spec(), &ParPropDefault::set_spec}, {get_specBy(), &ParPropDefault::set_specBy},
                           {get_just(), &ParPropDefault::set_just}, {get_bullet(), &ParPropDefault::set_bullet}})
    if (mine != -1) (d->*set)(mine);
  if (get_style() != nullptr) d->set_style(get_style());
  if (get_tabs().modified()) d->set_tabs(&get_tabs());
  return d;
}

int ParPropData::differs(const RangeData* other) const {
  const int mine[6] = {get_left(), get_right(), get_spec(), get_specBy(), get_just(), get_bullet()};
  if (other == nullptr) {
    for (const int v : mine)
      if (v != -1) return 1;
    return get_tabs().count() == 0 ? 0 : 1;
  }
  const auto* o = dynamic_cast<const ParPropData*>(other);
  if (o == nullptr) return 1;
  const int theirs[6] = {o->get_left(), o->get_right(), o->get_spec(), o->get_specBy(), o->get_just(),
                         o->get_bullet()};
  for (int k = 0; k < 6; ++k)
    if (mine[k] != theirs[k]) return 1;
  return get_tabs() != o->get_tabs() ? 1 : 0;
}

void ParPropData::write(tsArchive& ar, uint16_t version) const {
  write_base(ar, version);
  if (layout_for_writing(version) == LayoutGeneration::v70) {
    write_old_parprop_form(ar, *this);
    return;
  }
  auto& self = const_cast<ParPropData&>(*this);
  Serial_ParPropDefault par(&self, nullptr);
  ar << static_cast<const tsObject&>(par);
}

void ParPropData::read(tsArchive& ar, uint16_t version) {
  read_base(ar, version);
  if (layout_for_reading(version) == LayoutGeneration::v70) {
    read_old_parprop_form(ar, *this);
  } else if (ar.GetSchema() != 0) {
    Serial_ParPropDefault par(this, &pending);
    ar >> par;
  } else {
    read_direct_parprop_form(ar, *this);
  }
}

void ParPropData::reattach_style(docDocument* doc) {
  if (!pending || doc == nullptr) return;
  const StyleDescription& d = *pending;
  TextState& state = doc->text_state();
  TextStyle* style = state.GetStyle(d.name, nullptr);
  if (style == nullptr) {
    const int colour = d.colr != 0 ? doc->guiservice()->get_colrid(d.rgb) : 0;
    style = new TextStyle(doc, d.name, state.GetStyle(d.base, nullptr), d.family.empty() ? nullptr : d.family.c_str(),
                          d.size, colour, d.bold, d.ital, d.undr, d.strk, d.scrp, d.uprt, d.left, d.right, -1, 0,
                          d.just, nullptr, d.bullet);
    // Not listed, but kept with the state so that it lives as long as the text naming it.
    state.AddStyle(style);
    state.DeleteStyle(style);
  }
  set_style(style);
  pending.reset();
}

// ---- ParPropMap

ParPropMap::ParPropMap(int32_t length, TextStyle* style) : style_(style) {
  ParPropData unset;
  unset.set_style(style);
  reset_runs(length, &unset);
}

bool ParPropMap::run_fits(const RangeElem& run) const { return dynamic_cast<ParPropData*>(run.data) != nullptr; }

void ParPropMap::reset(TextStyle* style) {
  ParPropData unset;
  unset.set_style(style);
  put_run(&unset, -1, 0);
  style_ = style;
}

int ParPropMap::range_parprops(int32_t count, int values[6], tArray<int>* tabs, TextStyle** style, int32_t position,
                               int bias) {
  if (position == -1) position = cursor_start();
  const int64_t end = std::min<int64_t>(static_cast<int64_t>(position) + count, total_length());
  int32_t start = 0, length = 0;
  RangeData* d = nullptr;
  if (run_at(position, bias, &start, &length, &d) == 0) return 0;
  const auto* p = static_cast<const ParPropData*>(d);
  const auto raw = [](const ParPropData* q, int v[6]) {
    const int r[6] = {q->get_left(), q->get_right(), q->get_spec(), q->get_specBy(), q->get_just(), q->get_bullet()};
    std::copy(r, r + 6, v);
  };
  raw(p, values);
  TextStyle* first_style = p->get_style();
  if (first_style != nullptr) {
    int s[6];
    first_style->get_parprops(&s[0], &s[1], &s[2], &s[3], &s[4], nullptr, &s[5]);
    for (int k = 0; k < 6; ++k)
      if (values[k] == -1) values[k] = s[k];
  }
  if (tabs != nullptr) *tabs = p->get_tabs();
  while (start + length < end && next(&start, &length, &d) != 0) {
    const auto* q = static_cast<const ParPropData*>(d);
    int v[6];
    raw(q, v);
    for (int k = 0; k < 6; ++k)
      if (v[k] != values[k]) values[k] = -1;
    if (q->get_style() != first_style) first_style = nullptr;
  }
  if (style != nullptr) *style = first_style;
  return 1;
}

void ParPropMap::write(tsArchive& ar, uint16_t version) const { write_map_part(ar, version); }

void ParPropMap::read(tsArchive& ar, uint16_t version) {
  const uint16_t schema = ar.GetSchema();
  read_map_part(ar, version);
  if (schema == 0) {
    int has_default = 0;
    ar.Read_Bits(has_default);
    if (has_default != 0) {
      ParPropDefault scratch;
      read_direct_parprop_form(ar, scratch);
    }
  }
}

// ---- links

RangeData* LinkData::overlay(const RangeData* existing) const {
  const auto* e = dynamic_cast<const LinkData*>(existing);
  return new LinkData(number != -1 || e == nullptr ? number : e->number);
}

int LinkData::differs(const RangeData* other) const {
  const auto* o = dynamic_cast<const LinkData*>(other);
  if (other == nullptr) return number != -1 ? 1 : 0;
  return o == nullptr || o->number != number ? 1 : 0;
}

void LinkData::write(tsArchive& ar, uint16_t version) const {
  write_base(ar, version);
  ar << number;
}

void LinkData::read(tsArchive& ar, uint16_t version) {
  read_base(ar, version);
  ar >> number;
}

LinkMap::LinkMap() {
  const LinkData none;
  reset_runs(0, &none);
}

bool LinkMap::run_fits(const RangeElem& run) const { return dynamic_cast<LinkData*>(run.data) != nullptr; }

int LinkMap::set_link(int32_t count, int32_t number, int32_t position) {
  const LinkData d(number);
  return replace_range(count, &d, position);
}

int LinkMap::put_link(int32_t number, int32_t position, int bias) {
  auto* d = static_cast<LinkData*>(data_at(position, bias));
  if (d == nullptr) return 0;
  d->number = number;
  return 1;
}

int32_t LinkMap::link_at(int32_t position, int bias) {
  const auto* d = static_cast<const LinkData*>(data_at(position, bias));
  return d != nullptr ? d->number : -1;
}

int32_t LinkMap::link_in_range(int32_t count, int32_t position) {
  if (position == -1) position = cursor_start();
  const int64_t end = std::min<int64_t>(static_cast<int64_t>(position) + count, total_length());
  int32_t start = 0, length = 0;
  RangeData* d = nullptr;
  if (run_at(position, 1, &start, &length, &d) == 0) return -1;
  int32_t number = d != nullptr ? static_cast<LinkData*>(d)->number : -1;
  while (start + length < end && next(&start, &length, &d) != 0)
    number = d != nullptr ? static_cast<LinkData*>(d)->number : -1;
  return number;
}

void LinkMap::remove_link_number(int32_t number) {
  for (RangeElem* e = head(); e != nullptr; e = e->next)
    if (auto* d = static_cast<LinkData*>(e->data); d != nullptr && d->number > number) --d->number;
}

// A text region's text to and from RTF.
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "rtf/character_stream.h"
#include "rtf/rtf_reader.h"
#include "rtf/rtf_writer.h"
#include "rtf/text_region_rtf.h"
#include "locators/locator.h"
#include "sheetcore/region_attribute.h"
#include "sheetcore/region_kinds.h"
#include "sheetcore/document.h"
#include "sheetcore/gui_service.h"
#include "sheetcore/text_region.h"
#include "sheetcore/text_state.h"
#include "textdata/run_walk.h"
#include "textdata/text_style.h"

namespace {

// RTF's left and first-line indents as the text's left indent and special indent.
struct TextIndents {
  int left = -1, special = -1, amount = -1;
};

TextIndents text_indents(int left, int first) {
  TextIndents t{left, -1, -1};
  if (first > 0) {
    t.special = 1;
    t.amount = first;
  } else if (first < -1) {
    t.special = 2;
    t.amount = -first;
    t.left = std::max(left, 0) - t.amount;
  }
  return t;
}

// The document's style of that name, else a new one on the Normal style with its values.
TextStyle* resolve_style(docDocument* doc, const RTFStyleRecord& record) {
  if (doc == nullptr || record.name.empty()) return nullptr;
  TextState& state = doc->text_state();
  int index = -1;
  if (TextStyle* found = state.GetStyle(record.name, &index)) return found;
  // A family the table does not hold is Arial.
  GUIService* gui = doc->guiservice();
  int font = record.font;
  if (gui != nullptr && (font <= 0 || font > gui->family_count())) font = gui->get_fmlyid("Arial", 0, 0);
  ChrPropDefault chr(font, record.size, record.colour, record.bold, record.italic, record.underline, record.strike,
                     record.script, 0);
  const TextIndents t = text_indents(record.left, record.first);
  const ParPropDefault par(t.left, record.right, t.special, t.amount, record.alignment, nullptr, -1, nullptr);
  auto* style = new TextStyle(doc, record.name, state.GetNormalStyle(), &chr, &par);
  state.AddStyle(style);
  return style;
}

// Values a run shares with its style are left to the style.
void drop_style_values(TextStyle* style, int values[9]) {
  if (style == nullptr) return;
  int own[9] = {};
  style->get_chrprops(&own[0], &own[1], &own[2], &own[3], &own[4], &own[5], &own[6], &own[7], &own[8]);
  for (int k = 0; k < 8; ++k)
    if (values[k] == own[k]) values[k] = k < 3 ? 0 : -1;
}

// Adds the run ends inside (from, to) to `cuts`.
void add_run_ends(RangeMap& map, int32_t from, int32_t to, std::set<int32_t>& cuts) {
  int32_t start = 0, length = 0;
  for (int ok = map.first(&start, &length); ok; ok = map.next(&start, &length))
    if (start + length > from && start + length < to) cuts.insert(start + length);
}

// Whether two neighbouring runs may be one: the same values, for paragraphs the same style,
// and neither the run of an embedded region.
bool joinable(const RangeData* a, const RangeData* b) {
  if (a == nullptr || b == nullptr) return a == b;
  if (a->differs(b) != 0) return false;
  if (const auto* c = dynamic_cast<const ChrPropData*>(a))
    return c->object_flag == 0 && static_cast<const ChrPropData*>(b)->object_flag == 0;
  if (const auto* p = dynamic_cast<const ParPropData*>(a))
    return p->get_style() == static_cast<const ParPropData*>(b)->get_style();
  return true;
}

// Joins the run that starts at `start` to the run before it when both hold the same values and
// that one starts at or after `from` (runs before `from` are left as they are).
void join_previous(RangeMap& map, int32_t from, int32_t start) {
  if (start <= from) return;
  int32_t s = 0, n = 0;
  RangeData* d = nullptr;
  if (map.run_at(start, 1, &s, &n, &d) == 0 || s != start) return;
  RangeElem* before = map.cursor()->prev;
  if (before == nullptr || before->length == 0 || start - before->length < from || !joinable(before->data, d))
    return;
  const bool last = map.cursor() == map.tail();
  map.remove_current();
  if (!last) map.prev();
  map.grow_run(n, -1, 0, 0);  // the cursor is on `before` again
}

// An equation read into the text is placed after the text region in reading order, marked
// as embedded and attached, and, when the text has a document, joins it and is calculated.
void join_embedded_equation(TextRegion& host, docRegion& equation, int32_t position) {
  const shpBox text = host.getBox();
  const shpBox box = equation.getBox();
  if (box.alignPtY() < text.alignPtY())
    equation.translate({0, text.alignPtY() + 10 - box.alignPtY()});
  else if (box.alignPtY() == text.alignPtY() && box.left() < text.left())
    equation.translate({text.left() + 10 - box.left(), 0});
  equation.SetFlag(RF_SLAVE, RF_SLAVE);
  equation.set_embedding_region(&host);
  if (EmbedData* entry = host.embedded().find_at(position)) entry->attached = 1;
  docDocument* doc = host.document();
  if (doc == nullptr || doc->isInDOList(&equation)) return;
  equation.AddRef();  // the document's list holds a reference besides the text's
  doc->insert_region(&equation, 0, true, true);
  if (equation.calculates()) {
    equation.set_calc_status(equation.calc_status() | docRegion::CHANGED);
    equation.UpdateToComputeEngine(doc->engine());
  }
}

}  // namespace

int insert_rtf(TextRegion& region, int32_t position, CharacterStream& in, bool as_empty) {
  GUIService* const gui = region.pGUIService();
  if (position < 0 || position > region.get_size()) return 0;
  RTFReader reader(in, gui);
  docDocument* doc = gui != nullptr ? gui->get_doc() : nullptr;
  int32_t at = position;
  const bool was_empty = as_empty || region.get_size() == 0;
  TextStyle* style = nullptr;  // of the paragraph being read
  RTFRun run;
  while (reader.next_run(run)) {
    if (run.style >= 0) {
      style = resolve_style(doc, reader.styles()[static_cast<size_t>(run.style)]);
      if (was_empty && style != nullptr) region.set_style(style);
    }
    if (run.region != nullptr) {
      if (region.insert_equation(at, run.region)) {
        if (std::strcmp(run.region->getType(), "EQN") == 0) join_embedded_equation(region, *run.region, at);
        ++at;
      } else {
        run.region->destroy();
      }
      continue;
    }
    const auto length = static_cast<int32_t>(run.text.size());
    if (length == 0 || !region.insert_string(at, run.text.data(), length)) continue;
    const RTFPropertyFrame& f = run.props;
    int values[9] = {f.font, f.size, f.colour, f.bold, f.italic, f.underline, f.strike, f.script, 0};
    drop_style_values(style != nullptr ? style : region.parprops().style(), values);
    region.chrprops().replace_chrprops(&region, length, values, at);
    region.set_link(at, at + length, f.link > 0 ? f.link : -1);
    join_previous(region.chrprops(), position, at);
    join_previous(region.links(), position, at);
    if (!was_empty) {
      at += length;
      if (run.paragraph_length > 0) style = nullptr;
      continue;
    }
    const TextIndents t = text_indents(f.left, f.first);
    ParPropData par;
    par.set_left(t.left);
    par.set_spec(t.special);
    par.set_specBy(t.amount);
    par.set_right(f.right);
    par.set_just(f.alignment);
    tArray<int> tabs;
    for (int tab : run.tabs) tabs.insert_sorted(tab);
    if (!run.tabs.empty()) par.set_tabs(&tabs);
    par.set_style(style);
    // A paragraph read takes exactly its own values, none of the one before it.
    if (at == 0 || region.characters().char_at(at - 1) == '\r')
      region.parprops().replace_range(length, &par, at);
    else if (RangeData* now = region.parprops().data_at(at, 1); now == nullptr || par.differs(now))
      region.parprops().apply(length, &par, at);  // the inserted text took the paragraph's values
    // Runs equal to the one before join it, so that the maps hold one run per change of values.
    join_previous(region.parprops(), position, at);
    at += length;
    if (run.paragraph_length > 0) style = nullptr;
  }
  return at - position;
}

std::string rtf_link_target(const docRegion& region, int number) {
  const docRegionAttribute* attribute = region.RegionAttribute(number);
  // A text's link 1 without an entry of its own is the region's link.
  if (attribute == nullptr && number == 1 && region.region_type() == RK_TEXT) attribute = region.RegionAttribute(0);
  const Locator* where = attribute != nullptr ? attribute->get_locator() : nullptr;
  if (where == nullptr || where->empty()) return {};
  std::string text;
  where->Write(text);
  return text;
}

int extract_rtf(TextRegion& region, int32_t start, int32_t end, CharacterStream& out, RTFWriter* writer,
                bool no_data) {
  if (start < 0 || end < start || end > region.get_size()) return 0;
  GUIService* const gui = region.pGUIService();
  std::unique_ptr<RTFWriter> own;
  if (writer == nullptr) {
    own = std::make_unique<RTFWriter>(out, gui, 96, 96, true, !no_data);
    writer = own.get();
  }
  const std::string chars = region.text();
  std::set<int32_t> cuts{start, end};
  add_run_ends(region.chrprops(), start, end, cuts);
  add_run_ends(region.parprops(), start, end, cuts);
  add_run_ends(region.links(), start, end, cuts);
  for (int32_t k = start; k < end; ++k) {
    if (chars[static_cast<size_t>(k)] == '\r' && k + 1 < end) cuts.insert(k + 1);
    if (chars[static_cast<size_t>(k)] == 1 && region.embedded().find_at(k) != nullptr) {
      cuts.insert(k);
      cuts.insert(k + 1);
    }
  }
  const std::vector<int32_t> bounds(cuts.begin(), cuts.end());

  const auto character_of = [](RangeData* data) {
    RTFCharacter c;
    if (auto* d = dynamic_cast<ChrPropData*>(data)) {
      int uprt = 0;
      d->get_data(&c.font, &c.size, &c.colour, &c.bold, &c.italic, &c.underline, &c.strike, &c.script, &uprt);
    }
    return c;
  };
  if (own) {
    RunWalk chr(region.chrprops());
    for (size_t k = 0; k + 1 < bounds.size(); ++k) {
      const RTFCharacter c = character_of(chr.at(bounds[k]));
      writer->use_colour(c.colour);
      writer->use_font(c.font);
    }
    TextStyle* header_style = region.region_style();
    if (header_style == nullptr && gui != nullptr && gui->get_doc() != nullptr)
      header_style = gui->get_doc()->text_state().GetNormalStyle();
    writer->write_header(header_style);
  }

  TextStyle* normal = gui != nullptr && gui->get_doc() != nullptr ? gui->get_doc()->text_state().GetNormalStyle()
                                                                  : nullptr;
  RunWalk chr(region.chrprops()), par(region.parprops()), link(region.links());
  for (size_t k = 0; k + 1 < bounds.size(); ++k) {
    const int32_t a = bounds[k], b = bounds[k + 1];
    if (chars[static_cast<size_t>(a)] == 1) {
      if (EmbedData* e = region.embedded().find_at(a); e != nullptr && e->object.region() != nullptr) {
        docRegion* embedded = e->object.region();
        writer->write_region(embedded, embedded->region_type() != RK_BITMAP, false);
        continue;
      }
    }
    const bool starts_paragraph = a == start || chars[static_cast<size_t>(a) - 1] == '\r';
    RTFParagraph p;
    TextStyle* style = nullptr;
    if (auto* d = dynamic_cast<ParPropData*>(par.at(a))) {
      p = rtf_indents(d->get_left(), d->get_right(), d->get_spec(), d->get_specBy(), d->get_just());
      for (int32_t t = 0; t < d->get_tabs().count(); ++t) p.tabs.push_back(d->get_tabs().at(t));
      style = d->get_style();
    }
    // Every paragraph names its style, so that no character state of the one before leaks.
    if (style == nullptr) style = region.parprops().style();
    if (style == nullptr) style = normal;
    const auto* l = dynamic_cast<LinkData*>(link.at(a));
    const int number = l != nullptr ? l->number : -1;
    writer->write_run(chars.data() + a, b - a, starts_paragraph ? style : nullptr, character_of(chr.at(a)),
                      starts_paragraph, p, number, number >= 0 ? rtf_link_target(region, number) : std::string());
  }
  if (own) writer->finish();
  return 1;
}

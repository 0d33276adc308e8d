// Key sequences into a text region: typing, editing keys, arrows with Shift and Ctrl, Home and
// End, selections, properties, bullets, links, embedded regions, search and replace, and undo.
// Two bytes make one step. Nothing may crash, every map must cover exactly the text, every
// embedded region must sit on a placeholder and the selection must lie inside the text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "display/font_faces.h"
#include "draw/graphics_context.h"
#include "draw_testing/recording_context.h"
#include "sheetcore/document.h"
#include "sheetcore/gui_service.h"
#include "sheetcore/region_attribute.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/text_region.h"
#include "sheettext/text_commands.h"
#include "sheettext/text_editing.h"
#include "sheettext/text_keys.h"
#include "sheettext/text_links.h"
#include "sheettext/text_properties.h"
#include "sheettext/text_search.h"
#include "sheettext/text_selection.h"
#include "sheettext/text_undo.h"

extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

namespace {

void check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "text_keys_fuzz: %s\n", what);
  std::abort();
}

void check_consistent(TextRegion& r) {
  const int32_t n = r.get_size();
  check(r.chrprops().total_length() == n, "character properties");
  check(r.parprops().total_length() == n, "paragraph properties");
  check(r.links().total_length() == n, "links");
  check(r.lines().total_length() == n, "lines");
  check(r.characters().invariants_hold() && r.chrprops().invariants_hold() && r.parprops().invariants_hold() &&
            r.links().invariants_hold() && r.embedded().invariants_hold(),
        "run invariants");
  const std::string t = r.text();
  for (RangeElem* e = r.embedded().head(); e != nullptr; e = e->next) {
    const auto* d = dynamic_cast<const EmbedData*>(e->data);
    if (e->length == 0 || d == nullptr) continue;
    check(d->position >= 0 && d->position < n && t[static_cast<size_t>(d->position)] == '\1', "placeholder");
  }
  const SelectRange& s = r.selection();
  check(s.start.pos >= 0 && s.start.pos <= n && s.end.pos >= 0 && s.end.pos <= n, "selection");
}

const char* const kModifiers[] = {"0 0 0", "1 0 0", "0 1 0", "1 1 0"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Measured on the fixed-metrics context: characters 8 pixels wide, lines 16 high.
  static const bool measured = [] {
    set_font_face_source(make_fixed_face_source({{"Arial", 0, {}}}));
    dspGraphicsContext::set_screen_gc_factory([]() -> dspGraphicsContext* { return new RecordingContext; });
    return true;
  }();
  (void)measured;
  std::vector<std::unique_ptr<TextRegion>> saved;
  txt::set_text_undo_sink([&saved](TextRegion&, std::unique_ptr<TextRegion> copy, unsigned) {
    if (saved.size() < 64) saved.push_back(std::move(copy));
  });
  {
    docDocument doc(false);
    doc.guiservice()->load_families();
    auto* region = RegionObj<TextRegion>::create();
    region->Attach(&doc);
    region->setBox(shpBox(10, 10, 300, 40, 10, 22));
    doc.insert_region(region, 1, false, false);
    doc.set_current_region(region);
    txt::handle_enter(*region);
    for (size_t i = 0; i + 1 < size && doc.first_region() == region; i += 2) {
      const uint8_t op = data[i], arg = data[i + 1];
      const int32_t n = region->get_size();
      const int32_t p = n > 0 ? arg % (n + 1) : 0;
      switch (op % 16) {
        case 0:
        case 1:
        case 2: txt::key(*region, arg % 96 == 95 ? txt::CMD_ENTER : 32 + arg % 96, "0 0 0"); break;
        case 3: txt::key(*region, arg % 2 == 0 ? txt::CMD_DELETE : txt::CMD_FDELETE, "0 0 0"); break;
        case 4: {
          shpPoint leave;
          txt::handle_arrow(*region, txt::CMD_UP - arg % 4, kModifiers[(arg / 4) % 4], leave);
          break;
        }
        case 5: txt::key(*region, arg % 2 == 0 ? txt::CMD_HOME : txt::CMD_END, kModifiers[(arg / 2) % 4]); break;
        case 6: {
          const int32_t q = n > 0 ? (arg / 7) % (n + 1) : 0;
          txt::set_selection(*region, std::min(p, q), std::max(p, q), SelectRange::END_MOVES);
          break;
        }
        case 7: {
          int v[9] = {0, arg % 3 == 0 ? 8 + arg % 20 : 0, 0, arg % 2, -1, arg % 5 == 0 ? 1 : -1, -1, arg % 7 == 0 ? 1 : -1,
                      -1};
          txt::set_chrprop(*region, v);
          break;
        }
        case 8: txt::tsBULLET_MODE_CMD(*region, arg % 3); break;
        case 9: txt::key(*region, arg % 2 == 0 ? txt::CMD_WORDSELECT : txt::CMD_INSERT, "0 0 0"); break;
        case 10:
          if (arg % 2 == 0 && n > 0)
            txt::add_link(*region, p / 2, p, new docRegionAttribute(7, "target.tsw"));
          else
            txt::remove_current_link(*region);
          break;
        case 11: {
          auto* eq = RegionObj<docRegion>::create();
          eq->setBox(shpBox(0, 0, 10 + arg, 10, 0, 8));
          if (txt::insert_object(*region, eq, 0, 1, 0) == 0 && !EmbedObjPtr::holds(eq)) eq->Release();
          break;
        }
        case 12: {
          const char word[2] = {static_cast<char>('a' + arg % 4), '\0'};
          std::unique_ptr<Selection> from = txt::start_search(*region, arg % 3);
          if (std::unique_ptr<Selection> m = txt::search(*region, *from, word, arg % 2, 0, 0, 1))
            txt::replace(*region, *m, arg % 5 == 0 ? "" : "xy^p", 1);
          break;
        }
        case 13:
          if (!saved.empty()) {
            std::unique_ptr<TextRegion> step = std::move(saved.back());
            saved.pop_back();
            txt::txt_undo(*region, *step, txt::EK_TYPING);
          }
          break;
        case 14: txt::key(*region, txt::CMD_PARPROPS, arg % 2 == 0 ? "4 0 1 8 1 0 -1" : "0 0 2 3 2 0 1"); break;
        default: txt::internal_select(*region, nullptr, 3 + arg % 3, arg, arg / 16); break;
      }
      if (doc.first_region() != region) break;
      check_consistent(*region);
    }
    saved.clear();
  }
  txt::set_text_undo_sink(nullptr);
  return 0;
}

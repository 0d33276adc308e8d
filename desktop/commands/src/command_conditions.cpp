#include "command_conditions.h"

#include "app/busy_section.h"
#include "sheetcore/document.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/eq_region.h"

namespace desk::rules {

bool busy() { return busy_counter() > 0; }

docDocument* core(const CommandContext& c) { return c.document != nullptr ? c.document->core() : nullptr; }

int level(const CommandContext& c) {
  const docDocument* d = core(c);
  return d != nullptr ? d->get_protected() : 0;
}

bool locked(const CommandContext& c) {
  docDocument* d = core(c);
  return d != nullptr && d->locked_areas().locked_at(d->cursor_delta(), 0) != 0;
}

bool marked(const CommandContext& c) {
  const docDocument* d = core(c);
  return d != nullptr && d->first_marked() != nullptr;
}

docRegion* current(const CommandContext& c) {
  const docDocument* d = core(c);
  return d != nullptr ? d->current_region() : nullptr;
}

int kind(const CommandContext& c) {
  const docDocument* d = core(c);
  return d != nullptr ? d->region_type() : RK_PLAIN;
}

eqRegion* current_math(const CommandContext& c) {
  docRegion* r = current(c);
  return r != nullptr ? r->castToEq() : nullptr;
}

bool free_space(const CommandContext& c) { return core(c) != nullptr && current(c) == nullptr; }

bool engine_ready(const CommandContext& c) {
  const docDocument* d = core(c);
  return d != nullptr && d->engine() != nullptr;
}

int region_count(const CommandContext& c) {
  const docDocument* d = core(c);
  if (d == nullptr) return 0;
  int n = 0;
  for (docRegion* r = d->first_region(); r != nullptr; r = docDocument::next_region(r)) ++n;
  return n;
}

bool read_only_file(const CommandContext& c) {
  return c.document != nullptr && c.document->file_status() == FILE_READ_ONLY;
}

}  // namespace desk::rules

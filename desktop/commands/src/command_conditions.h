#pragma once
// What the enabling rules read of the active worksheet, at the moment of the query.
#include "desktop/command_table.h"

class docDocument;
class docRegion;
class eqRegion;

namespace desk::rules {

// A calculation or other long work is running (the busy section is open).
bool busy();
docDocument* core(const CommandContext& c);
// Protection level: 0 unprotected, 1 to 3 increasingly strict (0 without a document).
int level(const CommandContext& c);
// The free cursor lies in a locked area.
bool locked(const CommandContext& c);
// The document has marked regions.
bool marked(const CommandContext& c);
docRegion* current(const CommandContext& c);
// The current region's kind (0 math, 1 text, ...); 999 in free space or without a document.
int kind(const CommandContext& c);
eqRegion* current_math(const CommandContext& c);
bool free_space(const CommandContext& c);
bool engine_ready(const CommandContext& c);
int region_count(const CommandContext& c);
// The document's file could only be opened for reading.
bool read_only_file(const CommandContext& c);

inline CommandState enabled_if(bool on) { return {on, -1, {}}; }
inline CommandState checked_if(bool on, bool check) { return {on, check ? 1 : 0, {}}; }
// Enabled when no long work runs and the condition holds: the rule of most view commands.
inline CommandState idle_and(bool on) { return enabled_if(!busy() && on); }

}  // namespace desk::rules

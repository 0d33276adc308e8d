#include "sheetcore/expanded_areas.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "sheetcore/archive.h"
#include "sheetcore/area_bar.h"
#include "sheetcore/document.h"

namespace {

struct Entry {
  docRegion* region;
  int64_t dy;
};

std::vector<Entry> entries_of(docDocument& doc, int64_t dy) {
  std::vector<Entry> out;
  for (docRegion* r = doc.first_region(); r != nullptr; r = docDocument::next_region(r))
    if (!r->slave_region()) out.push_back({r, dy});
  return out;
}

int64_t top_of(const Entry& e) { return int64_t{e.region->getBox().top()} + e.dy; }

bool fits(int64_t v) {
  return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

bool fits_moved(const Entry& e) {
  const shpBox b = e.region->getBox();
  return fits(b.top() + e.dy) && fits(b.bottom() + e.dy) && fits(b.alignPtY() + e.dy) && fits(e.dy);
}

}  // namespace

RegionsExpandedForWriting::MarkerState RegionsExpandedForWriting::state_of(const Lock& marker) {
  return {marker.locked(), marker.password(), marker.getTimeStamp(), marker.name()};
}

void RegionsExpandedForWriting::put(Lock* marker, MarkerState& state) {
  marker->set_locked(state.locked);
  marker->set_password(std::move(state.password));
  marker->setTimeStamp(std::move(state.time_stamp));
  marker->set_name(std::move(state.name));
}

// The expand command's steps on a list of places: the lines below a bar open by the height
// of what it keeps (its regions' bounding box, in the bar's own coordinates, which start one
// line below the bar's top), then its regions take its place in the list.
RegionsExpandedForWriting::RegionsExpandedForWriting(docDocument& doc) {
  std::vector<Entry> list = entries_of(doc, 0);
  for (size_t i = 0; i < list.size();) {
    CollapseBar* bar = list[i].region->castToCollapseBar();
    if (bar == nullptr) {
      ++i;
      continue;
    }
    const int64_t below = top_of(list[i]) + 1;
    std::vector<Entry> kept;
    if (auto* area = dynamic_cast<AreaBar*>(bar)) {
      kept = entries_of(*area->shadow(), below);
      shpBox span;
      if (!kept.empty() && area->shadow()->get_regions_bounding_box(span))
        for (Entry& e : list)
          if (e.region != bar && top_of(e) >= below) e.dy += span.bottom();
      Lock* start = !kept.empty() ? kept.front().region->castToLock() : nullptr;
      Lock* end = kept.size() > 1 ? kept.back().region->castToLock() : nullptr;
      if (start != nullptr && end != nullptr) {
        const CollapsedAreaState& s = area->state();
        for (Lock* marker : {start, end}) {
          MarkerChange change{marker, state_of(*marker), state_of(*marker)};
          change.expanded.locked = s.locked != 0;
          change.expanded.password = s.password;
          change.expanded.name = s.name;
          if (s.locked != 0) change.expanded.time_stamp = s.time_stamp;
          markers_.push_back(std::move(change));
        }
      }
    }
    // A bar that keeps no regions leaves nothing behind.
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(i), kept.begin(), kept.end());
  }
  // Reading order as the document inserts regions: by align-point y, then left edge.
  std::stable_sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) {
    const shpBox ba = a.region->getBox(), bb = b.region->getBox();
    const int64_t ya = ba.alignPtY() + a.dy, yb = bb.alignPtY() + b.dy;
    return ya < yb || (ya == yb && ba.left() < bb.left());
  });
  for (const Entry& e : list)
    if (!fits_moved(e))
      throw tsSerialException(tsSerialException::WRITE_FAILED,
                              "a collapsed area, expanded, would put regions beyond the worksheet's reach");
  regions_.reserve(list.size());
  moved_.reserve(list.size());
  for (const Entry& e : list) {
    regions_.push_back(e.region);
    if (e.dy != 0) moved_.push_back({e.region, static_cast<int32_t>(e.dy)});
  }
  // Nothing below allocates: the document is changed only when it can be put back.
  for (const Moved& m : moved_) m.region->translate({0, m.dy});
  for (MarkerChange& c : markers_) put(c.marker, c.expanded);
}

RegionsExpandedForWriting::~RegionsExpandedForWriting() {
  for (auto c = markers_.rbegin(); c != markers_.rend(); ++c) put(c->marker, c->kept);
  for (auto m = moved_.rbegin(); m != moved_.rend(); ++m) m->region->translate({0, -m->dy});
}

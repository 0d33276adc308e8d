#include "sheetcore/answer_cycle.h"

#include "app/busy_section.h"
#include "draw/graphics_context.h"
#include "sheetcore/application_host.h"
#include "sheetcore/document.h"
#include "sheetcore/framework_document.h"

namespace {

void add_walk(const AnswerCycle::Walked& w, AnswerCycle::Walked& into) {
  into.laid_out.insert(into.laid_out.end(), w.laid_out.begin(), w.laid_out.end());
  into.changed.insert(into.changed.end(), w.changed.begin(), w.changed.end());
}

// Holds regions alive (counted references) while a walk passes them.
class HeldRegions {
 public:
  explicit HeldRegions(const std::vector<docRegion*>& regions) : regions_(regions) {
    for (docRegion* r : regions_) static_cast<ITessaryRegion*>(r)->AddRef();
  }
  ~HeldRegions() {
    for (docRegion* r : regions_) static_cast<ITessaryRegion*>(r)->Release();
  }
  HeldRegions(const HeldRegions&) = delete;
  HeldRegions& operator=(const HeldRegions&) = delete;

 private:
  const std::vector<docRegion*>& regions_;
};

// What a walk does at a region: fetch its answer, lay it out again.
constexpr uint32_t kWalkWork = docRegion::ANSWER_DUE | docRegion::DISPLAY_CHANGED;
// A notice the cycle gives itself: the region's answer was taken and wants laying out.
constexpr int kAnswerTaken = -1;

shpRect answer_rect_of(const shpBox& b) { return {b.left(), b.top(), b.right(), b.bottom()}; }

// Lays the region out again with the context of what is shown (taken at each region: a window
// resized or zoomed meanwhile has a new one) as its drawing lays it out, invalidating its old and
// new boxes.
void lay_out_region(docDocument& doc, docRegion& r, const AnswerCycle::Shown& shown, AnswerCycle::Walked& walked) {
  dspGraphicsContext* gc = shown.gc ? shown.gc() : nullptr;
  const shpBox before = r.getBox();
  const shpRect old = answer_rect_of(before);
  doc.invalidate_rect(old, 1);
  doc.lay_out_as_drawn(r, gc);
  const shpRect now = answer_rect_of(r.getBox());
  doc.invalidate_rect(now, 1);
  doc.keep_crosshair_clear_of(r, before);
  // Laid out, not drawn: its next drawing draws the changed display, not what it kept.
  r.forget_drawing();
  r.set_calc_status(r.calc_status() & ~uint32_t{docRegion::DISPLAY_CHANGED});
  walked.laid_out.push_back(&r);
  walked.changed.push_back(old);
  if (now != old) walked.changed.push_back(now);
}

// The regions whose answers were taken, those shown laid out, the host told; no walk over the
// rest. Laying out polls nothing, so no region goes meanwhile.
void lay_out_taken(docDocument& doc, const std::vector<long>& handles, const AnswerCycle::Shown& shown,
                   AnswerCycle::Walked& walked) {
  AnswerCycle::Walked laid;
  for (const long handle : handles) {
    docRegion* r = doc.region_from_handle(handle);
    // Gone, laid out already (a walk, or taken twice), or below what is shown (a walk lays it
    // out when it is shown).
    if (r == nullptr || (r->calc_status() & docRegion::DISPLAY_CHANGED) == 0 || r->getBox().top() >= shown.bottom)
      continue;
    lay_out_region(doc, *r, shown, laid);
  }
  if (laid.changed.empty()) return;
  if (doc.framework() != nullptr) doc.framework()->answers_laid_out(laid.changed);
  // Inside a busy section (a calculation polling for the interrupt key) the window paints what
  // was invalidated at its next frame, not here.
  if (busy_counter() == 0) doc.UpdateAllViews(HINT_REDRAW);
  add_walk(laid, walked);
}

}  // namespace

void AnswerCycle::post(int message, long handle) {
  if (paced()) {
    const bool idle = !due();
    queue_.push_back({message, handle});
    if (idle) tell_views();
    return;
  }
  Walked none;
  this->handle(message, handle, nullptr, none);
}

void AnswerCycle::want_walk() {
  const bool idle = !due();
  walk_wanted_ = true;
  if (idle && paced()) tell_views();
}

void AnswerCycle::tell_views() {
  if (FrameworkDocument* framework = doc_.framework(); framework != nullptr) framework->want_frames();
}

int AnswerCycle::turn(const Shown& shown, Walked& walked, Clock::time_point deadline) {
  const int handled = run_notices(shown, walked, deadline);
  // Inside a busy section (a calculation polling for the interrupt key runs the window's timer)
  // the walk waits for the section to end.
  if (walk_wanted_ && queue_.empty() && busy_counter() == 0) add_walk(walk(shown, 0), walked);
  return handled;
}

int AnswerCycle::run_notices(const Shown& shown, Walked& walked, Clock::time_point deadline) {
  int handled = 0;
  // The answers taken (before this turn and by its notices) are laid out together at its end.
  std::vector<long> taken;
  while (!queue_.empty()) {
    const Notice n = queue_.front();
    if (n.message == kAnswerTaken) {
      taken.push_back(n.handle);
      queue_.pop_front();
      continue;
    }
    if (handled > 0 && Clock::now() >= deadline) break;
    queue_.pop_front();
    handle(n.message, n.handle, &shown, walked);
    ++handled;
  }
  lay_out_taken(doc_, taken, shown, walked);
  return handled;
}

void AnswerCycle::handle(int message, long handle, const Shown* shown, Walked& walked) {
  docRegion* region = doc_.region_from_handle(handle);
  if (region == nullptr || (region->calc_status() & docRegion::ANSWER_DUE) == 0) return;
  // An invalid answer is fetched again only where it shows (else when it is next shown); an
  // automation call takes it alone, without a walk.
  const bool ready = message == MSG_REGION_READY;
  if (!ready && (shown == nullptr || region->getBox().top() >= shown->bottom)) return;
  if (ready || AutomationFlag::m_lCallCount > 0)
    fetch(*region);
  else
    add_walk(walk(*shown, 0), walked);
}

docKidMembership& AnswerCycle::membership() {
  if (doc_.kidChanges() != membership_changes_) {
    membership_ = docKidMembership();
    membership_changes_ = doc_.kidChanges();
  }
  return membership_;
}

bool AnswerCycle::has_work_above(int32_t bottom) const {
  for (docRegion* r = doc_.first_region(); r != nullptr && r->getBox().top() < bottom; r = docDocument::next_region(r))
    if (r->calculates() && (r->calc_status() & kWalkWork) != 0) return true;
  return false;
}

AnswerCycle::Walked AnswerCycle::walk(const Shown& shown, long flags) {
  Walked walked;
  docDocument& doc = doc_;
  // While a calculation runs the walk waits for a turn after it: the notice that asked for it is
  // gone, and its region, already due, is told nothing more.
  if (doc.ComputeBusy() != 0 && (flags & REFRESH_RESET_COMPUTING) == 0) {
    walk_wanted_ = true;
    return walked;
  }
  walk_wanted_ = false;
  // With nothing to fetch or lay out the walk polls nothing: a poll would take the user's next
  // press inside a busy section, where it cannot start a drag or a selection.
  if (!has_work_above(shown.bottom)) {
    doc.UpdateAllViews(HINT_REDRAW);
    return walked;
  }
  begin_busy();
  (void)poll_user_interrupt();  // an old request is dropped
  uint32_t polled_at = application_host().tick_count();
  // Taken first and held alive: the polls pump the user's messages, which may remove regions.
  // While the document's list is as it was when they were taken, each is still in it.
  std::vector<docRegion*> regions;
  for (docRegion* r = doc.first_region(); r != nullptr && r->getBox().top() < shown.bottom; r = docDocument::next_region(r))
    if (r->calculates()) regions.push_back(r);
  const uint64_t taken_at = doc.kidChanges();
  const auto here = [&](docRegion* r) { return doc.kidChanges() == taken_at || doc.still_here(r, membership()); };
  const HeldRegions held(regions);
  for (docRegion* r : regions) {
    // Only a region with work polls: a walk over answers already in pumps no events.
    if ((r->calc_status() & kWalkWork) == 0 || !here(r)) continue;
    // The interrupt key stops the walk: a request made meanwhile is seen at every region, the
    // user's events are pumped every kPollEveryMs (a poll costs as much as a region's answer).
    if (interrupt_requested() != 0) break;
    if (application_host().tick_count() - polled_at >= kPollEveryMs) {
      if (poll_user_interrupt() != 0) break;
      polled_at = application_host().tick_count();
    }
    if (!here(r)) continue;
    if ((r->calc_status() & docRegion::ANSWER_DUE) != 0) take(*r);
    if ((r->calc_status() & docRegion::DISPLAY_CHANGED) == 0 || (flags & REFRESH_NO_REDRAW) != 0 || !here(r)) continue;
    // After the polls: the region is laid out with the context shown now.
    lay_out_region(doc, *r, shown, walked);
  }
  if (!walked.changed.empty() && doc.framework() != nullptr) doc.framework()->answers_laid_out(walked.changed);
  doc.UpdateAllViews(HINT_REDRAW);
  end_busy();
  return walked;
}

void AnswerCycle::take(docRegion& region) { region.GetAnswerFromComputeEngine(doc_.engine()); }

void AnswerCycle::fetch(docRegion& region) {
  take(region);
  if ((region.calc_status() & docRegion::DISPLAY_CHANGED) == 0 || !paced()) return;
  // The views take a frame for it.
  if (!due()) tell_views();
  // The next turn lays out the region alone; one the engine does not know waits for a walk.
  const long handle = region.engine_handle;
  if (handle != -3 && doc_.region_from_handle(handle) == &region)
    queue_.push_back({kAnswerTaken, handle});
  else
    walk_wanted_ = true;
}

int AnswerCycle::sweep(const std::vector<docRegion*>& regions, long flags,
                       const std::function<void(docRegion&)>& before) {
  int fetched = 0;
  // The regions may be those of areas too: a membership of this sweep alone.
  docKidMembership alive;
  doc_.walk_alive(regions, alive, [&](docRegion* r) {
    if (!r->calculates()) return;
    if (before) before(*r);
    if (!doc_.still_here(r, alive)) return;
    if ((flags & SWEEP_EVERY) != 0 || (r->calc_status() & docRegion::ANSWER_DUE) != 0) {
      fetch(*r);
      ++fetched;
    }
    // A view showing the document lays the region out on its next turn, repainting its old and
    // new boxes and telling the host.
    if ((flags & SWEEP_INVALIDATE) != 0 && !paced() && doc_.still_here(r, alive)) r->invalidate_self(0);
  });
  return fetched;
}

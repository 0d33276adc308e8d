// What of a worksheet must be drawn again, kept by the document until a view pulls it at its next
// frame: areas in document coordinates (with whether each is cleared first), the rectangles of
// answers laid out again, and what makes every view draw itself whole or change what it shows.
// The document adds to it; the host is told once, when the first damage (or the first answer
// waiting) after a pull comes, that a frame is wanted.
#pragma once

#include <functional>
#include <vector>

#include "sheetcore/geometry.h"

class DamageRecord {
 public:
  struct Invalidation {
    shpRect rect;
    int erase;
  };
  // Everything damaged since the last pull.
  struct Damage {
    std::vector<Invalidation> areas;
    std::vector<shpRect> answers;
    // The whole worksheet is drawn again (palette, colours, pages).
    bool whole = false;
    // The page shown changed: views go back to its top.
    bool page_changed = false;
    // A calculation was interrupted: the regions shown say so.
    bool interrupted = false;
    // What the worksheet holds invalid itself is drawn again.
    bool redraw = false;
    bool empty() const {
      return areas.empty() && answers.empty() && !whole && !page_changed && !interrupted && !redraw;
    }
    // Adds what another pull took.
    void merge(const Damage& other);
  };

  // Each answers whether the host is to be told: true for the first damage since the last pull.
  bool add_area(const shpRect& r, int erase);
  bool add_answers(const std::vector<shpRect>& rects);
  bool add_whole();
  bool add_page_change();
  bool add_interruption();
  bool add_redraw();

  // Something else wants a frame (answers waiting): true when none was asked for since the last
  // pull.
  bool ask_frame();

  bool empty() const { return damage_.empty(); }
  // What waits, in the order it came; headless callers read and clear the areas.
  std::vector<Invalidation>& areas() { return damage_.areas; }
  std::vector<shpRect>& answers() { return damage_.answers; }
  const Damage& waiting() const { return damage_; }
  // Takes everything waiting; the next damage asks for a frame again.
  Damage take();
  // How many times a frame was asked for.
  int frames_asked() const { return frames_asked_; }

 private:
  // Makes a change; true when it is the first since the last pull (the frame is to be asked for).
  bool add(const std::function<void(Damage&)>& change);

  Damage damage_;
  bool frame_asked_ = false;
  int frames_asked_ = 0;
};

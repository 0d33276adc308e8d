// Graph traces in batches: PolyLine collects points and draws each batch of up to 2048 with one
// polyline call; LineDDAPolyLine draws through the context's patterned polyline so that a
// dashed or dotted pattern runs on across segments and batches.
#pragma once

#include <cstdint>

#include "sheetcore/geometry.h"

class dspGraphicsContext;
class tsPen;

class PolyLine {
 public:
  static constexpr int BATCH = 2048;

  // `pen` may be none (the context's current pen). With `pass_through` a printer batch is drawn
  // without switching the context into printer device mode.
  PolyLine(dspGraphicsContext* gc, tsPen* pen, bool pass_through = false);
  virtual ~PolyLine() = default;
  PolyLine(const PolyLine&) = delete;
  PolyLine& operator=(const PolyLine&) = delete;

  // A point equal to the last buffered one is ignored; a full buffer is flushed first, its
  // last point becoming the first of the next batch.
  virtual void add_point(int32_t x, int32_t y);
  // Draws and empties the buffer; the result of selecting the previous pen back (0 when empty).
  virtual intptr_t flush();

  int buffered() const { return m_count; }

 protected:
  // Selects the pen and, on a printer, the printer device mode around `draw`.
  template <class Draw>
  intptr_t draw_batch(Draw draw);

  bool m_pass_through;
  shpPoint m_points[BATCH];
  int m_count = 0;
  bool m_printer;
  dspGraphicsContext* m_gc;
  tsPen* m_pen;
};

class LineDDAPolyLine : public PolyLine {
 public:
  using PolyLine::PolyLine;
  intptr_t flush() override;

  double distance() const { return m_distance; }
  int32_t pen_down() const { return m_pen_down; }

 private:
  double m_distance = 0;
  int32_t m_pen_down = 0;
};

// Whether the application shows a print preview (set by printing, read by the drawing code),
// and its reset for tests.
bool print_preview_active();
void set_print_preview_active(bool on);

// The layout and drawing walks an equation region calls to lay out and draw its tree: by default
// the real layout and drawing walks; tests may put their own in.
#pragma once

class eqRegion;
class dspIC;
class dspGraphicsContext;

struct EquationWalks {
  // Lays the region's tree out and answers whether the region's box was set.
  bool (*layout)(eqRegion& region, dspIC* context) = nullptr;
  // Draws the region's tree (the region's own coordinates).
  void (*draw)(eqRegion& region, dspGraphicsContext* context) = nullptr;
};

// The layout walk with the placement pass, and the drawing walk.
EquationWalks real_equation_walks();
// The walks in use; a walk left null does nothing.
const EquationWalks& equation_walks();
void set_equation_walks(const EquationWalks& walks);
// Back to the real walks (tests).
void reset_equation_walks();

// The plain equation region the document starts at its free cursor (typed keys, inserts, math
// commands). Equations live above the document: their part registers the maker when the
// library loads.
#pragma once

class docRegion;
class shpBox;

using PlainEquationMaker = docRegion* (*)(const shpBox& box);
void register_plain_equation_maker(PlainEquationMaker maker);
// A new empty equation region at a box; null when memory runs out or none is registered.
docRegion* make_plain_equation(const shpBox& box);

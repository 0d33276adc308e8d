// The graph display objects and graph texts as an archive holds them: a class record and no
// data (a graph is rebuilt from its expression and format). They stand for the display
// classes until those are persistent themselves, which then take these names over.
#include "sheetcore/class_catalogue.h"

#define TS_EMPTY_RECORD(cls, unique, base, create)                     \
  class cls : public base {                                           \
    TS_DECLARE_SERIAL(cls)                                            \
   public:                                                            \
    void read(tsArchive&, uint16_t) override {}                       \
    void write(tsArchive&, uint16_t) const override {}                \
  };                                                                  \
  TS_IMPLEMENT_CATALOGUED_NAMED(cls, unique, base, 0, create)

namespace {

TS_EMPTY_RECORD(GrfPlot2DRecord, "grfPlot2D", tsObject, false);
TS_EMPTY_RECORD(GrfPlotXYRecord, "grfPlotXY", GrfPlot2DRecord, true);
TS_EMPTY_RECORD(GrfPlotPolarRecord, "grfPlotPOLAR", GrfPlot2DRecord, true);
TS_EMPTY_RECORD(GrfGraphRecord, "grfGraph", tsObject, false);
TS_EMPTY_RECORD(GrfGraph2DRecord, "grfGraph2D", GrfGraphRecord, false);
TS_EMPTY_RECORD(XyGraphRecord, "xyGraph", GrfGraph2DRecord, true);
TS_EMPTY_RECORD(PolarGraphRecord, "polarGraph", GrfGraph2DRecord, true);
TS_EMPTY_RECORD(GrfAxisRecord, "grfAxis", tsObject, false);
TS_EMPTY_RECORD(GrfOldAxisRecord, "grfOldAxis", GrfAxisRecord, true);
TS_EMPTY_RECORD(GrfAxis2DRecord, "grfAxis2D", GrfAxisRecord, false);
TS_EMPTY_RECORD(GrfAxisPolarRecord, "grfAxisPolar", GrfAxis2DRecord, true);
TS_EMPTY_RECORD(GrfTextRecord, "grfText", tsObject, true);
TS_EMPTY_RECORD(GraphTitleRecord, "graphTitle", GrfTextRecord, true);
TS_EMPTY_RECORD(AxisLabelRecord, "axisLabel", GrfTextRecord, true);

}  // namespace

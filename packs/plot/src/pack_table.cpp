// The plot pack's table theXfn with its count, its exported name objects and registration.
#include <cstdint>
#include <iterator>

#include "plot/plot.h"
#include "values/pack_exports.h"
#include "values/signatures.h"

#define PLOT_NAMES(X)                          \
  X(string_IDoPlot, "-DoPlot")                 \
  X(string_ImkPair, "-mkPair")                 \
  X(string_IMakeTracePoint, "-MakeTracePoint") \
  X(string_IStripUnit, "-StripUnit")           \
  X(string_IDimless1, "-Dimless1")

namespace {

constexpr GUID kPlotPack = ts::make_guid("68BF1A75-0DFF-11D3-BB2A-00104B38A2B5");

PLOT_NAMES(TS_XFN_TEXT)

// "-DoPlot": 25 arguments of any kind, a result of any kind.
constinit stsType do_plot_types[25] = {
    {Any, 0}, {Any, 0}, {Any, 0}, {Any, 0}, {Any, 0}, {Any, 0}, {Any, 0}, {Any, 0}, {Any, 0},
    {Any, 0}, {Any, 0}, {Any, 0}, {Any, 0}, {Any, 0}, {Any, 0}, {Any, 0}, {Any, 0}, {Any, 0},
    {Any, 0}, {Any, 0}, {Any, 0}, {Any, 0}, {Any, 0}, {Any, 0}, {Any, 0}};
constinit sTypelist do_plot_typelist{25, do_plot_types};

}  // namespace

PLOT_NAMES(TS_XFN_VISIBLE_NAME)

constinit sFunctionInfo val_DoPlot{nullptr, &do_plot_typelist, {Any, 0}, 0};

sXfnFuncInfo theXfn[] = {
    {&val_DoPlot, nullptr, XFN_NO_FLAGS, &string_IDoPlot, nullptr,
     reinterpret_cast<XfnEntryPoint>(static_cast<XfnFixedEntry<25>>(&DoPlot)), &string_IStripUnit},
    {&val_Any_Any_to_APair, nullptr, XFN_NO_FLAGS, &string_ImkPair, nullptr, xfn_entry(&mkPair_entry),
     &string_IStripUnit},
    {&val_Variable_to_List, nullptr, XFN_NO_FLAGS, &string_IMakeTracePoint, nullptr,
     xfn_entry(&MakeTracePoint_entry), &string_IStripUnit},
};

TS_XFN_TABLE_COUNT(3)

TS_XFN_PACK_REGISTRATION(kPlotPack)

#include "plot_templates.h"

#include <array>
#include <cstddef>

namespace graphlink {
namespace {

// Mean and spread of a row's columns a to b, for the error-bar plots.
#define TS_ROW_STATS                                                                \
  "m{k}(a,b)=(sum [c=a:b] column(c))/(b-a+1)\n"                                     \
  "s{k}(a,b)=sqrt((sum [c=a:b] (column(c)-m{k}(a,b))**2)/(b-a+1))"
#define TS_LINE_FIT(F, USING, VIA)                                                  \
  "a{k}=1\nb{k}=1\nc{k}=1\nf{k}(x)=" F "\nfit f{k}(x) {ds} using " USING " via " VIA
#define TS_PLANE_FIT                                                                \
  "a{k}=1\nb{k}=1\nc{k}=1\nf{k}(x,y)=a{k}*x+b{k}*y+c{k}\n"                          \
  "fit f{k}(x,y) {ds} using 1:2:{z} via a{k},b{k},c{k}"
#define TS_GRID(N) "set dgrid3d " N "," N "\n"

constexpr std::array<PlotTemplate, 73> kPlotTemplates{{
    /* 0 */ {"LinePlot", "", false, "{ds} using {x}:{y} with points"},
    /* 1 */ {"LinePlot", "", false, "{ds} using {x}:{y} with lines"},
    /* 2 */ {"LinePlot", "", false, "{ds} using {x}:{y} with linespoints"},
    /* 3 */ {"LinePlot", "", false, "{ds} using {x}:{y} smooth csplines with lines"},
    /* 4 */ {"LinePlot", "", false, "{ds} using {x}:{y} smooth bezier with lines"},
    /* 5 */ {"LinePlot", "", false, "{ds} using {x}:{y} smooth acsplines with lines"},
    /* 6 */ {"BarPlot", "set style fill solid 0.5 border\nset boxwidth 0.8 relative", false,
             "{ds} using {x}:{y} with boxes"},
    /* 7 */ {"BarPlot", "set style histogram clustered\nset style fill solid 0.5 border", false,
             "for [c={y}:{yl}] {ds} using c:xtic(1) with histograms"},
    /* 8 */ {"BarPlot", "set style histogram rowstacked\nset style fill solid 0.5 border", false,
             "for [c={y}:{yl}] {ds} using c:xtic(1) with histograms"},
    /* 9 */ {"BarPlot", TS_ROW_STATS "\nset style fill solid 0.5 border\nset boxwidth 0.8 relative",
             false, "{ds} using 1:(m{k}({y},{yl})):(s{k}({y},{yl})) with boxerrorbars"},
    /* 10 */ {"BarPlot", "set style fill solid 0.5 border\nset boxwidth 0.8 relative", false,
              "{ds} using {x}:{y}:{z} with boxerrorbars"},
    /* 11 */ {"BarPlot", TS_ROW_STATS "\nset style fill solid 0.5 border\nset boxwidth 0.8 relative",
              false, "{ds} using 1:(m{k}({y},{yl})):(m{k}({z},{zl})) with boxerrorbars"},
    /* 12 */ {"BarPlot", "set style fill solid 0.5 border\nset boxwidth 0.8 relative", false,
              "{ds} using {x}:{y} with boxes"},
    /* 13 */ {"LinearCFPlot", TS_LINE_FIT("a{k}*x+b{k}", "{x}:{y}", "a{k},b{k}"), false,
              "{ds} using {x}:{y} with points, f{k}(x) with lines"},
    /* 14 */ {"LinearCFPlot", TS_LINE_FIT("a{k}*x**2+b{k}*x+c{k}", "{x}:{y}", "a{k},b{k},c{k}"),
              false, "{ds} using {x}:{y} with points, f{k}(x) with lines"},
    /* 15 */ {"LinearCFPlot", TS_LINE_FIT("a{k}*log(x)+b{k}", "{x}:{y}", "a{k},b{k}"), false,
              "{ds} using {x}:{y} with points, f{k}(x) with lines"},
    /* 16 */ {"LinearCFPlot", TS_LINE_FIT("a{k}*x+b{k}", "{x}:(log(column({y})))", "a{k},b{k}"),
              false, "{ds} using {x}:{y} with points, exp(f{k}(x)) with lines"},
    /* 17 */ {"LinearCFPlot",
              TS_LINE_FIT("a{k}*x+b{k}", "(log(column({x}))):(log(column({y})))", "a{k},b{k}"),
              false, "{ds} using {x}:{y} with points, exp(b{k})*x**a{k} with lines"},
    /* 18 */ {"LinearCFPlot", TS_LINE_FIT("a{k}*log10(x)+b{k}", "{x}:{y}", "a{k},b{k}"), false,
              "{ds} using {x}:{y} with points, f{k}(x) with lines"},
    /* 19 */ {"AreaPlot", "set style fill solid 0.5", false,
              "for [c={y}:{yl}] {ds} using 1:c with filledcurves y=0"},
    /* 20 */ {"BoxPlot", "set style fill solid 0.25 border", false,
              "for [c={y}:{yl}] {ds} using (c-{y}+1):c with boxplot"},
    /* 21 */ {"ErrorBarPlot", TS_ROW_STATS, false,
              "{ds} using 1:(m{k}({y},{yl})):(s{k}({y},{yl})) with yerrorbars"},
    /* 22 */ {"ErrorBarPlot", TS_ROW_STATS, false,
              "{ds} using 1:(m{k}({y},{yl})):(m{k}({z},{zl})) with yerrorbars"},
    /* 23 */ {"ErrorBarPlot", "", false, "{ds} using {x}:{y}:{z}:{w} with yerrorbars"},
    /* 24 */ {"ErrorBarPlot", TS_ROW_STATS, false,
              "{ds} using 1:(m{k}({y},{yl})):(s{k}({y},{yl})) with xerrorbars"},
    /* 25 */ {"ErrorBarPlot", TS_ROW_STATS, false,
              "{ds} using 1:(m{k}({y},{yl})):(m{k}({z},{zl})) with xerrorbars"},
    /* 26 */ {"ErrorBarPlot", "", false, "{ds} using {x}:{y}:{z}:{w} with xerrorbars"},
    /* 27 */ {"HiLowPlot", "", false, "{ds} using {x}:{w}:{z}:{y}:{w} with financebars"},
    /* 28 */ {"ContourPlot", TS_GRID("30") "set contour base\nunset surface", true,
              "for [c={z}:{zl}] {ds} using 1:2:c with lines"},
    /* 29 */ {"ContourPlot", "set contour base\nunset surface", true,
              "{ds} matrix every ::{z0} with lines"},
    /* 30 */ {"ContourPlot", TS_GRID("30") "set pm3d map", true,
              "for [c={z}:{zl}] {ds} using 1:2:c with pm3d"},
    /* 31 */ {"ContourPlot", "set pm3d map", true, "{ds} matrix every ::{z0} with pm3d"},
    /* 32 */ {"VectorPlot", "", false,
              "{ds} using (${x}-${w}*cos(${z}*pi/180)/2):(${y}-${w}*sin(${z}*pi/180)/2):"
              "(${w}*cos(${z}*pi/180)):(${w}*sin(${z}*pi/180)) with vectors"},
    /* 33 */ {"CommentPlot", "", false,
              "{ds} using 1:2:(sprintf('%g', column({z}))) with labels"},
    /* 34 */ {"CommentPlot", "", false,
              "{ds} using {x}:{y}:(sprintf('%g', column({y}))) with labels"},
    /* 35 */ {"PiePlot",
              "stats {ds} using {x} nooutput name 'P{k}'\nt{k}=0\n"
              "unset border\nunset tics\nset size ratio -1\nset xrange [-1.1:1.1]\n"
              "set yrange [-1.1:1.1]\nset style fill solid 1.0 border",
              false,
              "{ds} using (0):(0):(1):(t{k}):(t{k}=t{k}+360*column({x})/P{k}_sum):0 "
              "with circles lc variable"},
    /* 36 */ {"Histogram",
              "stats {ds} using {x} nooutput name 'H{k}'\n"
              "w{k}=(H{k}_max-H{k}_min)/10+(H{k}_max==H{k}_min)\nset style fill solid 0.5 border",
              false,
              "{ds} using (w{k}*floor((column({x})-H{k}_min)/w{k})+w{k}/2+H{k}_min):(1) "
              "smooth frequency with boxes"},
    /* 37 */ {"PolarLinePlot", "set polar\nset size square", false, "{ds} using {x}:{y} with lines"},
    /* 38 */ {"PolarLinePlot", "set polar\nset size square", false,
              "{ds} using {x}:{y} with points"},
    /* 39 */ {"SmithPlot", "set size square", false, "{ds} using {x}:{y} with linespoints"},
    /* 40 */ {"SmithPlot", "set size square", false,
              "for [c={z}:{zl}] {ds} using 1:2 with linespoints"},
    /* 41 */ {"Line3DPlot", "", true, "for [c={z}:{zl}] {ds} using 1:2:c with points"},
    /* 42 */ {"Line3DPlot", "", true, "{ds} matrix every ::{z0} with points"},
    /* 43 */ {"Line3DPlot", "", true, "for [c={z}:{zl}] {ds} using 1:2:c with lines"},
    /* 44 */ {"Line3DPlot", "", true, "{ds} matrix every ::{z0} with lines"},
    /* 45 */ {"Line3DPlot", "", true, "for [c={z}:{zl}] {ds} using 1:2:c with linespoints"},
    /* 46 */ {"Line3DPlot", "", true, "{ds} matrix every ::{z0} with linespoints"},
    /* 47 */ {"Line3DPlot", "", true,
              "for [c={z}:{zl}] {ds} using 1:2:c with impulses dt 2, "
              "for [c={z}:{zl}] {ds} using 1:2:c with points"},
    /* 48 */ {"Line3DPlot", "", true,
              "{ds} matrix every ::{z0} with impulses dt 2, {ds} matrix every ::{z0} with points"},
    /* 49 */ {"Line3DPlot",
              TS_PLANE_FIT "\nstats {ds} using 1:2 nooutput name 'R{k}'\n"
              "set xrange [R{k}_min_x:R{k}_max_x]\nset yrange [R{k}_min_y:R{k}_max_y]",
              true, "f{k}(x,y) with lines"},
    /* 50 */ {"Line3DPlot",
              "a{k}=1\nb{k}=1\nc{k}=1\nf{k}(x,y)=a{k}*x+b{k}*y+c{k}\n"
              "fit f{k}(x,y) {ds} matrix every ::{z0} using 1:2:3 via a{k},b{k},c{k}\n"
              "stats {ds} matrix every ::{z0} using 1 nooutput name 'X{k}'\n"
              "stats {ds} matrix every ::{z0} using 2 nooutput name 'Y{k}'\n"
              "set xrange [X{k}_min:X{k}_max]\nset yrange [Y{k}_min:Y{k}_max]",
              true, "f{k}(x,y) with lines"},
    /* 51 */ {"Line3DPlot", TS_PLANE_FIT, true,
              "{ds} using 1:2:{z} with points, f{k}(x,y) with lines"},
    /* 52 */ {"Line3DPlot",
              "a{k}=1\nb{k}=1\nc{k}=1\nf{k}(x,y)=a{k}*x+b{k}*y+c{k}\n"
              "fit f{k}(x,y) {ds} matrix every ::{z0} using 1:2:3 via a{k},b{k},c{k}",
              true, "{ds} matrix every ::{z0} with points, f{k}(x,y) with lines"},
    /* 53 */ {"SurfacePlot", TS_GRID("15") "set hidden3d", true, "{ds} using 1:2:{z} with lines"},
    /* 54 */ {"SurfacePlot", "set hidden3d", true, "{ds} matrix every 2:2:{z0} with lines"},
    /* 55 */ {"SurfacePlot", TS_GRID("30") "set hidden3d", true, "{ds} using 1:2:{z} with lines"},
    /* 56 */ {"SurfacePlot", "set hidden3d", true, "{ds} matrix every ::{z0} with lines"},
    /* 57 */ {"SurfacePlot", TS_GRID("60") "set hidden3d", true, "{ds} using 1:2:{z} with lines"},
    /* 58 */ {"SurfacePlot", "set hidden3d\nset pm3d interpolate 2,2", true,
              "{ds} matrix every ::{z0} with lines"},
    /* 59 */ {"SurfacePlot", TS_GRID("15") "set pm3d", true, "{ds} using 1:2:{z} with pm3d"},
    /* 60 */ {"SurfacePlot", "set pm3d", true, "{ds} matrix every 2:2:{z0} with pm3d"},
    /* 61 */ {"SurfacePlot", TS_GRID("30") "set pm3d", true, "{ds} using 1:2:{z} with pm3d"},
    /* 62 */ {"SurfacePlot", "set pm3d", true, "{ds} matrix every ::{z0} with pm3d"},
    /* 63 */ {"SurfacePlot", TS_GRID("60") "set pm3d", true, "{ds} using 1:2:{z} with pm3d"},
    /* 64 */ {"SurfacePlot", "set pm3d interpolate 2,2", true,
              "{ds} matrix every ::{z0} with pm3d"},
    /* 65 */ {"SurfacePlot", "", true, "{ds} using 1:2:{z} with impulses lw 4"},
    /* 66 */ {"SurfacePlot", "", true, "{ds} matrix every ::{z0} with impulses lw 4"},
    /* 67 */ {"ContourPlot", TS_GRID("30") "set contour base\nset hidden3d", true,
              "{ds} using 1:2:{z} with lines"},
    /* 68 */ {"ContourPlot", "set contour base\nset hidden3d", true,
              "{ds} matrix every ::{z0} with lines"},
    /* 69 */ {"ContourPlot", TS_GRID("30") "set contour base\nset pm3d", true,
              "{ds} using 1:2:{z} with pm3d"},
    /* 70 */ {"ContourPlot", "set contour base\nset pm3d", true,
              "{ds} matrix every ::{z0} with pm3d"},
    /* 71 */ {"LMSRegPlot", TS_LINE_FIT("a{k}*x+b{k}", "{x}:{y}", "a{k},b{k}"), false,
              "{ds} using {x}:{y} with points, f{k}(x) with lines"},
    /* 72 */ {"BarPlot", TS_ROW_STATS "\nset style fill solid 0.5 border\nset boxwidth 0.8 relative",
              false, "{ds} using 1:(m{k}({y},{yl})):(m{k}({z},{zl})) with boxerrorbars"},
}};

#undef TS_ROW_STATS
#undef TS_LINE_FIT
#undef TS_PLANE_FIT
#undef TS_GRID

bool plot_type_in(int32_t t, std::initializer_list<int32_t> list) {
  for (int32_t v : list)
    if (v == t) return true;
  return false;
}

}  // namespace

Transfer transfer_of(int32_t t) {
  if (t < 0 || t > kLastPlotType) return Transfer::none;
  if ((t >= 0 && t <= 6) || (t >= 12 && t <= 18) || t == 34 || t == 71) return Transfer::A;
  if ((t >= 7 && t <= 9) || (t >= 19 && t <= 21) || t == 24) return Transfer::B;
  if (plot_type_in(t, {11, 22, 25, 72})) return Transfer::C;
  if (plot_type_in(t, {10, 23, 26, 27, 32})) return Transfer::D;
  if (plot_type_in(t, {28, 30, 33})) return Transfer::E;
  if (t == 40) return Transfer::G;
  if (t >= 37 && t <= 39) return Transfer::H;
  if (t == 35 || t == 36) return Transfer::I;
  if (t == 29 || t == 31) return Transfer::J;
  if (t >= 41 && t <= 70) return t % 2 == 1 ? Transfer::F : Transfer::K;
  return Transfer::none;
}

const PlotTemplate* plot_template(int32_t plot_type) {
  if (plot_type < 0 || plot_type > kLastPlotType) return nullptr;
  return &kPlotTemplates[static_cast<std::size_t>(plot_type)];
}

}  // namespace graphlink

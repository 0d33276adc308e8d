#include "desktop/plot3d_page_views.h"

#include "desktop/plot3d_advanced_page_view.h"
#include "desktop/plot3d_appearance_page_view.h"
#include "desktop/plot3d_axes_page_view.h"
#include "desktop/plot3d_back_planes_page_view.h"
#include "desktop/plot3d_general_page_view.h"
#include "desktop/plot3d_lighting_page_view.h"
#include "desktop/plot3d_quick_plot_page_view.h"
#include "desktop/plot3d_special_page_view.h"
#include "desktop/plot3d_title_page_view.h"
#include "platform/message_texts.h"

namespace desk {
namespace {

using plot3d::pages::PageIndex;
using plot3d::pages::PlotPage;

// The view of a page of model type `Page`, null when the page is of another type.
template <class Page, class View>
Plot3DPageView* page_view_of(PlotPage& page) {
  auto* typed = dynamic_cast<Page*>(&page);
  return typed != nullptr ? new View(*typed) : nullptr;
}

struct PageViewKind {
  PageIndex index;
  const char* title_key;
  Plot3DPageView* (*make)(PlotPage&);
};

namespace pv = plot3d::pages;
constexpr PageViewKind kPlot3DPageViewKinds[] = {
    {PageIndex::general, "Plot3DPageGeneral", page_view_of<pv::GeneralPage, Plot3DGeneralPageView>},
    {PageIndex::axes, "Plot3DPageAxes", page_view_of<pv::AxesPage, Plot3DAxesPageView>},
    {PageIndex::appearance, "Plot3DPageAppearance", page_view_of<pv::AppearancePage, Plot3DAppearancePageView>},
    {PageIndex::lighting, "Plot3DPageLighting", page_view_of<pv::LightingPage, Plot3DLightingPageView>},
    {PageIndex::title, "Plot3DPageTitle", page_view_of<pv::TitlePage, Plot3DTitlePageView>},
    {PageIndex::back_planes, "Plot3DPageBackPlanes", page_view_of<pv::BackPlanesPage, Plot3DBackPlanesPageView>},
    {PageIndex::special, "Plot3DPageSpecial", page_view_of<pv::SpecialPage, Plot3DSpecialPageView>},
    {PageIndex::advanced, "Plot3DPageAdvanced", page_view_of<pv::AdvancedPage, Plot3DAdvancedPageView>},
    {PageIndex::quick_plot, "Plot3DPageQuickPlot", page_view_of<pv::QuickPlotPage, Plot3DQuickPlotPageView>},
};

}  // namespace

int add_plot3d_page_views(Plot3DPropertySheet& sheet, const std::vector<PlotPage*>& pages) {
  int added = 0;
  for (PlotPage* page : pages) {
    if (page == nullptr) continue;
    for (const PageViewKind& kind : kPlot3DPageViewKinds) {
      if (kind.index != page->index()) continue;
      if (Plot3DPageView* view = kind.make(*page)) {
        sheet.add_page(view, QString::fromUtf8(Msg(kind.title_key)));
        ++added;
      }
      break;
    }
  }
  return added;
}

}  // namespace desk

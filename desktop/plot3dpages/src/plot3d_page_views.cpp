#include "desktop/plot3d_page_views.h"

#include "desktop/plot3d_general_page_view.h"
#include "plot3d/pages/advanced_page.h"
#include "plot3d/pages/appearance_page.h"
#include "plot3d/pages/axes_page.h"
#include "plot3d/pages/back_planes_page.h"
#include "plot3d/pages/lighting_page.h"
#include "plot3d/pages/quick_plot_page.h"
#include "plot3d/pages/special_page.h"
#include "plot3d/pages/title_page.h"
#include "plot3d_page_builders.h"
#include "platform/message_texts.h"

namespace desk {
namespace {

using plot3d::pages::PageIndex;
using plot3d::pages::PlotPage;

// The view of a page of model type `Page`, null when the page is of another type.
template <class Page, class View>
Plot3DPageView* page_view_of(PlotPage& page, QWidget* parent) {
  auto* typed = dynamic_cast<Page*>(&page);
  return typed != nullptr ? new View(*typed, parent) : nullptr;
}

// The same for a view built by `make`.
template <class Page, Plot3DPageView* (*make)(Page&, QWidget*)>
Plot3DPageView* built_view_of(PlotPage& page, QWidget* parent) {
  auto* typed = dynamic_cast<Page*>(&page);
  return typed != nullptr ? make(*typed, parent) : nullptr;
}

struct PageViewKind {
  PageIndex index;
  const char* title_key;
  Plot3DPageView* (*make)(PlotPage&, QWidget*);
};

namespace pv = plot3d::pages;
constexpr PageViewKind kPlot3DPageViewKinds[] = {
    {PageIndex::general, "Plot3DPageGeneral", page_view_of<pv::GeneralPage, Plot3DGeneralPageView>},
    {PageIndex::axes, "Plot3DPageAxes", built_view_of<pv::AxesPage, make_axes_page_view>},
    {PageIndex::appearance, "Plot3DPageAppearance", built_view_of<pv::AppearancePage, make_appearance_page_view>},
    {PageIndex::lighting, "Plot3DPageLighting", built_view_of<pv::LightingPage, make_lighting_page_view>},
    {PageIndex::title, "Plot3DPageTitle", built_view_of<pv::TitlePage, make_title_page_view>},
    {PageIndex::back_planes, "Plot3DPageBackPlanes", built_view_of<pv::BackPlanesPage, make_back_planes_page_view>},
    {PageIndex::special, "Plot3DPageSpecial", built_view_of<pv::SpecialPage, make_special_page_view>},
    {PageIndex::advanced, "Plot3DPageAdvanced", built_view_of<pv::AdvancedPage, make_advanced_page_view>},
    {PageIndex::quick_plot, "Plot3DPageQuickPlot", built_view_of<pv::QuickPlotPage, make_quick_plot_page_view>},
};

const PageViewKind* page_view_kind(PageIndex index) {
  for (const PageViewKind& kind : kPlot3DPageViewKinds) {
    if (kind.index == index) return &kind;
  }
  return nullptr;
}

}  // namespace

Plot3DPageView* make_plot3d_page_view(PlotPage& page, QWidget* parent) {
  const PageViewKind* kind = page_view_kind(page.index());
  return kind != nullptr ? kind->make(page, parent) : nullptr;
}

int add_plot3d_page_views(Plot3DPropertySheet& sheet, const std::vector<PlotPage*>& pages) {
  int added = 0;
  for (PlotPage* page : pages) {
    if (page == nullptr) continue;
    if (Plot3DPageView* view = make_plot3d_page_view(*page)) {
      sheet.add_page(view, QString::fromUtf8(Msg(page_view_kind(page->index())->title_key)));
      ++added;
    }
  }
  return added;
}

}  // namespace desk

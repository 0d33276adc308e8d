// Each page's view: its controls, laid out and bound to the page's fields.
#pragma once

#include "desktop/plot3d_property_sheet.h"

namespace plot3d::pages {
class AdvancedPage;
class AppearancePage;
class AxesPage;
class BackPlanesPage;
class LightingPage;
class QuickPlotPage;
class SpecialPage;
class TitlePage;
}  // namespace plot3d::pages

namespace desk {

Plot3DPageView* make_advanced_page_view(plot3d::pages::AdvancedPage& page, QWidget* parent);
Plot3DPageView* make_appearance_page_view(plot3d::pages::AppearancePage& page, QWidget* parent);
Plot3DPageView* make_axes_page_view(plot3d::pages::AxesPage& page, QWidget* parent);
Plot3DPageView* make_back_planes_page_view(plot3d::pages::BackPlanesPage& page, QWidget* parent);
Plot3DPageView* make_lighting_page_view(plot3d::pages::LightingPage& page, QWidget* parent);
Plot3DPageView* make_quick_plot_page_view(plot3d::pages::QuickPlotPage& page, QWidget* parent);
Plot3DPageView* make_special_page_view(plot3d::pages::SpecialPage& page, QWidget* parent);
Plot3DPageView* make_title_page_view(plot3d::pages::TitlePage& page, QWidget* parent);

}  // namespace desk

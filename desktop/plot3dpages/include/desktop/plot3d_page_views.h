// The views of the plot's page models on a property sheet: one tab a page, in the models' order,
// each titled by its kind.
#pragma once

#include <vector>

#include "desktop/plot3d_property_sheet.h"

namespace desk {

// The view of a page, its controls bound to the page's fields (the caller's); null for a page of
// no known kind.
Plot3DPageView* make_plot3d_page_view(plot3d::pages::PlotPage& page, QWidget* parent = nullptr);

// Adds a view for each page the sheet knows; the pages stay the caller's. Answers how many
// were added.
int add_plot3d_page_views(Plot3DPropertySheet& sheet, const std::vector<plot3d::pages::PlotPage*>& pages);

}  // namespace desk

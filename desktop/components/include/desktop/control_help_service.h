// The program's help as hosted controls reach it: a control's help request (its container's
// ShowHelpTopic) opens the page of its topic in the resource centre, else the help's page on
// components, which describes every component's pages.
#pragma once

class QWidget;
class SiteServices;

namespace desk {

// Offers the help in `site`; the box telling that the help is not installed belongs to `owner`
// (null: to no window).
void install_control_help(SiteServices& site, QWidget* owner);

}  // namespace desk

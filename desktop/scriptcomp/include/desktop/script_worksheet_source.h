// The worksheet side of scripted components: a component's script sees the automation object
// of the open worksheet whose equation hosts the component.
#pragma once

class CTessaryDoc;
class SiteServices;
struct IUnknown;

namespace desk {

// The open worksheet (of the automation host's documents) one of whose component equations
// hosts `control`; null when none does.
CTessaryDoc* document_hosting_control(IUnknown* control);

// Offers scripted components, at their site, their worksheet's automation object.
void install_script_worksheet_source(SiteServices& site);

}  // namespace desk

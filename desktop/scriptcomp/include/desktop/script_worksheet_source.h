// The worksheet side of scripted components: a component's script sees the automation object
// of the open worksheet whose equation hosts the component.
#pragma once

class CTessaryDoc;
struct IUnknown;

namespace desk {

// The open worksheet (of the automation host's documents) one of whose component equations
// hosts `control`; null when none does.
CTessaryDoc* document_hosting_control(IUnknown* control);

// Hands scripted components their worksheet's automation object for this process.
void install_script_worksheet_source();

}  // namespace desk

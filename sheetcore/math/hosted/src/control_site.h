// The container side a hosted control talks to: one per component item, alive while the
// control holds it; it forgets its item when the item goes.
#pragma once

#include <cstdint>

#include "lwfc/ambient_numbers.h"
#include "lwfc/control_interfaces.h"
#include "platform/access_site.h"
#include "platform/com_object.h"
#include "plot3d/ambient_fonts.h"
#include "plot3d/plot_window_services.h"

class CLWItem;

// What a wizard is lent before the control it makes has a site: the same window services a
// site answers from the attached application host.
class WizardServiceSource final : public ts::ComObject<WizardServiceSource, IUnknown> {
 public:
  HRESULT QueryInterface(REFIID riid, void** object) override;
};

class ControlSite final
    : public ts::ComObject<ControlSite, ILWContainer, ILWItemContainer, ILWApp, ILWContainer2,
                           plot3d::IPlot3DRegionMessage, plot3d::IAmbientProperties, IAccessGateSite,
                           ILWAmbientNumbers> {
 public:
  explicit ControlSite(CLWItem* item) : item_(item) {}

  // Besides its own interfaces: the window services registered for control sites.
  HRESULT QueryInterface(REFIID riid, void** object) override;

  // ILWContainer
  HRESULT GetApp(ILWApp** app) override;
  HRESULT GetVersion(int32_t* version) override;
  HRESULT GetClassID(CLSID* clsid) override;
  // ILWItemContainer
  HRESULT GetItemInfo(IUnknown* object, LWItemInfo* info) override;
  HRESULT NotifyChanged(IUnknown* object, uint32_t change) override;
  // ILWApp
  HRESULT GetRegistryKey(char* buffer, uint32_t size) override;
  // Through the help the program offers its controls (IControlHelp); E_NOTIMPL without one.
  HRESULT ShowHelpTopic(const char* topic) override;
  HRESULT GetAppState(int32_t* state) override;
  // ILWContainer2
  HRESULT GetFileVersion(uint32_t* version) override;
  // A control's message for its region; S_FALSE when the item has no region to show it on.
  HRESULT ShowRegionMessage(const char* text) override;
  // The worksheet's fonts and colours: the ambient font is its variables style's, the constants
  // font its constants style's (two points smaller above 8 points for a 3-D plot); the font
  // colours are the styles' (the equations' colour for a style without one of its own), the
  // foreground colour the equations'. kAmbientEnabled is false in a protected region of a
  // worksheet protected above level 1 and in a locked area. E_FAIL without a region;
  // DISP_E_MEMBERNOTFOUND for other properties.
  HRESULT GetAmbientProperty(DISPID id, VARIANT* value) override;
  // ILWAmbientNumbers: the result format of the item's region (its own over the worksheet's;
  // the imaginary letter, zero tolerance and dimension letter always the worksheet's) and the
  // item's alignment, so that a table shows its numbers as the worksheet does. E_FAIL without
  // a region; DISP_E_MEMBERNOTFOUND for other ids.
  HRESULT GetAmbient(int32_t dispid, int64_t* value) override;
  // IAccessGateSite: the consent of the worksheet whose region holds the item.
  ts::access::Gate* access_gate() override;

  void forget_item() { item_ = nullptr; }

 private:
  CLWItem* item_;
};

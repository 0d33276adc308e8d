// The script component's property pages and its insertion wizard as models: fields, ranges,
// what each page reads at initialisation and activation and writes at OK. The window layer
// binds widgets to them; the host's property sheet reaches the same settings by the named
// properties of the component.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controlbase/property_page.h"
#include "controlbase/wizard.h"
#include "lwfc/component_class.h"
#include "lwfc/page_help.h"
#include "statslink/statistics_dialogs.h"

namespace statslink {

class CQmintScript;

// A spin position outside [low, high] counts as 1.
int SpinPosition(int position, int low, int high);

// The script page: script text and the two counts (0 to 8).
struct ScriptPageModel {
  std::string script;
  int inputs = 0;
  int outputs = 0;

  void Init(const CQmintScript& control);
  // Leaving the page: the counts are pending, so the names pages enable the right edits.
  void KillActive(CQmintScript& control) const;
  void Ok(CQmintScript& control) const;
};

// The inputs page (with the static variables) or the outputs page: a name per port.
struct ScriptNamesPageModel {
  explicit ScriptNamesPageModel(bool for_outputs) : outputs(for_outputs) {}
  bool outputs;
  std::string static_vars;
  std::array<std::string, kScriptPortLimit> names;
  std::array<bool, kScriptPortLimit> enabled{};

  void Init(CQmintScript& control);
  void Activate(const CQmintScript& control);
  void Ok(CQmintScript& control) const;
  void Reset(CQmintScript& control);
};

// A page of either statistics component in its host's property sheet. A names page greys the
// name (and conditioning) edits of ports the component does not have, counting the script
// page's pending counts; any page's OK ends the pending counts.
class StatisticsPage final : public CLWPropertyPage {
 public:
  enum class Names { none, inputs, outputs };
  StatisticsPage(LWPageInfo info, Names names) : CLWPropertyPage(std::move(info)), names_(names) {}
  bool OnPropInit(CLWOleControl* control) override;
  void OnPropApply(CLWOleControl* control) override;

 private:
  Names names_;
};

// The reset buttons of the names pages (named properties of both components).
inline constexpr const char* kResetInputNames = "ResetInputNames";
inline constexpr const char* kResetOutputNames = "ResetOutputNames";

// The pages' help topics: the program's help of their fallback contexts (3400 and 3402).
inline constexpr const char* kStatisticsPagesHelp = "Dialog_Q-MINT_component_properties_Graph.html";
inline constexpr const char* kScriptNamesPagesHelp = "Dialog_Q-MINT_component_properties_Output.html";

// The pages the component offers its host's property sheet.
std::vector<std::unique_ptr<CLWPropertyPage>> make_script_property_pages();

inline constexpr ComponentClass kQmintScriptWizardClass{"38446D96-7392-11D2-9BE7-00400516DA0A", "Loomwork.QmintScript.Wizard"};

class CQmintScriptWizard final : public CLWWizard {
 public:
  CQmintScriptWizard();
  bool no_product() const { return no_product_; }
  const ScriptWizardPageModel& page() const { return page_; }

 protected:
  unsigned OnInvokeWizard(uintptr_t parent, CLSID* clsid) override;
  bool OnPreInitObject(ILWObject* object) override;
  bool OnPostInitObject(ILWObject*) override { return true; }

 private:
  bool no_product_;
  ScriptWizardPageModel page_;
};

HRESULT create_qmint_script_wizard(IUnknown* outer, REFIID riid, void** object);

}  // namespace statslink

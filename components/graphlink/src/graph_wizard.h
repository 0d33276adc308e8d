// The graph component's insertion wizard: runs the wizard's pages (through the window layer's
// runner), answers the component to make and applies the answers to it.
#pragma once

#include "controlbase/wizard.h"
#include "graphlink/graph_wizard_model.h"
#include "lwfc/component_class.h"

namespace graphlink {

inline constexpr ComponentClass kLWVexoWizardClass{"85BB6C80-9D5B-11D0-A697-00A024CF05D1", "Loomwork.LWVexo.Wizard"};

// The statistics graph the wizard makes without the graphing program.
inline constexpr CLSID CLSID_QmintGraph = ts::make_guid("D97E7DC3-8C46-11D1-9B8B-00400516DA0A");

class CLWVexoWizard final : public CLWWizard {
 public:
  // The path is chosen when the wizard is made: the graphing program's graphs when it is
  // installed, else the statistics graph.
  CLWVexoWizard();
  bool graphing_path() const { return graphing_path_; }
  const GraphWizardModel& model() const { return model_; }
  const StatisticsGraphWizardPage& statistics_page() const { return statistics_; }
  // The text of the wait window while the program starts; empty when none shows.
  const std::string& wait_text() const { return wait_text_; }

 protected:
  unsigned OnInvokeWizard(uintptr_t parent, CLSID* clsid) override;
  bool OnPreInitObject(ILWObject* object) override;
  bool OnPostInitObject(ILWObject* object) override;

 private:
  bool graphing_path_;
  GraphWizardModel model_;
  StatisticsGraphWizardPage statistics_;
  std::string wait_text_;
};

HRESULT create_graph_wizard(IUnknown* outer, REFIID riid, void** object);

}  // namespace graphlink

// The 2-D and 3-D graph components: data-flow components that draw their one to four input
// matrices as a graph of the graphing program. The graph lives in a graph document; the picture
// is the graph file the program draws, which the container embeds beside the component.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "compbase/data_value.h"
#include "controlbase/wizard.h"
#include "graph_document.h"
#include "lwfc/component_class.h"

namespace graphlink {

inline constexpr ComponentClass kLWVexo2DClass{"0846FE73-8E77-11D0-A696-00A024CF05D1", "Loomwork.LWVexo2D.OCX"};
inline constexpr ComponentClass kLWVexo3DClass{"1E1606B2-9AF1-11D0-A697-00A024CF05D1", "Loomwork.LWVexo3D.OCX"};

// The component's own interface, by which its wizard finds it again.
struct ILWVexoGraph : IUnknown {
  static constexpr IID iid = ts::make_guid("0846FE71-8E77-11D0-A696-00A024CF05D1");
};

// The component's texts (error string ids 208 to 262).
const char* graph_error_text(int32_t id);
// String 262: the installed product and the product of the embedded graph.
std::string graph_refusal_text(const std::string& installed, const std::string& made_by);

class CLWVexoCtrl : public CLWBuddyControl, public ILWVexoGraph {
 public:
  TS_IUNKNOWN_OF(CLWBuddyControl)

  // Automation.
  int32_t GetInputs() const { return inputs_property_; }
  void SetInputs(int32_t value);
  int32_t GetOutputs() const { return outputs_property_; }
  void SetOutputs(int32_t value);
  int32_t GetPlotType() const { return plot_type_; }
  // Writes the plot property: an older plot number (0 to 46) becomes its plot type and a new graph.
  void SetOldPlotType(int32_t value);
  void SetPlotType(int32_t type, int32_t x_count, int32_t y_count, int32_t z_count);
  void CreateGraph(int32_t link_flag);
  bool LinkGraphFile(int32_t type, int32_t link_flag);
  bool ValidateInputs(int32_t count, CLWDataValue* values);
  bool UpdateGraphInProduct(bool editing, bool with_data);

  void DoPropExchange(CPropExchange& px) override;
  HRESULT DoVerb(int32_t verb) override;

  bool enabled() const { return enabled_; }
  int32_t error_id() const { return error_id_; }
  CVexoGraph* graph() const { return graph_.get(); }
  CLWDataValue& value(int32_t i) { return values_[static_cast<size_t>(i)]; }
  int32_t input_count() const { return in_ports_.GetSize(); }
  int32_t output_count() const { return out_ports_.GetSize(); }
  // Whether the graph has a picture to update: an embedded object, or the drawn graph file.
  bool has_graph_object() const;

 protected:
  CLWVexoCtrl();
  ~CLWVexoCtrl() override;
  void Construct(int32_t initial_type, int32_t z_count);

  void* query_more(REFIID riid) override;
  void OnExecStart() override;
  bool OnExecStepEnabled() override;
  bool OnExecStep() override;
  void OnDraw(ILWCanvas& canvas, const LWRect& bounds) override;
  std::vector<std::unique_ptr<CLWPropertyPage>> ConstructPropPages() override;
  bool get_property(const std::string& name, std::string& value) override;
  bool put_property(const std::string& name, const std::string& value, bool& refused) override;

 private:
  bool ReceiveInputs(int32_t count);
  void ShowStepError();
  GraphMessageFn owner();

  std::unique_ptr<CVexoGraph> graph_;
  int32_t plot_type_ = 0;
  int32_t error_id_ = 0;
  std::array<CLWDataValue, 4> values_;
  bool enabled_ = true;
  int32_t inputs_property_ = 0;
  int32_t outputs_property_ = 0;
  CLWDataFactory factory_;
};

class CLWVexo2DCtrl final : public CLWVexoCtrl {
 public:
  CLWVexo2DCtrl() { Construct(2, 0); }
  HRESULT GetClassID(CLSID* clsid) override;
};

class CLWVexo3DCtrl final : public CLWVexoCtrl {
 public:
  CLWVexo3DCtrl() { Construct(55, 1); }
  HRESULT GetClassID(CLSID* clsid) override;
};

HRESULT create_graph_2d(IUnknown* outer, REFIID riid, void** object);
HRESULT create_graph_3d(IUnknown* outer, REFIID riid, void** object);

}  // namespace graphlink

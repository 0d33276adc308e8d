// Drilling into a cell that holds a nested array and back, and the container's number format.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "grid_fixture.h"
#include "host_fixture.h"

namespace {

// A matrix whose NaN cells stand for one nested array.
class NestingData final : public ILWDataType, public ILWDataConv {
 public:
  NestingData(CLWDataValue& outer, ILWDataType* nested) : outer_(outer.Get()), nested_(nested) {}
  HRESULT QueryInterface(REFIID riid, void** out) override {
    *out = nullptr;
    if (riid == IUnknown::iid || riid == ILWDataType::iid) *out = static_cast<ILWDataType*>(this);
    else if (riid == ILWDataConv::iid) *out = static_cast<ILWDataConv*>(this);
    if (*out == nullptr) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  uint32_t AddRef() override { return ++refs; }
  uint32_t Release() override {
    const uint32_t n = --refs;
    if (n == 0) delete this;
    return n;
  }
  HRESULT GetType(int32_t* type) override { return outer_->GetType(type); }
  HRESULT GetDims(uint32_t* dims) override { return outer_->GetDims(dims); }
  HRESULT GetBounds(tagLWDATABOUNDS* bounds) override { return outer_->GetBounds(bounds); }
  HRESULT GetElementSize(uint32_t* size) override { return outer_->GetElementSize(size); }
  HRESULT Lock(double** data) override { return outer_->Lock(data); }
  HRESULT Unlock() override { return outer_->Unlock(); }
  HRESULT Clone(ILWDataType** copy) override { return outer_->Clone(copy); }
  HRESULT ElementData(double element, ILWDataType** data) override {
    *data = nullptr;
    if (!std::isnan(element)) return E_FAIL;
    *data = nested_.Get();
    (*data)->AddRef();
    return S_OK;
  }
  HRESULT ElementText(double, char*, uint32_t) override { return E_FAIL; }
  uint32_t refs = 0;

 private:
  ts::ComPtr<ILWDataType> outer_, nested_;
};

class GridDrill : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(factory.Init()); }
  CLWDataFactory factory;
  FakeSite site;
  GridHolder grid;
};

TEST_F(GridDrill, ANestedCellShowsItsSizeAndCanBeEntered) {
  CLWDataValue nested, outer;
  make_sized(factory, nested, 3, 4);
  make_matrix(factory, outer, {{1, 2}, {3, 4}});
  GridCell cell;
  cell.re = std::numeric_limits<double>::quiet_NaN();
  ASSERT_TRUE(grid_set_cell(outer, 1, 1, cell));
  CLWDataValue shown;
  shown.Attach(new NestingData(outer, nested.Get()));
  grid->Show(shown);
  std::string text;
  ASSERT_TRUE(grid->GetCellEditText(1, 1, text));
  EXPECT_EQ(text, "[3,4]");
  GridCellRecord record;
  grid->FormatCell(1, 1, record, text);
  EXPECT_EQ(text, "[3,4]");

  grid->DoVerb(LWVERB_UIACTIVATE);
  grid->Click(grid->cell_width() + 3, grid->cell_height() + 3);
  EXPECT_TRUE(grid->CommandEnabled(ID_GRID_DRILLDOWN));
  ASSERT_TRUE(grid->RunCommand(ID_GRID_DRILLDOWN));
  EXPECT_EQ(grid->nesting_depth(), 1);
  EXPECT_EQ(grid->data_rows(), 3);
  EXPECT_EQ(grid->data_columns(), 4);
  EXPECT_FALSE(grid->selection().present);
  // The corner shows the depth.
  grid->SetShowIndexLabels(true);
  RecordingCanvas canvas;
  // The nested array needs both bars: they lie beside the cells.
  ASSERT_TRUE(grid->horizontal_bar_shown());
  const LWRect r{0, 0, grid->natural_width() + CGridCtrl::kBarThickness,
                 grid->natural_height() + CGridCtrl::kBarThickness};
  grid->Draw(&canvas, &r);
  int in_corner = 0;
  for (const DrawnText& t : canvas.texts)
    if (t.x < grid->row_label_width() && t.y < grid->column_label_height()) {
      EXPECT_EQ(t.text, "1");
      ++in_corner;
    }
  EXPECT_EQ(in_corner, 1);
  // Leaving activation returns to the top-level array.
  grid->DoVerb(LWVERB_HIDE);
  EXPECT_EQ(grid->nesting_depth(), 0);
  EXPECT_EQ(grid->data_rows(), 2);
  EXPECT_FALSE(grid->CommandEnabled(ID_GRID_DRILLUP));
}

// A container that gives the worksheet's number settings, or all but some.
class NumberSite final : public ILWAmbientNumbers {
 public:
  HRESULT QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  uint32_t AddRef() override { return 2; }
  uint32_t Release() override { return 1; }
  HRESULT GetAmbient(int32_t dispid, int64_t* value) override {
    if (dispid == missing) return E_FAIL;
    switch (dispid) {
      case 750: *value = 'h'; break;
      case 751: *value = 'j'; break;
      case 755: *value = 7; break;
      case 762: *value = 6; break;
      default: *value = 1; break;
    }
    return S_OK;
  }
  int32_t missing = 0;
};

class AmbientSite final : public ILWContainer {
 public:
  HRESULT QueryInterface(REFIID riid, void** out) override {
    *out = nullptr;
    if (riid == IUnknown::iid || riid == ILWContainer::iid) *out = static_cast<ILWContainer*>(this);
    else if (riid == ILWAmbientNumbers::iid) *out = static_cast<ILWAmbientNumbers*>(&numbers);
    return *out != nullptr ? S_OK : E_NOINTERFACE;
  }
  uint32_t AddRef() override { return 2; }
  uint32_t Release() override { return 1; }
  HRESULT GetApp(ILWApp**) override { return E_FAIL; }
  HRESULT GetVersion(int32_t* v) override {
    *v = 100;
    return S_OK;
  }
  HRESULT GetClassID(CLSID* clsid) override {
    *clsid = CLSID_TsryContainer;
    return S_OK;
  }
  NumberSite numbers;
};

TEST(GridAmbient, TheContainersNumberFormatIsReadUntilAPropertyIsMissing) {
  AmbientSite site;
  GridHolder grid;
  grid->SetContainerSite(&site);
  EXPECT_TRUE(grid->ReadContainerNumberFormat());
  EXPECT_EQ(grid->NumFormat.radix, 'h');
  EXPECT_EQ(grid->NumFormat.imaginary, 'j');
  EXPECT_EQ(grid->NumFormat.dspprecision, 7u);
  EXPECT_EQ(grid->NumFormat.notation, 6);
  GridHolder partial;
  site.numbers.missing = 753;  // the zero tolerance: what follows is not read
  partial->SetContainerSite(&site);
  EXPECT_FALSE(partial->ReadContainerNumberFormat());
  EXPECT_EQ(partial->NumFormat.radix, 'h');
  EXPECT_EQ(partial->NumFormat.threshold, 1u);
  EXPECT_EQ(partial->NumFormat.dspprecision, 4u);
  site.numbers.missing = 757;  // the dimension character alone does not stop the reading
  GridHolder third;
  third->SetContainerSite(&site);
  EXPECT_TRUE(third->ReadContainerNumberFormat());
}

}  // namespace

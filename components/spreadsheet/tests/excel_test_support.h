// Test doubles of the spreadsheet component's tests: a container that logs, queues that hold
// one value, and an in-memory document that logs every call made to it.
#pragma once

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "compbase/data_value.h"
#include "lwfc/exec_interfaces.h"
#include "spreadsheet/excel_ctrl.h"
#include "spreadsheet/workbook.h"
#include "testsupport/exec_fakes.h"

namespace excel_test {

class LogContainer final : public ts::testing::Uncounted<ILWItemContainerExec> {
 public:
  HRESULT FatalError(IUnknown*, const char* text) override {
    fatal.push_back(text);
    return S_OK;
  }
  HRESULT StepComplete(IUnknown*, uint32_t) override {
    ++completed;
    return S_OK;
  }
  HRESULT GetExecState(IUnknown*, int32_t* state) override {
    *state = 0;
    return S_OK;
  }
  HRESULT RequestExecState(IUnknown*, int32_t) override { return S_OK; }
  std::vector<std::string> fatal;
  int completed = 0;
};

// One value each way, as a container's queues hold them.
class Slot final : public ts::testing::Uncounted<ILWQueueInput, ILWQueueOutput> {
 public:
  Slot() = default;
  explicit Slot(bool is_output) : output(is_output) {}
  HRESULT IsReady() override { return static_cast<bool>(held) != output ? S_OK : S_FALSE; }
  HRESULT Get(ILWDataType** v) override {
    *v = held.Detach();
    return S_OK;
  }
  HRESULT Put(ILWDataType* v) override {
    held = v;
    return S_OK;
  }
  ts::ComPtr<ILWDataType> held;
  bool output = false;
};

// A real matrix from row-major values.
inline ts::ComPtr<ILWDataType> real_matrix(int rows, int columns, const std::vector<double>& row_major) {
  CLWDataFactory factory;
  CLWDataValue v;
  if (!factory.Init() || !factory.CreateRealMatrix(&v, rows, columns)) return {};
  double* p = v.Lock();
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) p[r + rows * c] = row_major[static_cast<size_t>(r * columns + c)];
  v.Unlock();
  ts::ComPtr<ILWDataType> out;
  out.Attach(v.Detach());
  return out;
}

// The elements of a matrix, row-major, with its shape.
inline std::vector<double> row_major(ILWDataType* data, int& rows, int& columns) {
  CLWDataValue v;
  v.Attach(data);
  rows = v.Rows();
  columns = v.Columns();
  std::vector<double> out;
  const double* p = v.Lock();
  if (p == nullptr) return out;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) out.push_back(p[r + rows * c]);
  v.Unlock();
  return out;
}

// A workbook in memory that answers the bridge's requests and logs them.
class FakeDocument final : public ts::ComObject<FakeDocument, spreadsheet::ISpreadsheetDocument> {
 public:
  FakeDocument(CLSID document_class, std::vector<std::string> sheet_names)
      : sheets(std::move(sheet_names)), class_(document_class) {}
  CLSID DocumentClass() override { return class_; }
  spreadsheet::BridgeReply Call(const std::string& verb, const std::vector<std::string>& a) override;

  std::vector<std::string> sheets;
  std::map<std::tuple<int, int, int>, spreadsheet::SheetCell> cells;  // sheet, column, row
  std::vector<std::string> log;  // requests with their places; sheet and range look-ups left out
  std::string failing_verb;      // answered with an error of the spreadsheet

 private:
  CLSID class_;
};

}  // namespace excel_test

// The worksheet object on real worksheets: names and state, values in and out, options, saving
// and closing, and the failures with their codes and texts.
#include <gtest/gtest.h>

#include <QFile>
#include <cstring>
#include <functional>
#include <vector>
#include <QFileInfo>

#include "automation_fixture.h"
#include "desktop/application_object.h"
#include "desktop/value_object.h"
#include "desktop/worksheet_object.h"
#include "platform/bstr.h"
#include "platform/error_info.h"
#include "platform/safearray.h"

namespace tsauto {
namespace {

std::string text_of(HRESULT (ITessaryWorksheet::*get)(BSTR*), ITessaryWorksheet& sheet) {
  ts::Bstr text;
  EXPECT_EQ((sheet.*get)(&text), S_OK);
  return text.utf8();
}

struct ReadValue {
  HRESULT hr = E_FAIL;
  int32_t kind = -1;
  ts::Variant real, imaginary;
  std::string unit;
};

ReadValue read_value(ITessaryWorksheet& sheet, const char* name) {
  ReadValue read;
  ts::ComPtr<IDispatch> wrapper;
  read.hr = sheet.GetValue(ts::Bstr(name).get(), &wrapper);
  if (FAILED(read.hr)) return read;
  ts::ComPtr<IValue> value;
  EXPECT_EQ(wrapper->QueryInterface(IID_IValue, reinterpret_cast<void**>(value.ReleaseAndGetAddressOf())), S_OK);
  value->get_Kind(&read.kind);
  value->get_Real(&read.real);
  value->get_Imaginary(&read.imaginary);
  ts::Bstr unit;
  value->get_Unit(&unit);
  read.unit = unit.utf8();
  return read;
}

ts::Variant matrix_of(int rows, int cols, double first) {
  SAFEARRAYBOUND bounds[2] = {{static_cast<uint32_t>(rows), 0}, {static_cast<uint32_t>(cols), 0}};
  ts::Variant v;
  v.vt = VT_ARRAY | VT_R8;
  v.parray = SafeArrayCreate(VT_R8, 2, bounds);
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < cols; ++j) {
      const int32_t at[2] = {i, j};
      const double x = first + i * cols + j;
      SafeArrayPutElement(v.parray, at, &x);
    }
  return v;
}

double element(const VARIANT& v, int i, int j) {
  const int32_t at[2] = {i, j};
  double x = -1;
  EXPECT_EQ(SafeArrayGetElement(v.parray, at, &x), S_OK);
  return x;
}

using WorksheetObject = AutomationFixture;

TEST_F(WorksheetObject, NamesAndStateOfAnOpenedWorksheet) {
  const std::string path = copy_of(TS_AUTOMATION_SHEET);
  ts::ComPtr<ITessaryWorksheet> sheet = open(path);
  ASSERT_TRUE(sheet);
  EXPECT_EQ(text_of(&ITessaryWorksheet::get_Name, *sheet), "automation_inputs.tsd");
  EXPECT_EQ(text_of(&ITessaryWorksheet::get_FullName, *sheet), path);
  EXPECT_EQ(text_of(&ITessaryWorksheet::get_Path, *sheet), folder() + "/");
  VARIANT_BOOL needs = VARIANT_TRUE;
  EXPECT_EQ(sheet->get_NeedsSave(&needs), S_OK);
  EXPECT_EQ(needs, VARIANT_FALSE);
  // One object per document: asking again gives the same one.
  ts::ComPtr<ITessaryWorksheet> again;
  EXPECT_EQ(worksheets()->Item(ts::Variant(0), &again), S_OK);
  EXPECT_EQ(again.Get(), sheet.Get());
  ts::ComPtr<ITessaryApplication> app, parent;
  EXPECT_EQ(sheet->get_Application(&app), S_OK);
  EXPECT_EQ(sheet->get_Parent(&parent), S_OK);
  EXPECT_EQ(app.Get(), static_cast<ITessaryApplication*>(&CTSAppObj::instance()));
  EXPECT_EQ(parent.Get(), app.Get());
  EXPECT_EQ(sheet->get_Name(nullptr), E_POINTER);
}

TEST_F(WorksheetObject, AnInputSetReachesTheAnswersThatDependOnIt) {
  ts::ComPtr<ITessaryWorksheet> sheet = open_inputs();
  ASSERT_TRUE(sheet);
  for (double x : {2.5, -4.0, 1e6}) {
    ASSERT_EQ(sheet->SetValue(ts::Bstr("in0").get(), ts::Variant(x)), S_OK) << error_text();
    ASSERT_EQ(sheet->Recalculate(), S_OK);
    const ReadValue y = read_value(*sheet, "y");
    ASSERT_EQ(y.hr, S_OK) << error_text();
    EXPECT_EQ(y.kind, 0);
    EXPECT_EQ(y.real.vt, VT_R8);
    EXPECT_DOUBLE_EQ(y.real.dblVal, 2 * x);
    EXPECT_EQ(y.unit, "m");
  }
}

TEST_F(WorksheetObject, ValuesOfEveryKindGoInAndComeBack) {
  ts::ComPtr<ITessaryWorksheet> sheet = open_inputs();
  ASSERT_TRUE(sheet);
  const ReadValue label = read_value(*sheet, "label");
  ASSERT_EQ(label.hr, S_OK) << error_text();
  EXPECT_EQ(label.kind, 1);
  EXPECT_EQ(ts::utf8_from_bstr(label.real.bstrVal), "beam");
  const ReadValue k = read_value(*sheet, "k");
  ASSERT_EQ(k.hr, S_OK);
  EXPECT_DOUBLE_EQ(k.real.dblVal, 3);
  EXPECT_EQ(k.unit, "kg");

  ASSERT_EQ(sheet->SetValue(ts::Bstr("q").get(), matrix_of(2, 3, 1)), S_OK) << error_text();
  const ReadValue q = read_value(*sheet, "q");
  ASSERT_EQ(q.hr, S_OK) << error_text();
  EXPECT_EQ(q.kind, 2);
  ASSERT_EQ(q.real.vt, VT_ARRAY | VT_R8);
  EXPECT_EQ(element(q.real, 0, 0), 1);
  EXPECT_EQ(element(q.real, 1, 2), 6);
  EXPECT_EQ(element(q.real, 0, 2), 3);
  EXPECT_EQ(q.unit, "");

  ASSERT_EQ(sheet->SetValue(ts::Bstr("s").get(), ts::Variant("chord")), S_OK);
  EXPECT_EQ(ts::utf8_from_bstr(read_value(*sheet, "s").real.bstrVal), "chord");

  // A value object handed back in defines the name with the same value.
  ts::ComPtr<IDispatch> wrapper;
  ASSERT_EQ(sheet->GetValue(ts::Bstr("q").get(), &wrapper), S_OK);
  ASSERT_EQ(sheet->SetValue(ts::Bstr("q2").get(), ts::Variant(wrapper.Get())), S_OK);
  EXPECT_EQ(element(read_value(*sheet, "q2").real, 1, 1), 5);
  // In its unit.
  ASSERT_EQ(sheet->GetValue(ts::Bstr("k").get(), &wrapper), S_OK);
  ASSERT_EQ(sheet->SetValue(ts::Bstr("k2").get(), ts::Variant(wrapper.Get())), S_OK) << error_text();
  const ReadValue k2 = read_value(*sheet, "k2");
  ASSERT_EQ(k2.hr, S_OK) << error_text();
  EXPECT_DOUBLE_EQ(k2.real.dblVal, 3);
  EXPECT_EQ(k2.unit, "kg");
  // A unit that is no product of base units is refused by name, and nothing is defined.
  ts::ComPtr<CTSValueObj> odd = ts::make_com<CTSValueObj>(0, ts::Variant(2.0), ts::Variant(), "kg*furlong");
  EXPECT_EQ(sheet->SetValue(ts::Bstr("k3").get(), ts::Variant(static_cast<IDispatch*>(odd.Get()))), E_INVALIDARG);
  EXPECT_NE(error_text().find("\"kg*furlong\""), std::string::npos) << error_text();
  EXPECT_NE(read_value(*sheet, "k3").hr, S_OK);

  // The document's own interface: complex parts.
  ts::ComPtr<ITessary> dual;
  ASSERT_EQ(sheet->QueryInterface(IID_ITessary, reinterpret_cast<void**>(dual.ReleaseAndGetAddressOf())), S_OK);
  int32_t done = 0;
  ASSERT_EQ(dual->SetComplex(ts::Bstr("c").get(), ts::Variant(3.0), ts::Variant(4.0), &done), S_OK);
  EXPECT_EQ(done, 1);
  ts::Variant re, im;
  ASSERT_EQ(dual->GetComplex(ts::Bstr("c").get(), &re, &im, &done), S_OK);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(re.dblVal, 3);
  EXPECT_EQ(im.dblVal, 4);
  ASSERT_EQ(dual->GetComplex(ts::Bstr("nowhere").get(), &re, &im, &done), S_OK);
  EXPECT_EQ(done, 0);
  // Arrays of different shapes make no value.
  EXPECT_EQ(dual->SetComplex(ts::Bstr("c").get(), matrix_of(2, 2, 0), matrix_of(1, 3, 0), &done), E_FAIL);
  EXPECT_EQ(done, 0);
  ts::ComPtr<ITessaryWorksheet> back;
  ASSERT_EQ(dual->get_Worksheet(&back), S_OK);
  EXPECT_EQ(back.Get(), sheet.Get());
}

TEST_F(WorksheetObject, AnEmptyValueRemovesADefinitionButLeavesAnInputPort) {
  ts::ComPtr<ITessaryWorksheet> sheet = open_inputs();
  ASSERT_TRUE(sheet);
  for (const char* name : {"in3", "w9", "in10"}) {
    ASSERT_EQ(sheet->SetValue(ts::Bstr(name).get(), ts::Variant(7.0)), S_OK);
    ASSERT_EQ(sheet->SetValue(ts::Bstr(name).get(), ts::Variant()), S_OK);
    const bool port = std::string(name) == "in3";
    EXPECT_EQ(read_value(*sheet, name).hr, port ? S_OK : TS_E_NO_VALUE) << name;
    error_text();
  }
}

TEST_F(WorksheetObject, SetValueTakesOnlyNamesAWorksheetCanDefine) {
  ts::ComPtr<ITessaryWorksheet> sheet = open_inputs();
  ASSERT_TRUE(sheet);
  for (const char* good : {"x", "load_factor", "F'", "x.max", "v2", "p%", "\xc3\xa9t\xc3\xa9"}) {
    SetErrorInfo(0, nullptr);
    EXPECT_EQ(sheet->SetValue(ts::Bstr(good).get(), ts::Variant(2.0)), S_OK) << good << ": " << error_text();
    EXPECT_EQ(read_value(*sheet, good).hr, S_OK) << good;
  }
  for (const char* bad : {"", "1x", "a b", "x+y", ".x", "x.", "%p", "'a", "a(b)", "a;b"}) {
    SetErrorInfo(0, nullptr);
    EXPECT_EQ(sheet->SetValue(ts::Bstr(bad).get(), ts::Variant(2.0)), E_INVALIDARG) << bad;
    const std::string text = error_text();
    EXPECT_NE(text.find("is not a name a worksheet can define"), std::string::npos) << bad << ": " << text;
    EXPECT_EQ(read_value(*sheet, bad).hr, TS_E_NO_VALUE) << bad;
    error_text();
  }
}

TEST_F(WorksheetObject, FailuresAnswerTheirCodeWithAText) {
  ts::ComPtr<ITessaryWorksheet> sheet = open_inputs();
  ASSERT_TRUE(sheet);
  struct Case {
    const char* what;
    HRESULT expected;
    const char* text;  // null: no error information
    std::function<HRESULT()> call;
  };
  ts::ComPtr<IDispatch> out;
  const Case cases[] = {
      {"undefined name", TS_E_NO_VALUE, "no value for this name. (nothing_here)",
       [&] { return sheet->GetValue(ts::Bstr("nothing_here").get(), &out); }},
      {"a function", TS_E_VALUE_KIND, "not a number, a text or a matrix",
       [&] { return sheet->GetValue(ts::Bstr("f").get(), &out); }},
      {"option 1", E_INVALIDARG, nullptr, [&] { return sheet->SetOption(1, ts::Variant(true)); }},
      {"option 1 read", E_INVALIDARG, nullptr, [&] {
         ts::Variant v;
         return sheet->GetOption(1, &v);
       }},
      {"not a Boolean", TS_E_NOT_BOOLEAN, "true or false", [&] { return sheet->SetOption(0, ts::Variant("maybe")); }},
      {"an array of three dimensions", E_INVALIDARG, "not valid", [&] {
         SAFEARRAYBOUND bounds[3] = {{2, 0}, {2, 0}, {2, 0}};
         ts::Variant v;
         v.vt = VT_ARRAY | VT_R8;
         v.parray = SafeArrayCreate(VT_R8, 3, bounds);
         return sheet->SetValue(ts::Bstr("x").get(), v);
       }},
      {"a dispatch object that is no value", E_INVALIDARG, nullptr, [&] {
         return sheet->SetValue(ts::Bstr("x").get(), ts::Variant(static_cast<IDispatch*>(&CTSAppObj::instance())));
       }},
      {"a null result", E_POINTER, nullptr, [&] { return sheet->GetValue(ts::Bstr("y").get(), nullptr); }},
  };
  for (const Case& c : cases) {
    SetErrorInfo(0, nullptr);
    EXPECT_EQ(c.call(), c.expected) << c.what;
    const std::string text = error_text();
    if (c.text == nullptr)
      EXPECT_EQ(text, "") << c.what;
    else
      EXPECT_NE(text.find(c.text), std::string::npos) << c.what << ": " << text;
  }
}

TEST_F(WorksheetObject, TheCalculationOptionSwitchesManualModeAndMarksTheWorksheetChanged) {
  ts::ComPtr<ITessaryWorksheet> sheet = open_inputs();
  ASSERT_TRUE(sheet);
  ts::Variant v;
  ASSERT_EQ(sheet->GetOption(0, &v), S_OK);
  EXPECT_EQ(v.vt, VT_I2);
  EXPECT_EQ(v.iVal, -1);
  ASSERT_EQ(sheet->SetOption(0, ts::Variant(false)), S_OK);
  ASSERT_EQ(sheet->GetOption(0, &v), S_OK);
  EXPECT_EQ(v.iVal, 0);
  VARIANT_BOOL needs = VARIANT_FALSE;
  sheet->get_NeedsSave(&needs);
  EXPECT_EQ(needs, VARIANT_TRUE);
  // The integer 1 reads as true.
  ASSERT_EQ(sheet->SetOption(0, ts::Variant(int32_t{1})), S_OK);
  ASSERT_EQ(sheet->GetOption(0, &v), S_OK);
  EXPECT_EQ(v.iVal, -1);
}

TEST_F(WorksheetObject, SaveAsSaveAndCloseKeepTheWorkAndAClosedWorksheetSaysSo) {
  ts::ComPtr<ITessaryWorksheet> sheet = open_inputs();
  ASSERT_TRUE(sheet);
  const std::string copy = folder() + "/saved copy.tsd";
  ASSERT_EQ(sheet->SetValue(ts::Bstr("in0").get(), ts::Variant(9.0)), S_OK);
  ASSERT_EQ(sheet->SetOption(0, ts::Variant(false)), S_OK);
  ASSERT_EQ(sheet->SaveAs(ts::Bstr(copy).get(), 1), S_OK) << error_text();
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(copy)));
  EXPECT_EQ(text_of(&ITessaryWorksheet::get_FullName, *sheet), copy);
  ASSERT_EQ(sheet->SetOption(0, ts::Variant(true)), S_OK);
  EXPECT_EQ(sheet->Save(), S_OK) << error_text();
  const std::string pdf = folder() + "/sheet.pdf";
  ASSERT_EQ(static_cast<CTSWorksheetObj*>(sheet.Get())->ExportPdf(ts::Bstr(pdf).get()), S_OK) << error_text();
  QFile written(QString::fromStdString(pdf));
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_TRUE(written.read(5).startsWith("%PDF-"));
  // A save into a folder that does not exist fails with its reason, the worksheet stays open.
  EXPECT_TRUE(FAILED(sheet->SaveAs(ts::Bstr(folder() + "/no/such/folder/x.tsd").get(), 1)));
  EXPECT_NE(error_text(), "");
  EXPECT_EQ(sheet->Close(SAVE_CHANGES), S_OK) << error_text();
  EXPECT_EQ(host_->documents().size(), 0u);
  ts::Bstr name;
  EXPECT_EQ(sheet->get_Name(&name), TS_E_CLOSED);
  EXPECT_NE(error_text().find("closed"), std::string::npos);
  EXPECT_EQ(sheet->Close(DISCARD_CHANGES), TS_E_CLOSED);
  ts::ComPtr<ITessaryApplication> app;
  EXPECT_EQ(sheet->get_Application(&app), S_OK);
}

TEST_F(WorksheetObject, ANewWorksheetWithChangesIsNeitherSavedNorClosedWithoutAName) {
  ts::ComPtr<ITessaryWorksheet> sheet;
  ASSERT_EQ(worksheets()->Add(&sheet), S_OK);
  ASSERT_EQ(sheet->SetOption(0, ts::Variant(false)), S_OK);
  EXPECT_EQ(sheet->Save(), TS_E_NO_FILE_NAME);
  EXPECT_NE(error_text().find("no file name"), std::string::npos);
  EXPECT_EQ(sheet->Close(SAVE_CHANGES), TS_E_NO_FILE_NAME);
  EXPECT_EQ(host_->documents().size(), 1u);
  EXPECT_EQ(CTSAppObj::instance().CloseAll(SAVE_CHANGES), TS_E_NO_FILE_NAME);
  EXPECT_EQ(host_->documents().size(), 1u);
  EXPECT_EQ(sheet->Close(DISCARD_CHANGES), S_OK);
  EXPECT_EQ(host_->documents().size(), 0u);
}

TEST_F(WorksheetObject, MembersRunByNameThroughIDispatch) {
  ts::ComPtr<ITessaryWorksheet> sheet = open_inputs();
  ASSERT_TRUE(sheet);
  const auto invoke = [&](const char* member, uint16_t flags, std::vector<ts::Variant> args, VARIANT* result,
                          EXCEPINFO* excep) {
    std::u16string wide(member, member + std::strlen(member));
    OLECHAR* names[] = {wide.data()};
    DISPID id = 0;
    EXPECT_EQ(sheet->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK) << member;
    std::vector<ts::Variant> reversed(args.rbegin(), args.rend());
    DISPPARAMS params{reversed.data(), nullptr, static_cast<uint32_t>(reversed.size()), 0};
    return sheet->Invoke(id, IID_NULL, 0, flags, &params, result, excep, nullptr);
  };
  ts::Variant result;
  EXCEPINFO excep{};
  EXPECT_EQ(invoke("Name", DISPATCH_PROPERTYGET, {}, &result, &excep), S_OK);
  EXPECT_EQ(result.to_utf8(), "automation_inputs.tsd");
  EXPECT_EQ(invoke("setvalue", DISPATCH_METHOD, {ts::Variant("in0"), ts::Variant(4.0)}, &result, &excep), S_OK);
  EXPECT_EQ(invoke("Recalculate", DISPATCH_METHOD, {}, &result, &excep), S_OK);
  ASSERT_EQ(invoke("GetValue", DISPATCH_METHOD, {ts::Variant("y")}, &result, &excep), S_OK);
  ASSERT_EQ(result.vt, VT_DISPATCH);
  EXPECT_EQ(invoke("GetValue", DISPATCH_METHOD, {ts::Variant("nothing")}, &result, &excep), DISP_E_EXCEPTION);
  EXPECT_NE(ts::utf8_from_bstr(excep.bstrDescription).find("no value"), std::string::npos);
  SysFreeString(excep.bstrDescription);
  SysFreeString(excep.bstrSource);
  SysFreeString(excep.bstrHelpFile);
}

}  // namespace
}  // namespace tsauto

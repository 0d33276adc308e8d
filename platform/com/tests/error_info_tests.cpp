#include <gtest/gtest.h>

#include <thread>

#include "platform/bstr.h"
#include "platform/error_info.h"

namespace {

TEST(ErrorInfo, SetGetAndClear) {
  EXPECT_EQ(ts::set_error_info(E_INVALIDARG, "bad width", "Tessary.Plot", IID_IUnknown),
            E_INVALIDARG);
  ts::ComPtr<IErrorInfo> info;
  ASSERT_EQ(GetErrorInfo(0, &info), S_OK);
  ts::Bstr text;
  EXPECT_EQ(info->GetDescription(&text), S_OK);
  EXPECT_EQ(text.utf8(), "bad width");
  EXPECT_EQ(info->GetSource(&text), S_OK);
  EXPECT_EQ(text.utf8(), "Tessary.Plot");
  GUID guid{};
  EXPECT_EQ(info->GetGUID(&guid), S_OK);
  EXPECT_EQ(guid, IID_IUnknown);
  // Handed out once.
  ts::ComPtr<IErrorInfo> again;
  EXPECT_EQ(GetErrorInfo(0, &again), S_FALSE);
  EXPECT_FALSE(again);
}

TEST(ErrorInfo, BuiltThroughICreateErrorInfo) {
  ts::ComPtr<ICreateErrorInfo> create;
  ASSERT_EQ(CreateErrorInfo(&create), S_OK);
  create->SetDescription(const_cast<LPOLESTR>(u"from parts"));
  create->SetHelpContext(42);
  ts::ComPtr<IErrorInfo> info;
  ASSERT_EQ(create.QueryInterface(info), S_OK);
  SetErrorInfo(0, info.Get());
  info.Reset();
  EXPECT_EQ(ts::take_error_description(), "from parts");
  EXPECT_EQ(ts::take_error_description(), "");
  ts::set_error_info(E_FAIL, "dropped");
  SetErrorInfo(0, nullptr);
  EXPECT_EQ(ts::take_error_description(), "");
}

TEST(ErrorInfo, EachThreadHasItsOwn) {
  ts::set_error_info(E_FAIL, "main thread");
  std::string seen_before, seen_after;
  std::thread other([&] {
    seen_before = ts::take_error_description();
    ts::set_error_info(E_FAIL, "other thread");
    seen_after = ts::take_error_description();
  });
  other.join();
  EXPECT_EQ(seen_before, "");
  EXPECT_EQ(seen_after, "other thread");
  EXPECT_EQ(ts::take_error_description(), "main thread");
}

}  // namespace

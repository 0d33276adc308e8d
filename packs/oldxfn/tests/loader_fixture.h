// The loader pack's tests: a private home whose settings name fixture libraries, a fresh
// start-up, and calls of the records it made through the pack protocol.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "gcext/gc_containers.h"
#include "oldxfn/loader.h"
#include "platform/registry.h"
#include "testsupport/lambda_engine.h"
#include "testsupport/scoped_home.h"
#include "testsupport/test_collector.h"
#include "testsupport/value_makers.h"
#include "values/pack_protocol.h"


namespace oldxfn_test {

using ts::testing::error_of;
using ts::testing::ErrorInfo;

inline std::string fixture(const std::string& name) {
  return std::string(USERFN_FIXTURE_DIR) + "/lib" + name + ".so";
}
inline std::string module_file(const std::string& name) {
  return std::string(TS_MODULE_DIR) + "/lib" + name + ".so";
}

// Writes a setting group: "Number" and the values "0", "1" ...
inline void name_libraries(const char* group, const std::vector<std::string>& paths,
                           const std::string& number = {}) {
  const std::string key = std::string("Software\\Orvantis\\Tessary 11\\") + group;
  ASSERT_TRUE(ts::reg_set_string(HKEY_CURRENT_USER, key, "Number",
                                 number.empty() ? std::to_string(paths.size()) : number));
  for (size_t i = 0; i < paths.size(); ++i)
    ASSERT_TRUE(ts::reg_set_string(HKEY_CURRENT_USER, key, std::to_string(i), paths[i]));
}

class LoaderTest : public ::testing::Test {
 protected:
  void SetUp() override { oldxfn::reset_for_tests(); }
  void TearDown() override { oldxfn::reset_for_tests(); }

  // Starts the loader over with the libraries named in the two groups.
  void start(const std::vector<std::string>& xfn, const std::vector<std::string>& user) {
    if (!xfn.empty()) name_libraries("XfnPath", xfn);
    if (!user.empty()) name_libraries("UserXfnPath", user);
    oldxfn::reset_for_tests();
    oldxfn::start_up();
  }

  // The standard set: every protocol kind.
  void start_all() {
    start({fixture("fx_initdll_short"), fixture("fx_initdll_full"), fixture("fx_version_only"),
           fixture("fx_loaddll"), fixture("fx_loaddll_b"), fixture("fx_loaddll_v8"),
           fixture("fx_loaddll_v3")},
          {fixture("fx_record"), fixture("fx_text_only")});
  }

  static int index_of(const char* name) {
    for (uint32_t i = 0; i < oldxfn::pack_count(); ++i)
      if (oldxfn::pack_table()[i].english_name && std::strcmp(oldxfn::pack_table()[i].english_name->data.val, name) == 0)
        return static_cast<int>(i);
    return -1;
  }
  static const sXfnFuncInfo* find(const char* name) {
    const int i = index_of(name);
    return i < 0 ? nullptr : &oldxfn::pack_table()[i];
  }

  Anyval* call(const char* name, std::initializer_list<Anyval*> args) {
    const sXfnFuncInfo* r = find(name);
    if (!r) {
      ADD_FAILURE() << "no function " << name;
      return nullptr;
    }
    ts::gc_vector<Anyval*> a(args);
    return xfn_invoke(*r, &ctx_, static_cast<int32_t>(a.size()), a.data());
  }

  Anyval* num(double re, double im = 0) { return ts::testing::num(gc_, re, im); }
  Anyval* str(const char* text) { return ts::testing::str(gc_, text); }
  Anyval* column(const std::vector<double>& re, const std::vector<double>& im = {}) {
    return reinterpret_cast<Anyval*>(
        ts::testing::matrix_from_rows(gc_, static_cast<int>(re.size()), 1, re, im));
  }
  Anyval* matrix(int rows, int cols, const std::vector<double>& re,
                 const std::vector<double>& im = {}) {
    return reinterpret_cast<Anyval*>(ts::testing::matrix_from_rows(gc_, rows, cols, re, im));
  }
  static double real(const Anyval* v) {
    return v && v->type == Num ? reinterpret_cast<const sComplex*>(v)->data.rp : -12345.0;
  }
  static double imag(const Anyval* v) {
    return v && v->type == Num ? reinterpret_cast<const sComplex*>(v)->data.ip : -12345.0;
  }

  ts::testing::ScopedHome home_{TS_BUILD_HOME};
  ItsAllocator* gc_ = ts::testing::test_collector();
  ts::testing::LambdaEngine engine_{gc_};
  XfnCallContext ctx_{gc_, &engine_};
};

}  // namespace oldxfn_test

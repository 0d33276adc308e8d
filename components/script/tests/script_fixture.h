// A scripted control made from the build registry, with the user's consent given, its
// messages collected and its script set in JavaScript.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lwfc/registry_settings.h"
#include "platform/class_table.h"
#include "script_ctrl.h"
#include "testsupport/fake_engine.h"
#include "testsupport/scoped_home.h"
#include "testsupport/test_collector.h"
#include "tsscript/script_ids.h"

class ScriptFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    gc = ts::testing::test_collector();
    ASSERT_NE(gc, nullptr);
    ctx = {gc, &engine};
    allow(true);
  }

  static void setting(const char* name, const char* value) {
    CRegistry(HKEY_LOCAL_MACHINE, tsscript::SETTINGS_KEY).WriteString(tsscript::SETTINGS_SECTION, name, value);
  }
  static void setting(const char* name, int value) {
    CRegistry(HKEY_LOCAL_MACHINE, tsscript::SETTINGS_KEY).WriteInt(tsscript::SETTINGS_SECTION, name, value);
  }
  static void allow(bool yes) { setting("AllowScripts", yes ? "1" : "0"); }

  // A control with the object item "Obj", the script and the port counts.
  ts::ComPtr<ITsxComponent2> make(const std::string& script, int inputs, int outputs,
                                  tsscript::CTSScriptCtrl** out = nullptr, const char* prog_id = tsscript::kTSScriptClass.prog_id) {
    void* object = nullptr;
    EXPECT_EQ(ts::create_object(prog_id, ITsxComponent2::iid, &object), S_OK);
    ts::ComPtr<ITsxComponent2> c;
    c.Attach(static_cast<ITsxComponent2*>(object));
    auto* ctrl = static_cast<tsscript::CTSScriptCtrl*>(c.Get());
    ctrl->set_message_sink([this](const std::string& t) { messages.push_back(t); });
    ctrl->instance().engine_class = tsscript::CLSID_JScript;
    ctrl->object_item().set_name("Obj");
    ctrl->object_item().set_script(script);
    ctrl->SetPorts(inputs, outputs);
    if (out != nullptr) *out = ctrl;
    return c;
  }

  ts::testing::ScopedHome home{TS_BUILD_HOME};
  ItsAllocator* gc = nullptr;
  ts::testing::FakeEngine engine;
  XfnCallContext ctx{};
  std::vector<std::string> messages;
};

// The wizard and the buddy control with their default behaviour.
#include "controlbase/wizard.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class PlainWizard final : public CLWWizard {
 public:
  PlainWizard() { AddRef(); }
};

class ChoosingWizard final : public CLWWizard {
 public:
  ChoosingWizard() { AddRef(); }
  unsigned OnInvokeWizard(uintptr_t, CLSID* clsid) override {
    *clsid = ts::make_guid("33333333-0000-0000-0000-000000000000");
    return 1;
  }
  bool OnPreInitObject(ILWObject*) override { return false; }
};

class Buddy final : public CLWBuddyControl {
 public:
  Buddy() { AddRef(); }
  HRESULT GetClassID(CLSID* clsid) override {
    *clsid = CLSID{};
    return S_OK;
  }
  bool OnExecStep() override { return false; }
  void OnSetBuddyObject() override { ++buddies_set; }
  int buddies_set = 0;
};

class Counted final : public IUnknown {
 public:
  HRESULT QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  uint32_t AddRef() override { return ++refs; }
  uint32_t Release() override { return --refs; }
  uint32_t refs = 1;
};

TEST(Wizard, DefaultsCancelAndLeaveTheClass) {
  auto* wizard = new PlainWizard;
  const CLSID untouched = ts::make_guid("44444444-0000-0000-0000-000000000000");
  CLSID clsid = untouched;
  EXPECT_EQ(wizard->InvokeWizard(0, &clsid), S_FALSE);
  EXPECT_EQ(clsid, untouched);
  EXPECT_EQ(wizard->InvokeWizard(0, nullptr), E_POINTER);
  EXPECT_EQ(wizard->PreInitObject(nullptr), E_POINTER);
  EXPECT_EQ(wizard->PostInitObject(nullptr), E_POINTER);
  wizard->Release();
}

TEST(Wizard, ChoosesTheClassAndMayRefuseTheObject) {
  auto* wizard = new ChoosingWizard;
  auto* control = new Buddy;
  CLSID clsid{};
  EXPECT_EQ(wizard->InvokeWizard(0, &clsid), S_OK);
  EXPECT_EQ(clsid, ts::make_guid("33333333-0000-0000-0000-000000000000"));
  EXPECT_EQ(wizard->PreInitObject(control), S_FALSE);
  EXPECT_EQ(wizard->PostInitObject(control), S_OK);
  control->Release();
  wizard->Release();
}

TEST(BuddyControl, InfoAndObject) {
  auto* control = new Buddy;
  void* face = nullptr;
  ASSERT_EQ(control->QueryInterface(ILWBuddyObject::iid, &face), S_OK);
  auto* buddy_face = static_cast<ILWBuddyObject*>(face);
  CLSID clsid = ts::make_guid("55555555-0000-0000-0000-000000000000");
  char name[8] = "x";
  uint32_t flags = 9;
  ASSERT_EQ(buddy_face->GetBuddyInfo(&clsid, name, sizeof name, &flags), S_OK);
  EXPECT_EQ(clsid, CLSID{});
  EXPECT_STREQ(name, "");
  EXPECT_EQ(flags, 0u);
  control->SetBuddyInfo(clsid, "sheet.xlsx", LWBUDDY_LINK);
  EXPECT_EQ(buddy_face->GetBuddyInfo(&clsid, name, sizeof name, &flags), E_OUTOFMEMORY);
  char longer[16];
  ASSERT_EQ(buddy_face->GetBuddyInfo(&clsid, longer, sizeof longer, &flags), S_OK);
  EXPECT_STREQ(longer, "sheet.xlsx");
  EXPECT_EQ(flags, static_cast<uint32_t>(LWBUDDY_LINK));

  IUnknown* got = nullptr;
  EXPECT_EQ(buddy_face->GetBuddyObject(&got), E_NOINTERFACE);
  Counted first, second;
  EXPECT_EQ(buddy_face->SetBuddyObject(nullptr), E_POINTER);
  buddy_face->SetBuddyObject(&first);
  EXPECT_EQ(first.refs, 2u);
  buddy_face->SetBuddyObject(&second);
  EXPECT_EQ(first.refs, 1u);
  EXPECT_EQ(control->buddies_set, 2);
  ASSERT_EQ(buddy_face->GetBuddyObject(&got), S_OK);
  EXPECT_EQ(got, &second);
  EXPECT_EQ(second.refs, 3u);
  got->Release();
  buddy_face->Release();
  control->Release();
  EXPECT_EQ(second.refs, 1u);
}

}  // namespace

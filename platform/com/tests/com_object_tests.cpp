#include <gtest/gtest.h>

#include "platform/com_object.h"

namespace {

struct IAnimal : IUnknown {
  static constexpr IID iid = ts::make_guid("BB8FA520-3F45-4959-A018-E8BF02B302A4");
  virtual int Legs() = 0;
};

struct IBird : IAnimal {
  static constexpr IID iid = ts::make_guid("A57A4236-2DC7-492C-AFEC-66294FFAB000");
  using Base = IAnimal;
  virtual int Wings() = 0;
};

struct INamed : IUnknown {
  static constexpr IID iid = ts::make_guid("2C461BA6-866D-4117-A533-32EC6D1F7C6F");
  virtual const char* Name() = 0;
};

struct IUnrelated : IUnknown {
  static constexpr IID iid = ts::make_guid("29B09F24-1676-45EF-9BF8-37EF37464C50");
};

class Sparrow : public ts::ComObject<Sparrow, IBird, INamed> {
 public:
  explicit Sparrow(int* alive) : alive_(alive) { ++*alive_; }
  ~Sparrow() override { --*alive_; }
  int Legs() override { return 2; }
  int Wings() override { return 2; }
  const char* Name() override { return "sparrow"; }

 private:
  int* alive_;
};

class ComObjectTest : public ::testing::Test {
 protected:
  int alive = 0;
};

TEST_F(ComObjectTest, DestroyedWhenTheLastReferenceGoes) {
  {
    ts::ComPtr<Sparrow> bird = ts::make_com<Sparrow>(&alive);
    EXPECT_EQ(alive, 1);
    ts::ComPtr<Sparrow> copy = bird;
    EXPECT_EQ(bird->AddRef(), 3u);
    EXPECT_EQ(bird->Release(), 2u);
    bird.Reset();
    EXPECT_EQ(alive, 1);  // the copy still holds it
    ts::ComPtr<Sparrow> moved = std::move(copy);
    EXPECT_FALSE(copy);
    EXPECT_EQ(alive, 1);
  }
  EXPECT_EQ(alive, 0);
}

TEST_F(ComObjectTest, AttachDetachAndOutParameters) {
  Sparrow* raw = new Sparrow(&alive);
  raw->AddRef();
  ts::ComPtr<IBird> held;
  held.Attach(raw);  // adopts the reference
  IBird* given = held.Detach();
  EXPECT_FALSE(held);
  EXPECT_EQ(alive, 1);
  ts::ComPtr<IBird> adopted = ts::adopt(given);
  // operator& releases what was held before handing out the slot.
  ts::ComPtr<INamed> named;
  ASSERT_EQ(adopted->QueryInterface(IID_PPV_ARGS(&named)), S_OK);
  adopted.Reset();
  EXPECT_EQ(alive, 1);
  INamed** slot = &named;
  EXPECT_EQ(*slot, nullptr);
  EXPECT_EQ(alive, 0);
}

TEST_F(ComObjectTest, QueryInterfaceAnswersListedInterfacesBasesAndIUnknown) {
  ts::ComPtr<Sparrow> bird = ts::make_com<Sparrow>(&alive);
  ts::ComPtr<IBird> as_bird(bird.Get());
  ts::ComPtr<IAnimal> animal;
  ts::ComPtr<INamed> named;
  ts::ComPtr<IUnknown> unknown1, unknown2;
  EXPECT_EQ(as_bird.QueryInterface(animal), S_OK);
  EXPECT_EQ(animal->Legs(), 2);
  EXPECT_EQ(animal.QueryInterface(named), S_OK);
  EXPECT_STREQ(named->Name(), "sparrow");
  // One identity whichever interface is asked.
  EXPECT_EQ(named.QueryInterface(unknown1), S_OK);
  EXPECT_EQ(animal.QueryInterface(unknown2), S_OK);
  EXPECT_EQ(unknown1.Get(), unknown2.Get());

  ts::ComPtr<IUnrelated> unrelated;
  EXPECT_EQ(bird.QueryInterface(unrelated), E_NOINTERFACE);
  EXPECT_FALSE(unrelated);
  void* out = reinterpret_cast<void*>(1);
  EXPECT_EQ(bird->QueryInterface(IUnrelated::iid, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(bird->QueryInterface(IUnknown::iid, nullptr), E_POINTER);
}

TEST_F(ComObjectTest, CreateInstanceRefusesAggregation) {
  struct Plain : ts::ComObject<Plain, INamed> {
    const char* Name() override { return "plain"; }
  };
  ts::ComPtr<INamed> named;
  EXPECT_EQ(ts::create_instance<Plain>(nullptr, IID_PPV_ARGS(&named)), S_OK);
  EXPECT_STREQ(named->Name(), "plain");
  ts::ComPtr<IUnknown> inner;
  EXPECT_EQ(ts::create_instance<Plain>(named.Get(), IID_PPV_ARGS(&inner)), CLASS_E_NOAGGREGATION);
  EXPECT_EQ(ts::create_instance<Plain>(nullptr, IID_PPV_ARGS(&inner)), S_OK);
  ts::ComPtr<IUnrelated> missing;
  EXPECT_EQ(ts::create_instance<Plain>(nullptr, IID_PPV_ARGS(&missing)), E_NOINTERFACE);
}

}  // namespace

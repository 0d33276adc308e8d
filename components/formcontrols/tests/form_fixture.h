// Helpers of the form-control tests: a control made and sited (so it has its window), a canvas
// that records what is drawn, the control's state saved and loaded into a new one.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formcontrols/form_control.h"
#include "host_fixture.h"
#include "platform/stream.h"

class RecordingCanvas final : public ILWCanvas {
 public:
  struct Op {
    std::string kind;
    LWRect r;
    std::string text;
    uint32_t colour = 0;
  };
  void FillRect(const LWRect& r, uint32_t colour) override { ops.push_back({"fill", r, {}, colour}); }
  void FrameRect(const LWRect& r, uint32_t colour) override { ops.push_back({"frame", r, {}, colour}); }
  void Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour) override {
    ops.push_back({"line", {x0, y0, x1, y1}, {}, colour});
  }
  void Text(int32_t x, int32_t y, const char* text, uint32_t colour) override {
    ops.push_back({"text", {x, y, x, y}, text, colour});
  }
  void SetFont(const LWFont& font) override { fonts.push_back(font); }
  std::vector<Op> texts() const {
    std::vector<Op> out;
    for (const Op& op : ops)
      if (op.kind == "text") out.push_back(op);
    return out;
  }
  std::vector<Op> ops;
  std::vector<LWFont> fonts;
};

// A control of type C, held by one reference; sited unless told not to.
template <class C>
class Held {
 public:
  explicit Held(bool sited = true) : c_(new C) {
    c_->AddRef();
    if (sited) c_->SetContainerSite(&site);
  }
  ~Held() {
    c_->Release();
  }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  C* operator->() const { return c_; }
  C& operator*() const { return *c_; }
  FakeSite site;

 private:
  C* c_;
};

inline forms::FormValue form_get(forms::MyControl& c, const char* name) {
  int32_t id = 0;
  EXPECT_TRUE(c.FindMember(name, id)) << name;
  forms::FormValue v;
  EXPECT_EQ(c.GetMember(id, v), S_OK) << name;
  return v;
}

inline HRESULT form_put(forms::MyControl& c, const char* name, int32_t number, std::string text = {}) {
  int32_t id = 0;
  if (!c.FindMember(name, id)) return DISP_E_UNKNOWNNAME;
  return c.PutMember(id, {number, std::move(text)});
}

inline forms::FormValue form_call(forms::MyControl& c, const char* name, std::vector<forms::FormValue> args) {
  int32_t id = 0;
  EXPECT_TRUE(c.FindMember(name, id)) << name;
  forms::FormValue r;
  EXPECT_EQ(c.CallMember(id, args, r), S_OK) << name;
  return r;
}

// The control's state through its stream.
inline std::vector<uint8_t> form_save(forms::MyControl& c) {
  IStream* stream = nullptr;
  EXPECT_EQ(ts::create_memory_stream(&stream), S_OK);
  EXPECT_EQ(c.Save(stream, 1), S_OK);
  std::vector<uint8_t> bytes = ts::stream_bytes(stream);
  stream->Release();
  return bytes;
}

inline HRESULT form_load(forms::MyControl& c, const std::vector<uint8_t>& bytes) {
  IStream* stream = nullptr;
  if (FAILED(ts::create_memory_stream(bytes, &stream))) return E_FAIL;
  const HRESULT hr = c.Load(stream);
  stream->Release();
  return hr;
}

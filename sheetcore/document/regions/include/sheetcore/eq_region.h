// The equation region as the document drives it: a request in the value text form, sent to
// the document's engine at its place in reading order, its status word and its answer.
#pragma once

#include <string>

#include "gcext/gc_containers.h"
#include "sheetcore/region.h"
#include "values/engine_server.h"

class eqRegion : public docRegion {
 public:
  // Status bits.
  enum : uint32_t {
    ST_SEND = 0x0001, ST_PENDING = 0x0200, ST_LARGE_REDRAW = 0x1000, ST_SEND_AGAIN = 0x8000,
    ST_COMPUTING = 0x10000, ST_REDRAW = 0x0002,
  };
  eqRegion() = default;
  explicit eqRegion(std::string request) : request_(std::move(request)) {}

  const char* getType() const override { return "EQN"; }
  int region_type() const override { return RK_EQUATION; }
  eqRegion* castToEq() override { return this; }

  const std::string& request() const { return request_; }
  // A new request text; it is sent with the next update.
  void set_request(std::string text);
  uint32_t status() const { return status_; }
  void set_status(uint32_t s) { status_ = s; }
  long handle() const { return handle_; }

  void insert_into_compute_list(docDocument* doc) override;
  void remove_from_compute_list(docDocument* doc) override;
  // Sends the request when its send bits are set (adding it when it has no handle yet).
  virtual void UpdateToComputeEngine(ICEngServer2* engine);
  // Fetches the value when an answer is pending.
  virtual void GetAnswerFromComputeEngine(ICEngServer2* engine);
  void Update(ICEngServer2* engine);
  virtual HRESULT NotifyChanged(long handle, int status);
  virtual HRESULT NotifyError(long handle, sAnyval* location, sAnyval* error);
  void BlowAwayOldAnswer() { answer_[0] = nullptr; }
  void set_interrupted(int on) { interrupted_ = on; }
  int interrupted() const { return interrupted_; }

  sAnyval* answer() const { return answer_[0]; }
  // The message key of the last error the engine reported, empty when none.
  const std::string& error_key() const { return error_key_; }
  int notifications() const { return notifications_; }
  int requests_sent() const { return sent_; }

 private:
  sceComputeRequest* build_request();
  // The handle of the nearest earlier (later) equation region with a request, or -3.
  long place_after() const;
  long place_before() const;

  std::string request_;
  uint32_t status_ = ST_SEND | ST_SEND_AGAIN;
  long handle_ = -3;
  int interrupted_ = 0;
  int notifications_ = 0;
  int sent_ = 0;
  std::string error_key_;
  ts::gc_vector<sAnyval*> answer_ = ts::gc_vector<sAnyval*>(1, nullptr);
};

// What every automation member shares: the call counter guard, the error routines that set the
// thread's error information, the HRESULT holder that raises failures, and the call frame that
// turns whatever a member throws into an HRESULT with error information.
#pragma once

#include <cstdint>
#include <exception>
#include <new>
#include <string>
#include <utility>

#include "platform/hresult.h"
#include "platform/guid.h"

class QRect;

namespace tsauto {

// A failure HRESULT raised inside a member.
class com_error : public std::exception {
 public:
  explicit com_error(HRESULT hr) noexcept : hr_(hr) {}
  HRESULT Error() const noexcept { return hr_; }
  const char* what() const noexcept override { return "automation error"; }

 private:
  HRESULT hr_;
};

// Counts one automation call while it lives (the process-wide counter that the worksheet
// library reads: above zero, no calculation is interrupted and no box waits for a person).
class AutomationCallScope {
 public:
  AutomationCallScope() noexcept;
  ~AutomationCallScope();
  AutomationCallScope(const AutomationCallScope&) = delete;
  AutomationCallScope& operator=(const AutomationCallScope&) = delete;
};
// The counter's value now.
long automation_call_depth() noexcept;

// The text of an automation error code (0x80040CAE to 0x80040CBA); null for other results.
const char* automation_error_text(HRESULT code);

// Sets error information with the text of `code` (and `detail` after it, when given) for
// `source` and `iid`; answers `code`.
HRESULT ReportTSError(REFGUID source, HRESULT code, REFIID iid, const std::string& detail = {});
// Error information for a raised failure: the description already set for this thread is
// kept, else the automation text of `hr`, else a generic text. Answers `hr`.
HRESULT ReportError(REFGUID source, HRESULT hr, uint32_t code, REFIID iid);
// The positions and sizes of windows that members take: positions within
// [-kLargestWindowNumber, kLargestWindowNumber], sizes within [0, kLargestWindowNumber] (the
// largest a window may be); others raise E_INVALIDARG naming `what`.
inline constexpr int32_t kLargestWindowNumber = 16777215;
void check_window_position(int32_t value, const char* what, REFGUID source, REFIID iid);
void check_window_size(int32_t value, const char* what, REFGUID source, REFIID iid);
// The save option of Close, CloseAll and Quit: 0 saves, 1 asks, 2 discards the changes; any
// other raises E_INVALIDARG (nothing is closed, so nothing is lost).
void check_close_option(int32_t option, REFGUID source, REFIID iid);
// The side or size of a window that Left, Top, Width and Height set.
enum class WindowEdge { left, top, width, height };
// Checks `value` as that member does (raising for `source` and `iid`), then puts it into `r`.
void set_window_edge(QRect& r, WindowEdge edge, int32_t value, REFGUID source, REFIID iid);
// ReportTSError and raise its result.
[[noreturn]] void raise_ts_error(REFGUID source, HRESULT code, REFIID iid, const std::string& detail = {});

// Holds an HRESULT; assigning a failure raises it as com_error.
class CAutoComError {
 public:
  CAutoComError& operator=(HRESULT hr) {
    hr_ = hr;
    if (FAILED(hr)) throw com_error(hr);
    return *this;
  }
  HRESULT value() const { return hr_; }

 private:
  HRESULT hr_ = S_OK;
};

// The frame's handlers: the result for the exception being handled.
HRESULT handle_member_exception(REFGUID source, REFIID iid);
// Clears the thread's error information as a member starts.
void begin_member() noexcept;

enum FrameFlags : unsigned {
  FRAME_COUNT = 1,     // counts the call
  FRAME_HANDLERS = 2,  // catches and reports what the body throws
  FRAME_FULL = FRAME_COUNT | FRAME_HANDLERS,
};

// Runs a member's body in the call frame: `body` answers the member's HRESULT.
template <class Body>
HRESULT call_frame(REFGUID source, REFIID iid, Body&& body, unsigned flags = FRAME_FULL) {
  begin_member();
  if ((flags & FRAME_COUNT) != 0) {
    AutomationCallScope scope;
    if ((flags & FRAME_HANDLERS) == 0) return body();
    try {
      return body();
    } catch (...) {
      return handle_member_exception(source, iid);
    }
  }
  if ((flags & FRAME_HANDLERS) == 0) return body();
  try {
    return body();
  } catch (...) {
    return handle_member_exception(source, iid);
  }
}

// The call frame of one class's members.
struct MemberFrame {
  const GUID& source;
  const IID& iid;
  template <class Body>
  HRESULT operator()(Body&& body, unsigned flags = FRAME_FULL) const {
    return call_frame(source, iid, std::forward<Body>(body), flags);
  }
};

}  // namespace tsauto

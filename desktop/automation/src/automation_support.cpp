#include "desktop/automation_support.h"

#include <QRect>
#include <atomic>
#include <cstdio>

#include "automation_errors.h"
#include "desktop/automation_ids.h"
#include "platform/bstr.h"
#include "platform/error_info.h"
#include "platform/message_texts.h"
#include "sheetcore/document.h"

namespace tsauto {

AutomationCallScope::AutomationCallScope() noexcept {
  std::atomic_ref<long>(AutomationFlag::m_lCallCount).fetch_add(1);
}

AutomationCallScope::~AutomationCallScope() {
  std::atomic_ref<long>(AutomationFlag::m_lCallCount).fetch_sub(1);
}

long automation_call_depth() noexcept { return std::atomic_ref<long>(AutomationFlag::m_lCallCount).load(); }

namespace {

// The ProgID scripts know the source by.
std::string automation_source_name(REFGUID source) {
  struct Row {
    GUID clsid;
    const char* name;
  };
  static constexpr Row kRows[] = {
      {CLSID_Application, "Tessary.Application"}, {CLSID_Worksheets, "Tessary.Worksheets"},
      {CLSID_Worksheet, "Tessary.Worksheet"},     {CLSID_Windows, "Tessary.Windows"},
      {CLSID_Window, "Tessary.Window"},           {CLSID_Regions, "Tessary.Regions"},
      {CLSID_Region, "Tessary.Region"},
  };
  for (const Row& r : kRows)
    if (r.clsid == source) return r.name;
  return "Tessary";
}

std::string generic_error_text(HRESULT hr) {
  switch (static_cast<uint32_t>(hr)) {
    case 0x80004001u: return "The member is not implemented.";
    case 0x80004003u: return "A result pointer is missing.";
    case 0x80004005u: return "The operation failed.";
    case 0x8007000Eu: return "There is not enough memory.";
    case 0x80070057u: return "An argument is not valid.";
    case 0x80020005u: return "An argument has the wrong type.";
    case 0x8000FFFFu: return "An internal failure occurred.";
    default: break;
  }
  char text[64];
  std::snprintf(text, sizeof text, "Error 0x%08X.", static_cast<unsigned>(hr));
  return text;
}

}  // namespace

const char* automation_error_text(HRESULT code) {
  const AutomationError* error = automation_error(code);
  return error != nullptr ? Msg(error->text_key) : nullptr;
}

HRESULT ReportTSError(REFGUID source, HRESULT code, REFIID iid, const std::string& detail) {
  const char* text = automation_error_text(code);
  std::string description = text != nullptr ? text : generic_error_text(code);
  if (!detail.empty()) description += " " + detail;
  return ts::set_error_info(code, description, automation_source_name(source), iid);
}

HRESULT ReportError(REFGUID source, HRESULT hr, uint32_t, REFIID iid) {
  IErrorInfo* info = nullptr;
  if (GetErrorInfo(0, &info) == S_OK && info != nullptr) {
    // A check already described this failure.
    SetErrorInfo(0, info);
    info->Release();
    return hr;
  }
  return ReportTSError(source, hr, iid);
}

void raise_ts_error(REFGUID source, HRESULT code, REFIID iid, const std::string& detail) {
  throw com_error(ReportTSError(source, code, iid, detail));
}

void check_window_position(int32_t value, const char* what, REFGUID source, REFIID iid) {
  if (value < -kLargestWindowNumber || value > kLargestWindowNumber)
    raise_ts_error(source, E_INVALIDARG, iid,
                   std::string(what) + " must lie within -" + std::to_string(kLargestWindowNumber) + " to " +
                       std::to_string(kLargestWindowNumber) + ", not " + std::to_string(value));
}

void check_window_size(int32_t value, const char* what, REFGUID source, REFIID iid) {
  if (value < 0 || value > kLargestWindowNumber)
    raise_ts_error(source, E_INVALIDARG, iid,
                   std::string(what) + " must lie within 0 to " + std::to_string(kLargestWindowNumber) + ", not " +
                       std::to_string(value));
}

void check_close_option(int32_t option, REFGUID source, REFIID iid) {
  if (option < SAVE_CHANGES || option > DISCARD_CHANGES)
    raise_ts_error(source, E_INVALIDARG, iid,
                   "the close option is 0 (save the changes), 1 (ask) or 2 (discard them), not " + std::to_string(option));
}

void set_window_edge(QRect& r, WindowEdge edge, int32_t value, REFGUID source, REFIID iid) {
  struct EdgeMember {
    const char* name;
    bool size;
    void (QRect::*set)(int);
  };
  static constexpr EdgeMember kEdges[] = {{"Left", false, &QRect::moveLeft},
                                          {"Top", false, &QRect::moveTop},
                                          {"Width", true, &QRect::setWidth},
                                          {"Height", true, &QRect::setHeight}};
  const EdgeMember& m = kEdges[static_cast<size_t>(edge)];
  (m.size ? check_window_size : check_window_position)(value, m.name, source, iid);
  (r.*m.set)(value);
}

void begin_member() noexcept { SetErrorInfo(0, nullptr); }

HRESULT handle_member_exception(REFGUID source, REFIID iid) {
  try {
    throw;
  } catch (const com_error& e) {
    return ReportError(source, e.Error(), static_cast<uint32_t>(e.Error()), iid);
  } catch (const std::bad_alloc&) {
    SetErrorInfo(0, nullptr);
    return ts::set_error_info(E_OUTOFMEMORY, "There is not enough memory.", automation_source_name(source), iid);
  } catch (const std::exception& e) {
    SetErrorInfo(0, nullptr);
    return ts::set_error_info(E_FAIL, std::string(e.what()).substr(0, 255), automation_source_name(source), iid);
  } catch (...) {
    SetErrorInfo(0, nullptr);
    return ts::set_error_info(E_FAIL, "An unexpected failure occurred.", automation_source_name(source), iid);
  }
}

}  // namespace tsauto

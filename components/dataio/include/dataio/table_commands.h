// The standard command interface of a table component: a container asks whether the cut, copy,
// paste, select-all and clear commands are enabled and runs them. Standard group only (a null
// group); the commands map onto the component's own command ids.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/unknown.h"

namespace dataio {

inline constexpr uint32_t OLECMDID_CUT = 11;
inline constexpr uint32_t OLECMDID_COPY = 12;
inline constexpr uint32_t OLECMDID_PASTE = 13;
inline constexpr uint32_t OLECMDID_SELECTALL = 17;
inline constexpr uint32_t OLECMDID_CLEARSELECTION = 18;

inline constexpr uint32_t OLECMDF_SUPPORTED = 1;
inline constexpr uint32_t OLECMDF_ENABLED = 2;
inline constexpr uint32_t OLECMDF_LATCHED = 4;
inline constexpr uint32_t OLECMDEXECOPT_SHOWHELP = 3;

inline constexpr HRESULT OLECMDERR_E_NOTSUPPORTED = static_cast<HRESULT>(0x80040100);
inline constexpr HRESULT OLECMDERR_E_DISABLED = static_cast<HRESULT>(0x80040101);

// Component command ids of the edit commands.
inline constexpr uint32_t kCmdEditClear = 57632;
inline constexpr uint32_t kCmdEditCopy = 57634;
inline constexpr uint32_t kCmdEditCut = 57635;
inline constexpr uint32_t kCmdEditPaste = 57637;
inline constexpr uint32_t kCmdSelectAll = 57642;

// The component command of an OLE command; none for a command outside the table.
std::optional<uint32_t> component_command_of(uint32_t ole_command);

struct LWOleCmd {
  uint32_t cmdID = 0;
  uint32_t cmdf = 0;
};

struct ILWOleCommandTarget : IUnknown {
  static constexpr IID iid = ts::make_guid("B722BCCB-4E68-101B-A2BC-00AA00404770");

  // E_POINTER for a null array. `status` (may be null) receives the status text, cut to its last
  // `status_size` - 1 characters.
  virtual HRESULT QueryStatus(const GUID* group, uint32_t count, LWOleCmd* commands, std::u16string* status,
                              uint32_t status_size) = 0;
  virtual HRESULT Exec(const GUID* group, uint32_t command, uint32_t option) = 0;
};

}  // namespace dataio

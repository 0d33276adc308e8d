// The scripted component's classes, the script engines it runs and its settings.
#pragma once

#include "lwfc/component_class.h"
#include "platform/guid.h"

namespace tsscript {

inline constexpr ComponentClass kTSScriptClass{"34F80E03-9992-11D0-A696-00A024CF05D1", "Loomwork.TSScript.OCX"};
inline constexpr const char* PROGID_TSScript = kTSScriptClass.prog_id;
inline constexpr CLSID CLSID_TSScriptPropPage = ts::make_guid("34F80E04-9992-11D0-A696-00A024CF05D1");
inline constexpr ComponentClass kTSScriptWizardClass{"3E7AD880-99A2-11D0-A696-00A024CF05D1", "Loomwork.TSScript.Wizard"};
inline constexpr ComponentClass kTSUserCompClass{"5AAC33B9-5F60-42AA-924C-224B3A26F0CF", "Tessary.TSScript.OCX"};
inline constexpr ComponentClass kTSUCHelperClass{"807C9794-9E98-423D-80C6-5FA57BF3E6AE", "Orvantis.TSUC.Helper"};

// The notifications a buddy sends its scripted control (FireClick -600, FireMouseMove -606,
// FireMouseUp -607), an outgoing interface of the buddy.
inline constexpr IID DIID_BuddyNotifications = ts::make_guid("F8323E64-9AA5-11D3-8329-006008B41051");
inline constexpr int32_t kBuddyClick = -600;
inline constexpr int32_t kBuddyMouseMove = -606;
inline constexpr int32_t kBuddyMouseUp = -607;

// The JavaScript engine, under the class ids of the JScript engines; the VBScript ids name an
// engine that is not offered.
inline constexpr CLSID CLSID_JScript = ts::make_guid("F414C260-6AC0-11CF-B6D1-00AA00BBBB58");
inline constexpr CLSID CLSID_JScript2 = ts::make_guid("F414C261-6AC0-11CF-B6D1-00AA00BBBB58");
inline constexpr CLSID CLSID_VBScript = ts::make_guid("B54F3741-5B07-11CF-A4B0-00AA004A55E8");
inline constexpr CLSID CLSID_VBScript2 = ts::make_guid("B54F3742-5B07-11CF-A4B0-00AA004A55E8");
inline bool is_javascript_engine(const CLSID& id) { return id == CLSID_JScript || id == CLSID_JScript2; }

// Settings: HKEY_LOCAL_MACHINE\<key>\<section>. "AllowScripts" "1" lets scripts run (off by
// default); "ScriptSeconds" and "ScriptMegabytes" bound one call into a script.
inline constexpr const char* SETTINGS_KEY = "SOFTWARE\\Orvantis\\Linkweaver";
inline constexpr const char* SETTINGS_SECTION = "ScriptComponent";
inline constexpr int kDefaultScriptSeconds = 10;
inline constexpr int kDefaultScriptMegabytes = 512;

// The most input or output ports.
inline constexpr int kMaxScriptPorts = 4;

}  // namespace tsscript

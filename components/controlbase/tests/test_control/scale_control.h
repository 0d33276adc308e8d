// The test control's identity and the names the tests use.
#pragma once

#include "platform/guid.h"
#include "platform/unknown.h"

inline constexpr CLSID CLSID_TestScaleControl = ts::make_guid("5D3C8E21-7A4B-4F6C-9E12-3B8A6D0F1C47");
inline constexpr const char* PROGID_TestScaleControl = "TsTest.ScaleControl.1";
// The arithmetic control: inputs a and b, outputs a + b, a - b and a * b, element by element.
inline constexpr CLSID CLSID_TestArithControl = ts::make_guid("5D3C8E22-7A4B-4F6C-9E12-3B8A6D0F1C47");
inline constexpr const char* PROGID_TestArithControl = "TsTest.ArithControl.1";
// Wizards of the scale control (the wizard marker on each): one that chooses it, sets "Gain" 5
// and "Caption" "wizard" before it is placed and adds " placed" to the caption once it is sited;
// one that is cancelled; one that refuses the control it chose.
inline constexpr CLSID CLSID_TestScaleWizard = ts::make_guid("5D3C8E23-7A4B-4F6C-9E12-3B8A6D0F1C47");
inline constexpr const char* PROGID_TestScaleWizard = "TsTest.ScaleWizard.1";
// The choosing wizard sets the gain a container lends it in this table instead, if it lends one.
struct TestWizardGain {
  static constexpr IID iid = ts::make_guid("5D3C8E2F-7A4B-4F6C-9E12-3B8A6D0F1C47");
  int gain = 5;
};
inline constexpr CLSID CLSID_TestCancelledWizard = ts::make_guid("5D3C8E24-7A4B-4F6C-9E12-3B8A6D0F1C47");
inline constexpr const char* PROGID_TestCancelledWizard = "TsTest.CancelledWizard.1";
inline constexpr CLSID CLSID_TestRefusingWizard = ts::make_guid("5D3C8E25-7A4B-4F6C-9E12-3B8A6D0F1C47");
inline constexpr const char* PROGID_TestRefusingWizard = "TsTest.RefusingWizard.1";
// A control working on a buddy document: it names a new notebook as its buddy and scales its
// input by the notebook's "Factor" (1 to begin with).
inline constexpr CLSID CLSID_TestBuddyScale = ts::make_guid("5D3C8E26-7A4B-4F6C-9E12-3B8A6D0F1C47");
inline constexpr const char* PROGID_TestBuddyScale = "TsTest.BuddyScale.1";
inline constexpr CLSID CLSID_TestNotebook = ts::make_guid("5D3C8E27-7A4B-4F6C-9E12-3B8A6D0F1C47");
inline constexpr const char* PROGID_TestNotebook = "TsTest.Notebook.1";
// The command of the notebook's first verb in a container's verb menu (the second follows).
inline constexpr unsigned kNotebookEditVerb = 57872;
// Its display-name key in the worksheet marker.
inline constexpr const char* NAME_TestScaleControl = "Test scale control";
// Context-menu commands.
inline constexpr unsigned kScaleResetClicks = 100;
inline constexpr unsigned kScaleDoubleGain = 101;

// A service a test may register with the container: the scale control calls it while it handles
// a context-menu message, as a control showing a menu of its own would let the window run.
struct ITestMenuHook : IUnknown {
  static constexpr IID iid = ts::make_guid("A3F0C2D4-5B6E-4C7D-8E9F-0A1B2C3D4E5F");

  virtual HRESULT OnControlMenu() = 0;
};

// The automation object of one open worksheet: names and path, save state, saving and closing,
// printing, recalculation, the automatic-calculation option and the exchange of values with the
// worksheet's variables. Each document has at most one; it is unbound when the document closes
// and then answers "closed" from every member but Application and Parent. The document's own
// dual interface (ITessary) is answered by the same object. Sinks connected to its connection
// point hear `Changed` whenever the worksheet is marked changed.
#pragma once

#include <string>

#include "desktop/automation_interfaces.h"
#include "platform/com_object.h"
#include "platform/connection_point.h"
#include "platform/variant.h"

class CTessaryDoc;
class docDocument;

namespace tsauto {

class CTSDocumentDual;

class CTSWorksheetObj final
    : public ts::ComObject<CTSWorksheetObj, ts::DispatchImpl<CTSWorksheetObj, ITessaryWorksheet>, IConnectionPointContainer> {
 public:
  explicit CTSWorksheetObj(CTessaryDoc* doc);
  ~CTSWorksheetObj() override;

  HRESULT QueryInterface(REFIID riid, void** object) override;

  // The one connection point, for the worksheet's events.
  HRESULT EnumConnectionPoints(IEnumConnectionPoints** points) override;
  HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** point) override;
  // Tells `Changed` to every connected sink in connection order (what a sink answers stops no
  // other), then to the program's listeners. Always S_OK.
  HRESULT Fire_Changed();

  HRESULT get_Application(ITessaryApplication** app) override;
  HRESULT get_FullName(BSTR* name) override;
  HRESULT get_Name(BSTR* name) override;
  HRESULT get_NeedsSave(VARIANT_BOOL* needs) override;
  HRESULT get_Parent(ITessaryApplication** app) override;
  HRESULT get_Path(BSTR* path) override;
  HRESULT get_Regions(ITessaryRegions** regions) override;
  HRESULT get_Windows(ITessaryWindows** windows) override;
  HRESULT Close(int32_t option) override;
  HRESULT GetOption(int32_t option, VARIANT* value) override;
  HRESULT GetValue(BSTR name, IDispatch** value) override;
  HRESULT PrintAll() override;
  HRESULT Recalculate() override;
  HRESULT Save() override;
  HRESULT SaveAs(BSTR file_name, int32_t format) override;
  HRESULT SetOption(int32_t option, VARIANT value) override;
  HRESULT SetValue(BSTR name, VARIANT value) override;

  // Writes the whole worksheet as a PDF file (the program's Export as PDF).
  HRESULT ExportPdf(BSTR file_name);
  // The worksheet's test dump with the dump options, unsaved changes included.
  HRESULT DumpTest(BSTR options, BSTR* dump);

  static const ts::DispatchTable<CTSWorksheetObj>& dispatch_table();

  // The private binding: the document served, or null once it has closed.
  void SetDocument(CTessaryDoc* doc);
  CTessaryDoc* document() const { return doc_; }

 private:
  // The document; raises "closed" (0x80040CB7) when there is none.
  CTessaryDoc& CheckDocIsOpen() const;
  // Raises "calculating" (0x80040CBA) while the document's engine is busy.
  void CheckEngineIsIdle() const;
  HRESULT save_as(const std::string& path, int32_t format);

  // Marking the document changed fires Changed.
  void listen_to_changes(bool on);

  CTessaryDoc* doc_;
  int changed_listener_ = 0;
  docDocument* listened_core_ = nullptr;
  ts::ComPtr<CTSDocumentDual> dual_;
  ts::ConnectionPoint events_;
};

// The worksheet object of a document, made on first request (one per document); a new
// reference. Null for a null document.
ts::ComPtr<CTSWorksheetObj> worksheet_object_of(CTessaryDoc* doc);
// The document is closing: its object (if any) is unbound and forgotten.
void worksheet_document_closing(CTessaryDoc* doc);
// Unbinds and forgets every object (the program ends, tests).
void reset_worksheet_objects();

// Names from BSTR to the worksheet's 8-bit text.
std::string name_from_bstr(BSTR name);

}  // namespace tsauto

// The reader of a worksheet saved as a web page: loads the page into the document object,
// checks that this system wrote it, turns its style sheet into text styles, reads the
// worksheet settings from the BODY element and rebuilds one region per marked element.
// One reader serves one page.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "htmlimport/html_document_object.h"
#include "htmlimport/html_dom.h"
#include "platform/com.h"
#include "sheetcore/geometry.h"

class docDocument;
class docRegion;
class docRegionAttribute;
class TextRegion;
class TextStyle;
class ParPropDefault;
class TxtChrPropDefault;
class Lock;
class tree;
class ItsFile;
class Locator;
struct ITsxComponent;

// One hyperlink while it is read.
struct HTMLLinkRecord {
  std::string target;  // empty: none
  std::string anchor;  // from the target's "#" on, or empty
  std::string status;
  bool has_status = false;
  int32_t start = 0;  // character index in the text region where the link begins
  int32_t command = 21;
  int32_t whole_region = 0;
  int32_t relative = 0;
};

// Counted; the reader deletes itself when the last reference goes.
class HTMLReader final : public ts::ComObject<HTMLReader, IPropertyNotifySink> {
 public:
  using Handler = docRegion* (HTMLReader::*)(const HTMLNode& element, docRegionAttribute* attribute);

  HTMLReader();
  ~HTMLReader() override;

  // IPropertyNotifySink
  HRESULT OnChanged(int32_t dispid) override;
  HRESULT OnRequestEdit(int32_t dispid) override;

  // Reads a page that Probe loaded (the generator check runs again, with its message).
  HRESULT FinishImport();
  // Loads the page (from `local_file` when given, else from `location`) and reads it into
  // `doc` in one call; `mathml` receives the page's MathML flag.
  HRESULT Import(const char* location, const char* local_file, docDocument* doc, uint8_t* mathml);
  // Loads the page and runs only the quiet generator check; on success the page stays
  // loaded for FinishImport.
  HRESULT Probe(const char* location, docDocument* doc, uint8_t* mathml);

  // Why the import failed and what it could not rebuild, one line each (empty: nothing).
  const std::vector<std::string>& report() const { return report_; }

  // ---- steps of loading
  HRESULT Init();
  HRESULT Run(bool probe);
  HRESULT Term();
  HRESULT LoadFromURL();
  HRESULT LoadFromFile();

  // ---- the page walk
  HRESULT ReadDocument(bool probe, bool quit);
  HRESULT CheckGenerator(bool quiet);
  docRegion* ReadBody(const HTMLNode& element, docRegionAttribute* attribute);
  docRegion* ReadElement(const HTMLNode& element, docRegionAttribute* attribute);
  docRegion* ReadChildren(const HTMLNode& element, docRegionAttribute* attribute);
  Handler HandlerFor(const std::string& kind) const;
  void ReadRegionBox(const HTMLNode& element, shpBox& box) const;
  void ReadRegionProperties(docRegion* region, const HTMLNode& element);
  tree* ReadMathMLTree(const HTMLNode& element);
  void ReadDocumentSettings(const HTMLNode& element);

  // ---- region handlers
  docRegion* ReadEquation(const HTMLNode& element, docRegionAttribute* attribute);
  docRegion* ReadPageBreak(const HTMLNode& element, docRegionAttribute* attribute);
  docRegion* ReadTextRegion(const HTMLNode& element, docRegionAttribute* attribute);
  docRegion* ReadPicture(const HTMLNode& element, docRegionAttribute* attribute);
  docRegion* ReadArchivedRegion(const HTMLNode& element, docRegionAttribute* attribute);
  docRegion* ReadAnchor(const HTMLNode& element, docRegionAttribute* attribute);

  // ---- text and styles
  HRESULT ReadStyleSheets(const std::vector<std::vector<CssRule>>* sheets);
  HRESULT StyleFromRule(std::unique_ptr<TextStyle>& style, const std::string& name, const CssRule* rule);
  void ReadTextNodes(const HTMLNode& node, TextRegion* region);
  HRESULT ReadParProps(TextStyle** style, const std::string& text, std::unique_ptr<ParPropDefault>& props,
                       TextRegion* region);
  HRESULT ReadChrProps(const TxtChrPropDefault* current, const std::string& text,
                       std::unique_ptr<TxtChrPropDefault>& props, TextRegion* region);

  // ---- pictures, archives, links
  docRegion* LoadPictureFile(const HTMLNode& element, std::string name, docRegionAttribute* attribute);
  docRegion* RegionFromBase64(const std::string& text, const char* expected_kind);
  docRegion* RegionFromArchiveFile(const std::string& alt, const char* expected_kind);
  void ReadLink(const HTMLNode& anchor, HTMLLinkRecord& record);
  void AttachLink(docRegion* region, HTMLLinkRecord& record);
  std::string SiblingURL(const std::string& name) const;
  // The web address a picture named `name` is fetched from; empty for a local file, and with
  // `why` set for one the page may not fetch.
  std::string PictureAddress(std::string name, std::string& why) const;
  // The bytes at a web address the page names: asked of the running worksheet's consent, then
  // taken from the pictures fetched ahead, else fetched. False with `why`.
  bool FetchResource(const std::string& url, std::string& bytes, std::string& why);
  // Fetches the page's pictures on the web side by side, ahead of the walk (those the consent
  // allows; the walk reports the others where it meets them).
  void PrefetchPictures();

  // ---- state the tests look at
  int scheme() const { return scheme_; }
  int ready_state() const { return ready_state_; }
  uint8_t mathml_flag() const { return mathml_; }
  uint8_t picture_failure() const { return picture_failure_; }
  int version_major() const { return version_major_; }
  int version_minor() const { return version_minor_; }
  const TxtChrPropDefault* current_chrprops() const { return chrprops_.get(); }
  size_t open_area_starts() const { return open_starts_; }
  HTMLDocument* page() const;

  // Elements nested deeper than this are not read (the walk reports it once).
  static constexpr int kMaxDepth = 200;

 private:
  struct DepthScope;
  // Run, with memory running out reported as the page's failure.
  // Import and Probe: the page read under its time bound, Init to Term (a probe stops after its
  // run and leaves the page open).
  HRESULT read_page(const char* location, const char* local_file, docDocument* doc, bool probe,
                    uint8_t* mathml);
  HRESULT run_guarded(bool probe);
  void note(const std::string& line);
  // The region archived for `element` (tsd:alt or Base64, on it or its first IMG child),
  // expected to be of the region kind `kind`; entered into the worksheet.
  docRegion* archived_region(const HTMLNode& element, const std::string& kind);
  // The region of an archive: only of the class the kind names.
  docRegion* region_from_archive(ItsFile& file, const std::string& kind, const Locator* where);
  void fail(const std::string& line);
  // The note of a page read with pictures or regions missing, naming what the worksheet's
  // consent refused.
  std::string failure_note() const;

  ITsxComponent* translator_ = nullptr;
  std::map<std::string, Handler> handlers_;
  std::string location_;
  std::string local_file_;
  std::string folder_;  // the page's folder (POSIX), for local pages
  docDocument* doc_ = nullptr;
  uint8_t mathml_ = 0;
  std::vector<Lock*> area_starts_;
  size_t open_starts_ = 0;
  uint8_t text_embedding_ = 0;
  // Set for the handler of an element read inside a text region: the region it makes goes
  // into the text, not the worksheet. Each handler takes it at its start.
  bool for_text_ = false;
  std::string pending_tag_;  // the tag name of the element being read, entered with its region
  bool take_for_text() { return std::exchange(for_text_, false); }
  // Enters a new region into the worksheet unless it goes into a text region.
  void place(docRegion* region, bool for_text);
  IHTMLDocument2* html_ = nullptr;
  IConnectionPoint* connection_ = nullptr;
  uint32_t cookie_ = 0;
  HRESULT advise_result_ = CONNECT_E_CANNOTCONNECT;
  int scheme_ = -1;
  // All fetches of the page end by this (set when an import or probe begins).
  std::chrono::steady_clock::time_point page_deadline_{};
  int ready_state_ = 0;
  uint8_t picture_failure_ = 0;
  std::map<std::string, WebFetch> prefetched_;  // by address, until the walk takes them
  std::vector<std::string> refusals_;
  // A resource file the page names, read through the consent (its refusal kept).
  bool ReadResourceFile(const std::string& path, std::string& bytes, std::string& why);
  std::unique_ptr<TxtChrPropDefault> chrprops_;
  int version_major_ = 10;
  int version_minor_ = 0;
  std::vector<int> events_;  // queued thread messages (1025: the page is complete)
  bool quit_ = false;
  int depth_ = 0;
  int text_depth_ = 0;  // 1: a text region's own element
  // The paragraph properties of the paragraph being read and where it began.
  std::unique_ptr<ParPropDefault> paragraph_;
  int32_t paragraph_start_ = 0;
  bool depth_reported_ = false;
  std::vector<std::string> report_;
};

// The WinINet scheme number of a location: 1 FTP, 2 Gopher, 3 HTTP, 4 HTTPS, 5 file, 6 news,
// 7 mailto, 8 SOCKS, 9 and above script and resource schemes; -1 when none or unknown.
int url_scheme(const char* location);

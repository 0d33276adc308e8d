// The worksheet document of a window, without windows: it owns the core document, opens and
// holds the worksheet file while it is open, saves through a mirror file in the format of its
// save type, reports load and save failures, keeps message boxes that must not interrupt an
// open for later, and checks the scripted controls of a loaded worksheet.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "platform/hresult.h"
#include "sheetcore/framework_document.h"

class CFileException;
class FrameworkArchive;
class FrameworkFile;
class IDAVResource;
class PosixFile;
class docDocument;

// A storage medium of the clipboard: the compound file's bytes when it holds a storage.
struct StorageMedium {
  bool has_storage = false;
  std::vector<uint8_t> storage;
};

// The state of the file a document holds.
enum EFileStatus : int { FILE_READ_ONLY = 0, FILE_IN_USE = 1, FILE_WRITABLE = 2 };

// A message box shown later; the flags say when it is dropped instead.
struct DeferredMessageBox {
  enum : unsigned { IF_EMBEDDED = 0x01, IF_DOC_OBJECT = 0x02, IF_AUTOMATED = 0x04, IF_UNTITLED = 0x10 };
  unsigned flags;
  std::string text;
  unsigned style;
};

// Framework prompts (string resources).
enum : unsigned {
  IDP_FAILED_TO_OPEN_DOC = 61697,
  IDP_FAILED_TO_SAVE_DOC = 61698,
  IDP_ASK_TO_SAVE = 61699,
  IDP_INVALID_FORMAT = 61728,
  IDP_FILE_NOT_FOUND = 61729,
  IDP_DISK_FULL = 61730,
  IDP_ACCESS_DENIED_READ = 61731,
  IDP_ACCESS_DENIED_WRITE = 61732,
  IDS_UNTITLED = 61443,
  IDS_TARGET_IN_USE = 61258,
  IDS_OPENED_IN_USE = 61259,
  IDS_OPENED_READ_ONLY = 61260,
  IDS_CHECKOUT_DISCARDS_CHANGES = 61273,
  IDS_TARGET_READ_ONLY = 61261,
  IDS_DISABLE_SCRIPTS = 62005,
  IDS_READ_ONLY_CHOSEN = 333,
};

inline constexpr HRESULT kScriptedControlRefused = static_cast<HRESULT>(0x80040CB6u);

class CTessaryDoc : public FrameworkDocument {
 public:
  // The framework side only, around a core document that its maker owns.
  CTessaryDoc();
  // A worksheet with its own core document; `normal` false makes a pop-up worksheet. The core
  // document owns an engine when `with_engine`.
  explicit CTessaryDoc(bool normal, bool with_engine = true);
  ~CTessaryDoc() override;
  CTessaryDoc(const CTessaryDoc&) = delete;
  CTessaryDoc& operator=(const CTessaryDoc&) = delete;

  // The template's factory: null when the engine's memory cannot be committed.
  static CTessaryDoc* CreateObject();

  // ---- life
  bool OnNewDocument();
  bool OnOpenDocument(const char* path);
  void DeleteContents();
  void OnCloseDocument();
  bool CanCloseFrame();
  bool is_closing() const { return closing_; }
  bool IsEmpty() const;
  bool is_popup() const { return popup_; }
  void set_unlisted(bool on) { unlisted_ = on; }
  docDocument* core() const { return core_; }
  // E-book mode is the core document's mode 1.
  bool is_handbook() const;
  void SetHandbook();

  // ---- file holding
  // Opens with the fallback of a shared or protected file: reading only, with the status 1
  // (in use) or 0 (read-only). Null after reporting the failure (unless `report` is false).
  std::unique_ptr<PosixFile> OpenFile(const std::string& path, int& status, unsigned mode, bool report = true);
  // The framework's file request: a mirror file while a binary save runs, else the held file.
  // A file that is not the held file belongs to the caller until ReleaseFile.
  FrameworkFile* GetFile(const std::string& path, unsigned mode, CFileException* error);
  void ReleaseFile(FrameworkFile* file, bool abort);
  void CloseFile();
  // After a save: closes the held file and holds the real path again, reading without
  // sharing restrictions (the status follows the file).
  void hold_file_again(const std::string& path);
  PosixFile* held_file() const { return held_.get(); }
  int file_status() const { return file_status_; }
  // Reports a failed load or save; under automation it throws COleDispatchException instead.
  void ReportSaveLoadException(const std::string& path, std::exception_ptr failure, bool saving,
                               unsigned default_prompt);

  // ---- deferred boxes
  void DeferMessageBox(unsigned flags, std::string text, unsigned style);
  void ProcessDeferredMessageBoxes();
  const std::vector<DeferredMessageBox>& deferred_message_boxes() const { return deferred_; }

  void ScriptSecurityCheck();
  // The worksheet being read came from a file (its path; empty when it has no folder of its
  // own) with this content: its access beyond its folder needs consent (sheetcore/worksheet_consent.h).
  void read_as_stranger(const std::string& path, const std::string& hash);

  // ---- saving
  // File Save and the batch tools' save: the e-book bound of region tags moves to the last tag
  // first (not in e-book mode or at protection level 2 and above).
  bool OnFileSave();
  bool OnQuibFileSave() { return OnFileSave(); }
  bool SaveModified();
  bool DoFileSave();
  // Saves under `path` (null: asks with the Save As box); mode 0 saves a copy, 1 renames the
  // document after the file, 2 always asks, proposing `path`.
  bool DoSave(const char* path, int mode);
  bool OnSaveDocument(const char* path);
  bool DoBinarySave(bool currently_remote, bool target_remote, bool new_target, const char* path);
  bool DoTextSave(bool target_remote, bool new_target, const char* path);
  // S_OK, or a failure result with its text in `error_text`.
  HRESULT AutomationSaveAs(const std::string& path, int format, std::string* error_text = nullptr);
  void SetPathName(const std::string& path, bool add_to_recent);
  void Serialize(FrameworkArchive& ar);
  bool GetRegionsClipboardFormat(StorageMedium& medium, bool marked);

  // The WebDAV resource of a document saved to a web place; null for local documents.
  IDAVResource* dav_resource() const { return dav_.get(); }
  // 0 local, 2 and 3 WebDAV, 4 and above a document library (checked out and in).
  int location_kind() const { return location_kind_; }
  // Connects a resource to the URL, takes the file status the server allows and downloads a
  // local copy ("TS....EXT" in the temporary folder); false after reporting why not. A library
  // document that is checked in asks whether to check it out (webdav/library_prompts.h).
  bool ConnectDAV(const std::string& url, std::string& local_path);
  bool IsRemoteDocument() const { return location_kind_ > 0; }
  bool IsDAVDocument() const { return location_kind_ > 1; }
  bool IsSharepointDocument() const { return location_kind_ > 3; }
  // Whether File Check In applies (a library document checked out to this user) and whether
  // File Check Out does (a library document not checked out to this user), as the server said
  // when the worksheet opened and after its check-outs and check-ins; no request each time.
  bool can_check_in() const { return IsSharepointDocument() && dav_ != nullptr && checked_out_to_me_; }
  bool can_check_out() const { return IsSharepointDocument() && dav_ != nullptr && !checked_out_to_me_; }
  // File Check In: saves changes first, checks the worksheet in (asking for the comment) and
  // leaves it read-only. False when nothing was checked in (cancelled or a failure reported).
  bool OnFileCheckin();
  // File Check Out: asks before unsaved changes are given up (nothing happens during a script's
  // call then), checks the worksheet out and reads it again in place from the server, writable.
  // False when it was not checked out or not read again (a failure reported; the worksheet stays
  // as it was).
  bool OnFileCheckout();
  // File Send Mail: a copy saved in the worksheet's own format under its own name (also when
  // nothing changed) goes to the mail program as an attachment; the document keeps its path,
  // its modified flag and its file. False when nothing was handed over (the reason shown).
  bool OnFileSendMail();

  unsigned save_type() const { return save_type_; }
  void set_save_type(unsigned t) { save_type_ = t; }
  const std::string& GetPathName() const { return path_name_; }
  const std::string& GetTitle() const { return title_; }
  // The title of a document without a path (its next save under a name gives it the file's).
  void SetTitle(std::string title) { title_ = std::move(title); }
  // The name the document's windows show while it has neither a path nor a title of its own
  // ("Untitled-2"): the questions about the document name it so.
  const std::string& shown_name() const { return shown_name_; }
  void set_shown_name(std::string name) { shown_name_ = std::move(name); }
  bool IsModified() const;
  void SetModifiedFlag(bool modified);
  bool ask_to_save() const { return ask_to_save_; }
  void set_ask_to_save(bool on) { ask_to_save_ = on; }
  int plain_file() const { return plain_file_; }
  void set_plain_file(int on) { plain_file_ = on; }

 private:
  bool framework_open(const std::string& path);
  bool framework_save(const std::string& path);
  void show_box(const std::string& text, unsigned style) const;
  void show_com_error(HRESULT result, const std::string& target) const;
  void report_open_failure(HRESULT result, const std::string& url) const;
  bool is_new_target(const char* path) const;
  // Saves a copy into a fresh private folder and hands it to the installed mail hand-off.
  bool framework_send_mail();
  // The attachment's file name: the document's title, "Untitled" with the save type's extension
  // when it has none.
  std::string mail_attachment_name() const;
  // The check-out question on opening a library document (LibraryAnswer).
  int ask_library_checkout() const;
  // On closing a library document checked out to this user: the check-in question and what it
  // chose; false when the worksheet stays open (cancelled, or a failure reported).
  bool settle_library_checkout();
  // A lock this document's resource holds is released.
  void release_remote_lock();

  std::unique_ptr<PosixFile> held_;
  std::unique_ptr<IDAVResource> dav_;
  int location_kind_ = 0;
  bool library_asked_ = false;  // the open asked whether to check out
  bool checked_out_to_me_ = false;  // a library document's check-out is this user's
  int file_status_ = FILE_WRITABLE;
  bool mirror_save_ = false;
  int plain_file_ = 0;
  bool unlisted_ = false;
  bool closing_ = false;
  std::vector<DeferredMessageBox> deferred_;
  bool popup_ = false;
  docDocument* core_ = nullptr;
  bool owns_core_ = false;
  unsigned save_type_ = 0;
  std::string path_name_;
  std::string title_;
  std::string shown_name_;
  bool modified_ = false;
  bool ask_to_save_ = true;
};

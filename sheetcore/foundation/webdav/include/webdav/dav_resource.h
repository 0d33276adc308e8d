// A WebDAV resource: bound to a URL by OpenURL, then read, written and versioned there.
// Every operation answers an HRESULT; failures also set this thread's error info.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/hresult.h"

// What OpenURL answers: the kind of location (0 local, 1 another remote place, 2 and 3 a WebDAV
// folder, 4 and above a document library whose documents are checked out and in).
enum DavLocationKind : int { DAV_KIND_LOCAL = 0, DAV_KIND_REMOTE = 1, DAV_KIND_WEBDAV = 2, DAV_KIND_LIBRARY = 4 };
// OpenURL's option: 0 binds only (the kind answered is WebDAV); DAV_OPEN_ASK_KIND asks the
// server whether the resource is under version control (a document library).
enum : int { DAV_OPEN_ASK_KIND = 1 };
// The questions of CheckoutState.
enum DavCheckoutQuestion : int {
  DAV_CHECKED_OUT = 0,           // checked out: the document may be written
  DAV_NEEDS_CHECKOUT = 1,        // checked in: it must be checked out before it is written
  DAV_CAN_UNDO_CHECKOUT = 2,     // checked out, and the server undoes check-outs
};

class IDAVResource {
 public:
  virtual ~IDAVResource() = default;
  virtual HRESULT OpenURL(const std::string& url, int option, int* result) = 0;
  virtual HRESULT CheckIn(const std::string& comment) = 0;
  virtual HRESULT CheckOut() = 0;
  virtual HRESULT UndoCheckOut() = 0;
  virtual HRESULT Publish() = 0;
  // Writes the bytes of a local (POSIX) file to the bound resource.
  virtual HRESULT UploadFile(const std::string& local_path) = 0;
  virtual HRESULT GetURL(std::string* url) = 0;
  virtual HRESULT Delete() = 0;
  virtual HRESULT Exists(bool* exists) = 0;
  virtual HRESULT CreateCollection() = 0;
  // A property of the bound resource: "content-type" or the local name of a DAV: property.
  virtual HRESULT GetProperty(const std::string& name, std::string* value) = 0;
  virtual HRESULT GetSiteURL(std::string* url) = 0;
  // Writes the bound resource's bytes into a local (POSIX) file, replacing its contents.
  virtual HRESULT DownloadFile(const std::string& local_path) {
    (void)local_path;
    return E_NOTIMPL;
  }
  // Whether the resource may be written: false while another holder's lock is on it.
  virtual HRESULT IsWritable(bool* writable) {
    if (writable == nullptr) return E_POINTER;
    *writable = true;
    return S_OK;
  }
  // True when another remote place serves the document read-only.
  virtual HRESULT IsReadOnly(bool* read_only) {
    if (read_only == nullptr) return E_POINTER;
    bool writable = true;
    const HRESULT hr = IsWritable(&writable);
    if (SUCCEEDED(hr)) *read_only = !writable;
    return hr;
  }
  // The answer to one of the DavCheckoutQuestion questions.
  virtual HRESULT CheckoutState(int question, bool* answer) {
    (void)question;
    if (answer == nullptr) return E_POINTER;
    *answer = false;
    return S_OK;
  }
  virtual HRESULT IsCheckedOutToMe(bool* checked_out) { return CheckoutState(DAV_CHECKED_OUT, checked_out); }
  // Whether this object holds a lock on the resource, and its release.
  virtual HRESULT IsLocked(bool* locked) {
    if (locked == nullptr) return E_POINTER;
    *locked = false;
    return S_OK;
  }
  virtual HRESULT Unlock() { return S_OK; }
};

// The resource over HTTP(S) through libcurl: PROPFIND (Depth 0) for Exists and properties,
// GET, PUT, DELETE, MKCOL, CHECKIN (the comment as a DAV:comment body), CHECKOUT, UNCHECKOUT and
// PUBLISH requests to the bound URL.
class DavResource : public IDAVResource {
 public:
  HRESULT OpenURL(const std::string& url, int option, int* result) override;
  HRESULT CheckIn(const std::string& comment) override;
  HRESULT CheckOut() override;
  HRESULT UndoCheckOut() override;
  HRESULT Publish() override;
  HRESULT UploadFile(const std::string& local_path) override;
  HRESULT GetURL(std::string* url) override;
  HRESULT Delete() override;
  HRESULT Exists(bool* exists) override;
  HRESULT CreateCollection() override;
  HRESULT GetProperty(const std::string& name, std::string* value) override;
  HRESULT GetSiteURL(std::string* url) override;
  // GET into the file (answers up to the request's answer limit).
  HRESULT DownloadFile(const std::string& local_path) override;
  // False when the DAV:lockdiscovery property shows an active lock (this object takes none);
  // true when the server keeps no locks.
  HRESULT IsWritable(bool* writable) override;
  // From the resource's DAV:checked-in and DAV:checked-out properties; undoing a check-out
  // also needs UNCHECKOUT among the methods the server allows (OPTIONS).
  HRESULT CheckoutState(int question, bool* answer) override;

 private:
  HRESULT simple(const char* method, const std::string& body = {});
  // Which of DAV:checked-in and DAV:checked-out the resource shows.
  HRESULT version_state(bool* checked_in, bool* checked_out);
  std::string url_;
};

// The URL without its user name and password: for messages and for names kept or shown.
std::string dav_url_without_credentials(const std::string& url);

// The value of a header among an answer's header lines (its name without regard to case, the
// value without surrounding blanks); empty when absent.
std::string http_header_value(const std::string& header_lines, const std::string& name);

// A new WebDAV object (a DavResource unless tests replaced the maker); null when none.
std::unique_ptr<IDAVResource> create_dav_resource();
void set_dav_resource_maker(std::function<std::unique_ptr<IDAVResource>()> maker);
void reset_dav_resource_maker();

// The value of one property in a PROPFIND answer: the first propstat with a 200 status that
// holds the element of that local name (any namespace prefix). False when there is none.
bool propfind_property(const std::string& answer, const std::string& local_name, std::string& value);

// Points the web places' content-type service at a WebDAV PROPFIND.
void install_web_services_dav();

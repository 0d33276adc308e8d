// A WebDAV resource: bound to a URL by OpenURL, then read, written and versioned there.
// Every operation answers an HRESULT; failures also set this thread's error info.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/hresult.h"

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

 private:
  HRESULT simple(const char* method, const std::string& body = {});
  std::string url_;
};

// A new WebDAV object (a DavResource unless tests replaced the maker); null when none.
std::unique_ptr<IDAVResource> create_dav_resource();
void set_dav_resource_maker(std::function<std::unique_ptr<IDAVResource>()> maker);
void reset_dav_resource_maker();

// The value of one property in a PROPFIND answer: the first propstat with a 200 status that
// holds the element of that local name (any namespace prefix). False when there is none.
bool propfind_property(const std::string& answer, const std::string& local_name, std::string& value);

// Points the web places' content-type service at a WebDAV PROPFIND.
void install_web_services_dav();

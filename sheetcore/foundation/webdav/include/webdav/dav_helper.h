// The document-library operations on a WebDAV resource: check-in with a comment, check-out,
// undo of a check-out, publish, each applied to a web page's companion folders too; folder
// uploads; telling WebDAV URLs from local paths. Failed calls throw DavError.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/hresult.h"
#include "webdav/dav_resource.h"

struct DavError : std::runtime_error {
  DavError(HRESULT code, const std::string& what) : std::runtime_error(what), hr(code) {}
  HRESULT hr;
};

enum DavOp : int { DAV_OP_CHECKIN = 0, DAV_OP_CHECKOUT = 1, DAV_OP_UNDO_CHECKOUT = 2, DAV_OP_PUBLISH = 7 };

class DAVHelper {
 public:
  static bool IsWebDAVURL(const char* text);
  static bool Checkin(IDAVResource* resource);
  static void Checkout(IDAVResource* resource);
  static void UndoCheckout(IDAVResource* resource);
  static void Publish(IDAVResource* resource);
  static std::string AppendSuffix(const std::string& name, int string_id);
  static std::string CombineURL(const std::string& base, const std::string& relative, int flags);
  static std::string GetHTMLSubfolderURL(const std::string& page_url, int string_id);
  static void ProcessHTMLFolders(IDAVResource* resource, const int* codes, int count, const std::string& argument);
  static void DoOps(IDAVResource* resource, const int* codes, int count, const std::string& argument);
  // Replaces the URL's resource by a collection holding the local folder's files.
  static void CopyDirToURL(const std::string& local_folder, const std::string& url);
};

// The companion-folder suffixes of web pages (string ids 522 and 523).
const char* dav_folder_suffix(int string_id);

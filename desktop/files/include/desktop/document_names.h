// Names of documents as users, links and the command line give them: WebDAV locations, escaped
// "file://" URLs, quoted names, and whether two names are the same file.
#pragma once

#include <string>

namespace desk {

// The longest name a document takes, as the file dialogs and the command line give them.
inline constexpr size_t kMaxDocumentName = 259;

// Whether the text is a URL ("scheme://...").
bool is_url(const std::string& text);
// Whether the text is a WebDAV location (an http or https URL, any case).
bool is_webdav_location(const std::string& text);
// Decodes escaped URL text: "+" is a blank, "%" with two hexadecimal digits that byte; a "%"
// without them becomes "?", dropping the characters looked at after it (one, or two when the
// first is a hexadecimal digit). Never reads past the end.
std::string decode_url_text(const std::string& text);
// The path a name stands for: a WebDAV location unchanged (its first 259 characters); a
// "file://" URL (any case) decoded to its path; any other URL unchanged; a leading double quote skipped and the text cut
// at its last double quote; at most 259 characters; made absolute against the working folder.
std::string normalize_document_name(const std::string& text);
// Whether two normalised names are one document: WebDAV locations equal without regard to
// case, paths equal or naming the same file (links, hard links).
bool same_document(const std::string& a, const std::string& b);

}  // namespace desk

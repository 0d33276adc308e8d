// Region bodies of the binary archive beyond the common part: area passwords in their stored
// forms and the seam through which a collapse bar's nested document travels.
#pragma once

#include <cstdint>
#include <string>

class tsArchive;
class docDocument;

// A held area password as stored: generations up to 30899 put a character of code 1 in front.
std::string area_password_written(const std::string& held, uint16_t version);
// The held form of a stored password: as stored for generations above `newest_marked`;
// otherwise without the code-1 character, or, without one, an older plain form put through
// the area-password cipher. The whole stored text counts, zero bytes included.
std::string area_password_read(const std::string& stored, uint16_t version, uint16_t newest_marked);

// How a collapse bar's nested document is written and read: by default as the embedded
// document object with its full body.
using NestedDocumentWriter = void (*)(tsArchive&, const docDocument&);
using NestedDocumentReader = void (*)(tsArchive&, docDocument&);
void set_nested_document_transfer(NestedDocumentWriter writer, NestedDocumentReader reader);
void reset_nested_document_transfer();

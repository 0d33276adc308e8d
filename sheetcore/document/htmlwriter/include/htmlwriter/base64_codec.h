// Base64 over file objects: the region archives a web page carries in its tsd:base64encoded
// attributes. Standard alphabet and padding; the encoded text is cut into lines of 80
// characters, each ended by a line feed.
#pragma once

class ItsArchiveFile;

// Encodes the input from its current position to its end into the output. Returns 0. Neither
// file is rewound or closed.
int base64_encode_file(ItsArchiveFile* in, ItsArchiveFile* out);

// Decodes the text of the input to its end into the output. Bytes below 32 are skipped; a
// missing tail counts as padding. Padded groups give only the bytes they encode. Returns 0, or
// -1 when a character outside the alphabet (or text after the padding) is met: what was
// decoded before it has been written.
int base64_decode_file(ItsArchiveFile* in, ItsArchiveFile* out);

// Tests: the decoding table is built again on next use.
void reset_base64_tables();

#include "rtf/character_stream.h"

#include <cstring>

MemoryStream::MemoryStream(const char* text, long length) {
  if (text == nullptr) return;
  in_.assign(text, length < 0 ? std::strlen(text) : static_cast<size_t>(length));
}

int MemoryStream::peek() { return pos_ < in_.size() ? static_cast<unsigned char>(in_[pos_]) : kEnd; }

int MemoryStream::get() { return pos_ < in_.size() ? static_cast<unsigned char>(in_[pos_++]) : kEnd; }

void MemoryStream::put(const char* text, int length) {
  if (text == nullptr) return;
  out_.append(text, length < 0 ? std::strlen(text) : static_cast<size_t>(length));
}

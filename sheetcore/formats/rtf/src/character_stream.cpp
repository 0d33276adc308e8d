#include "rtf/character_stream.h"

#include <cstdio>
#include <cstring>

#include "records/record_file.h"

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

int TsryFileStream::peek() {
  if (file_ == nullptr) return kEnd;
  const int c = file_->getc();
  if (c == EOF) return kEnd;
  file_->ungetc(c);
  return c & 0xFF;
}

int TsryFileStream::get() {
  if (file_ == nullptr) return kEnd;
  const int c = file_->getc();
  return c == EOF ? kEnd : (c & 0xFF);
}

void TsryFileStream::put(char c) {
  if (file_ == nullptr) return;
  file_->putc(static_cast<unsigned char>(c));
  column_ = c == '\n' ? 0 : column_ + 1;
}

void TsryFileStream::put(const char* text, int length) {
  if (text == nullptr) return;
  const size_t n = length < 0 ? std::strlen(text) : static_cast<size_t>(length);
  for (size_t k = 0; k < n; ++k) put(text[k]);
}

void TsryFileStream::reserve(int count) {
  if (column_ > 0 && column_ + count > kLineWidth) put('\n');
}

void TsryFileStream::flush() {
  if (file_ != nullptr) file_->flush();
}

// The character streams RTF is written to and read from.
#pragma once

#include <cstddef>
#include <string>

class TSRY_FILE;

class CharacterStream {
 public:
  static constexpr int kEnd = -1;
  virtual ~CharacterStream() = default;
  // The current character without consuming it; kEnd at the end.
  virtual int peek() = 0;
  virtual int get() = 0;
  virtual void put(char c) = 0;
  // `length` -1 writes up to the zero byte.
  virtual void put(const char* text, int length = -1) = 0;
  // Room for n characters before a line break may be made; streams without lines ignore it.
  virtual void reserve(int) {}
  virtual void flush() {}
  // The record file behind the stream, null for memory.
  virtual TSRY_FILE* record_file() { return nullptr; }
  // Whether the stream stands for a record file (which may be missing).
  virtual bool holds_record_file() const { return false; }
};

// Reads from a text of a given length (-1: up to its zero byte) and collects what is written.
class MemoryStream final : public CharacterStream {
 public:
  MemoryStream() = default;
  MemoryStream(const char* text, long length);
  int peek() override;
  int get() override;
  void put(char c) override { out_.push_back(c); }
  void put(const char* text, int length = -1) override;
  const std::string& written() const { return out_; }
  // Characters not read yet.
  size_t remaining() const { return in_.size() - pos_; }

 private:
  std::string in_;
  size_t pos_ = 0;
  std::string out_;
};

// Over a legacy record file: reservations end the record line first when the characters
// would take it past 70, so RTF breaks into lines at control-word boundaries.
class TsryFileStream final : public CharacterStream {
 public:
  static constexpr int kLineWidth = 70;
  explicit TsryFileStream(TSRY_FILE* file) : file_(file) {}
  int peek() override;
  int get() override;
  void put(char c) override;
  void put(const char* text, int length = -1) override;
  void reserve(int count) override;
  void flush() override;
  TSRY_FILE* record_file() override { return file_; }
  bool holds_record_file() const override { return true; }
  // Tells the stream that a line was ended behind its back (written to the file directly).
  void line_ended() { column_ = 0; }

 private:
  TSRY_FILE* file_;
  int column_ = 0;
};

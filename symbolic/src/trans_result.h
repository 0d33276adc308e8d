// TransResult: kernel text written so far, with flag bits that travel with it.
#pragma once

#include <cstdint>
#include <string>

namespace symbridge {

// Flag bits, set where a piece of text is first made and kept through every concatenation.
enum TransFlag : uint8_t {
  kRootFlag = 0x01,          // a square root or n-th root
  kQuotientPowerFlag = 0x02, // a power whose exponent is a quotient
  kBaseEFlag = 0x04,         // a power with base e, and e written as E
  kExpFlag = 0x08,           // exp( ... )
  kQuotedFlag = 0x10,        // text of the quoting operators: taken as the answer unevaluated
  kDivideNameFlag = 0x20,    // the division operator written as the name tsry_divide
};

class TransResult {
 public:
  TransResult() = default;
  TransResult(std::string text, uint8_t flags = 0) : text_(std::move(text)), flags_(flags) {}
  TransResult(const char* text, uint8_t flags = 0) : text_(text), flags_(flags) {}
  virtual ~TransResult() = default;
  TransResult(const TransResult&) = default;
  TransResult& operator=(const TransResult&) = default;

  const std::string& text() const { return text_; }
  uint8_t flags() const { return flags_; }
  void add_flags(uint8_t bits) { flags_ |= bits; }

  TransResult& operator+=(const TransResult& r) {
    text_ += r.text_;
    flags_ |= r.flags_;
    return *this;
  }
  TransResult& operator+=(const char* literal) {
    text_ += literal;
    return *this;
  }
  TransResult& operator+=(const std::string& literal) {
    text_ += literal;
    return *this;
  }

  friend TransResult operator+(TransResult a, const TransResult& b) { return a += b; }
  friend TransResult operator+(TransResult a, const char* literal) { return a += literal; }
  friend TransResult operator+(TransResult a, const std::string& literal) { return a += literal; }
  friend TransResult operator+(const char* literal, const TransResult& b) {
    return TransResult(literal + b.text_, b.flags_);
  }
  friend TransResult operator+(const std::string& literal, const TransResult& b) {
    return TransResult(literal + b.text_, b.flags_);
  }

 private:
  std::string text_;
  uint8_t flags_ = 0;
};

}  // namespace symbridge

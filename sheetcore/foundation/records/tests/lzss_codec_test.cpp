#include "records/lzss_codec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "records/busy_hooks.h"
#include "records/file_messages.h"

namespace {

// A decoder written from the bit-stream description alone: MSB-first bits; 1 + 8-bit literal;
// 0 + 12-bit position (0: end) + 4-bit code, copy code + 2 bytes; window of 4096 with the first
// byte at position 1. Records the tokens it met.
struct Token {
  bool literal;
  int value;   // the byte or the source position
  int length;  // 1 for a literal
};

struct Decoded {
  std::string bytes;
  std::vector<Token> tokens;
  bool ended = false;
};

Decoded reference_decode(const std::string& stream) {
  Decoded out;
  size_t bit = 0;
  auto take = [&](int n, int& v) {
    v = 0;
    for (int i = 0; i < n; ++i, ++bit) {
      if (bit / 8 >= stream.size()) return false;
      v = (v << 1) | ((static_cast<unsigned char>(stream[bit / 8]) >> (7 - bit % 8)) & 1);
    }
    return true;
  };
  std::vector<uint8_t> window(4096, 0);
  int at = 1;
  for (;;) {
    int flag = 0, v = 0;
    if (!take(1, flag)) return out;
    if (flag) {
      if (!take(8, v)) return out;
      window[at] = static_cast<uint8_t>(v);
      at = (at + 1) % 4096;
      out.bytes += static_cast<char>(v);
      out.tokens.push_back({true, v, 1});
      continue;
    }
    if (!take(12, v)) return out;
    if (v == 0) {
      out.ended = true;
      return out;
    }
    int code = 0;
    if (!take(4, code)) return out;
    for (int i = 0; i < code + 2; ++i) {
      const uint8_t c = window[(v + i) % 4096];
      window[at] = c;
      at = (at + 1) % 4096;
      out.bytes += static_cast<char>(c);
    }
    out.tokens.push_back({false, v, code + 2});
  }
}

std::string bytes_of(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += static_cast<char>(v);
  return s;
}

class Lzss : public ::testing::Test {
 protected:
  static void quiet(const char* text) { last_message = text; }
  void SetUp() override {
    last_message.clear();
    set_file_messages({quiet, nullptr, nullptr});
    reset_lzss_poll_count();
  }
  void TearDown() override {
    reset_file_messages();
    reset_busy_hooks();
    reset_lzss_poll_count();
  }
  static inline std::string last_message;
};

TEST_F(Lzss, MatchesTheStreamExamplesBitForBit) {
  EXPECT_EQ(lzss_compress(""), bytes_of({0x00, 0x00}));
  EXPECT_EQ(lzss_compress("A"), bytes_of({0xA0, 0x80, 0x00}));

  const std::string abc = "abcabcabcabc";
  const std::string stream = lzss_compress(abc);
  const Decoded d = reference_decode(stream);
  ASSERT_TRUE(d.ended);
  EXPECT_EQ(d.bytes, abc);
  ASSERT_EQ(d.tokens.size(), 4u);
  EXPECT_TRUE(d.tokens[0].literal && d.tokens[0].value == 'a');
  EXPECT_TRUE(d.tokens[1].literal && d.tokens[1].value == 'b');
  EXPECT_TRUE(d.tokens[2].literal && d.tokens[2].value == 'c');
  EXPECT_FALSE(d.tokens[3].literal);
  EXPECT_EQ(d.tokens[3].value, 1);
  EXPECT_EQ(d.tokens[3].length, 9);
  // 3 * 9 + 17 + 13 = 57 bits: 8 bytes.
  EXPECT_EQ(stream.size(), 8u);
}

TEST_F(Lzss, ARunCodesAsOneLiteralAndMatchesOfAtMostSixteen) {
  const std::string run(40, 'x');
  const Decoded d = reference_decode(lzss_compress(run));
  ASSERT_TRUE(d.ended);
  EXPECT_EQ(d.bytes, run);
  ASSERT_GE(d.tokens.size(), 2u);
  EXPECT_TRUE(d.tokens[0].literal);
  for (size_t i = 1; i < d.tokens.size(); ++i) {
    EXPECT_FALSE(d.tokens[i].literal);
    EXPECT_LE(d.tokens[i].length, 16);
  }
}

TEST_F(Lzss, DecodesMatchesOfSeventeenFromOtherWriters) {
  // Literal 'q', then a match of code 15 (17 bytes) from position 1, then the end code.
  std::string bits = "1" "01110001" "0" "000000000001" "1111" "0" "000000000000";
  while (bits.size() % 8) bits += '0';
  std::string stream;
  for (size_t i = 0; i < bits.size(); i += 8) stream += static_cast<char>(std::stoi(bits.substr(i, 8), nullptr, 2));
  bool complete = false;
  EXPECT_EQ(lzss_decompress(stream, &complete), std::string(18, 'q'));
  EXPECT_TRUE(complete);
}

std::string text_corpus() {
  std::string text;
  std::mt19937 rng(7);
  const char* words[] = {"region", ".EQN", "x:=", "1.5", "\n", "define", "matrix", "(", ")", " ", "\r\n", "TOL"};
  while (text.size() < 200000) text += words[rng() % std::size(words)];
  return text;
}

TEST_F(Lzss, RoundTripsTextRunsAndRandomBytesThroughBothDecoders) {
  std::mt19937 rng(11);
  std::string random(70000, '\0');
  for (char& c : random) c = static_cast<char>(rng());
  std::string mixed;
  for (int i = 0; i < 300; ++i) mixed += std::string(rng() % 40 + 1, static_cast<char>(rng() % 4)) + random.substr(i * 13, rng() % 30);
  const std::string corpus[] = {text_corpus(), std::string(100000, '\0'), std::string(9000, '\xFF'), random, mixed,
                                std::string(4095, 'a') + "b" + std::string(4097, 'a'), "ab", std::string(17, 'z'),
                                std::string(16, 'z'), std::string(18, 'z')};
  for (const std::string& input : corpus) {
    const std::string stream = lzss_compress(input);
    bool complete = false;
    EXPECT_EQ(lzss_decompress(stream, &complete), input) << input.size();
    EXPECT_TRUE(complete);
    const Decoded d = reference_decode(stream);
    EXPECT_TRUE(d.ended);
    EXPECT_EQ(d.bytes, input) << input.size();
  }
  EXPECT_LT(lzss_compress(text_corpus()).size(), text_corpus().size() / 2);
}

int read_string(void* source) {
  auto* s = static_cast<std::string*>(source);
  if (s->empty()) return -1;
  const int c = static_cast<unsigned char>(s->front());
  s->erase(0, 1);
  return c;
}

TEST_F(Lzss, StopsAtTheEndCodeWhateverFollows) {
  std::string stream = lzss_compress("hello") + "trailing bytes";
  auto d = std::make_unique<LzssDecoderState>();
  std::memset(d.get(), 0, sizeof *d);
  lzss_decoder_reset(*d);
  std::string out;
  for (int c; (c = lzss_decode(*d, read_string, &stream)) >= 0;) out += static_cast<char>(c);
  EXPECT_EQ(out, "hello");
  for (int i = 0; i < 5; ++i) EXPECT_EQ(lzss_decode(*d, read_string, &stream), -1);
  EXPECT_TRUE(last_message.empty());
}

TEST_F(Lzss, ACutStreamEndsAndIsReported) {
  const std::string full = lzss_compress(text_corpus().substr(0, 5000));
  for (size_t cut : {size_t{0}, size_t{1}, size_t{2}, full.size() / 3, full.size() - 1}) {
    last_message.clear();
    bool complete = true;
    const std::string out = lzss_decompress(full.substr(0, cut), &complete);
    EXPECT_FALSE(complete) << cut;
    EXPECT_LE(out.size(), 5000u);
    EXPECT_TRUE(last_message == "Unexpected end of file when reading" ||
                last_message == "Unexpected end of file in InputBits")
        << last_message;
  }
}

TEST_F(Lzss, APushedBackByteComesBeforeTheRestOfAMatch) {
  std::string stream = lzss_compress("xyzxyzxyz");
  auto d = std::make_unique<LzssDecoderState>();
  std::memset(d.get(), 0, sizeof *d);
  lzss_decoder_reset(*d);
  std::string out;
  for (int i = 0; i < 4; ++i) out += static_cast<char>(lzss_decode(*d, read_string, &stream));
  EXPECT_EQ(out, "xyzx");  // the fourth byte is the first of the match
  lzss_decoder_unget(*d, '!');
  for (int c; (c = lzss_decode(*d, read_string, &stream)) >= 0;) out += static_cast<char>(c);
  EXPECT_EQ(out, "xyzx!yzxyz");
}

int polls = 0;
int count_poll(int) { return ++polls, 0; }

TEST_F(Lzss, PollsTheBusySectionByRawBytes) {
  polls = 0;
  set_busy_hooks({nullptr, nullptr, count_poll, nullptr});
  std::mt19937 rng(3);
  std::string random(4096, '\0');
  for (char& c : random) c = static_cast<char>(rng());
  const std::string stream = lzss_compress(random);
  // The writer polls at raw bytes 0, 1024, 2048 ... of the shared count.
  EXPECT_EQ(polls, static_cast<int>((stream.size() + 1023) / 1024));
  EXPECT_EQ(lzss_poll_count(), stream.size());
}

}  // namespace

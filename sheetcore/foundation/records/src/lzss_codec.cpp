#include "records/lzss_codec.h"

#include <cstring>
#include <memory>

#include "records/busy_hooks.h"
#include "records/file_messages.h"

namespace {

uint32_t g_poll_count = 0;

constexpr int wrap(int p) { return p & (LZSS_WINDOW - 1); }

// Fetches the next raw byte when the mask asks for one. False at the raw end.
bool fetch_raw(LzssDecoderState& d, LzssReadByte read, void* source, bool for_flag) {
  if (d.mask != 0x80) return true;
  const int c = read(source);
  if (c < 0) {
    file_messages().internal_error(for_flag ? "Unexpected end of file when reading"
                                            : "Unexpected end of file in InputBits");
    d.ended = 1;
    d.truncated = 1;
    return false;
  }
  if (for_flag) {
    const uint32_t before = g_poll_count++;
    if ((before & 512u) == 0) busy_hooks().poll_user_interrupt(1);
  }
  d.raw = c;
  return true;
}

int take_bit(LzssDecoderState& d) {
  const int bit = (d.raw & d.mask) != 0;
  d.mask >>= 1;
  if (d.mask == 0) d.mask = 0x80;
  return bit;
}

// An n-bit field, most significant bit first; -1 at the raw end.
int read_field(LzssDecoderState& d, int bits, LzssReadByte read, void* source) {
  int value = 0;
  for (int i = 0; i < bits; ++i) {
    if (!fetch_raw(d, read, source, false)) return -1;
    value = (value << 1) | take_bit(d);
  }
  return value;
}

// Writes the filled raw byte; counts it for the busy poll.
bool write_raw_byte(LzssEncoderState& e, LzssWriteByte write, void* sink) {
  bool ok = true;
  if (write(sink, e.raw) != e.raw) {
    file_messages().internal_error("Error writing compressed file");
    ok = false;
  }
  const uint32_t before = g_poll_count++;
  if (before % 1024 == 0) busy_hooks().poll_user_interrupt(1);
  e.raw = 0;
  e.mask = 0x80;
  return ok;
}

bool put_bit(LzssEncoderState& e, int bit, LzssWriteByte write, void* sink) {
  if (bit) e.raw |= e.mask;
  e.mask >>= 1;
  return e.mask != 0 || write_raw_byte(e, write, sink);
}

bool put_bits(LzssEncoderState& e, int value, int bits, LzssWriteByte write, void* sink) {
  bool ok = true;
  for (int i = bits - 1; i >= 0; --i) ok = put_bit(e, (value >> i) & 1, write, sink) && ok;
  return ok;
}

void replace_node(LzssEncoderState& e, int p, int q) {
  const int parent = e.tree[p].parent;
  if (e.tree[parent].larger == p)
    e.tree[parent].larger = q;
  else
    e.tree[parent].smaller = q;
  if (q != 0) e.tree[q].parent = parent;
  e.tree[p].parent = 0;
}

void delete_string(LzssEncoderState& e, int p) {
  LzssTreeNode& node = e.tree[p];
  if (node.parent == 0) return;
  if (node.larger == 0) {
    replace_node(e, p, node.smaller);
  } else if (node.smaller == 0) {
    replace_node(e, p, node.larger);
  } else {
    int q = node.smaller;
    while (e.tree[q].larger != 0) q = e.tree[q].larger;
    delete_string(e, q);
    LzssTreeNode& n = e.tree[p];  // its smaller child may have changed
    e.tree[q].smaller = n.smaller;
    e.tree[q].larger = n.larger;
    if (n.smaller) e.tree[n.smaller].parent = q;
    if (n.larger) e.tree[n.larger].parent = q;
    replace_node(e, p, q);
    n.smaller = n.larger = 0;
  }
  node.smaller = node.larger = 0;
}

// Adds the string at n; answers the longest match length and its position.
int add_string(LzssEncoderState& e, int n, int& match_position) {
  match_position = 0;
  if (n == 0) return 0;
  LzssTreeNode& root = e.tree[LZSS_ROOT];
  if (root.larger == 0) {
    root.larger = n;
    e.tree[n] = {LZSS_ROOT, 0, 0};
    return 0;
  }
  int best = 0;
  int t = root.larger;
  for (;;) {
    int i = 0;
    const uint8_t* a = e.window + n;
    const uint8_t* b = e.window + t;
    while (i < LZSS_LOOKAHEAD && a[i] == b[i]) ++i;
    if (i >= best) {
      best = i;
      match_position = t;
    }
    if (i == LZSS_LOOKAHEAD) {
      // n takes t's place; t leaves the tree.
      const LzssTreeNode old = e.tree[t];
      e.tree[n] = old;
      if (old.smaller) e.tree[old.smaller].parent = n;
      if (old.larger) e.tree[old.larger].parent = n;
      if (e.tree[old.parent].larger == t)
        e.tree[old.parent].larger = n;
      else
        e.tree[old.parent].smaller = n;
      e.tree[t] = {0, 0, 0};
      return LZSS_LOOKAHEAD;
    }
    const bool larger = a[i] >= b[i];
    int32_t& child = larger ? e.tree[t].larger : e.tree[t].smaller;
    if (child == 0) {
      child = n;
      e.tree[n] = {t, 0, 0};
      return best;
    }
    t = child;
  }
}

void store(LzssEncoderState& e, int p, int c) {
  e.window[p] = static_cast<uint8_t>(c);
  if (p < LZSS_LOOKAHEAD) e.window[p + LZSS_WINDOW] = static_cast<uint8_t>(c);
}

// One step: the oldest string leaves, the next enters, and a token is written when due.
bool encode_step(LzssEncoderState& e, int c, bool flushing, int limit, LzssWriteByte write,
                 void* sink) {
  const int p = wrap(e.current + LZSS_LOOKAHEAD);
  delete_string(e, p);
  if (!flushing) store(e, p, c);
  e.current = wrap(e.current + 1);
  int position = 0;
  int length = add_string(e, e.current, position);
  if (e.current != e.next_output) return true;
  if (length > limit) length = limit;
  if (length <= 1) {
    const bool ok = put_bit(e, 1, write, sink) && put_bits(e, e.window[e.current], 8, write, sink);
    e.next_output = wrap(e.next_output + 1);
    return ok;
  }
  bool ok = put_bit(e, 0, write, sink);
  ok = put_bits(e, position, 12, write, sink) && ok;
  ok = put_bits(e, length - 2, 4, write, sink) && ok;
  e.next_output = wrap(e.next_output + length);
  return ok;
}

int read_view(void* source) {
  auto* v = static_cast<std::string_view*>(source);
  if (v->empty()) return -1;
  const int c = static_cast<unsigned char>(v->front());
  v->remove_prefix(1);
  return c;
}

int append_string(void* sink, int byte) {
  static_cast<std::string*>(sink)->push_back(static_cast<char>(byte));
  return byte;
}

}  // namespace

void lzss_decoder_reset(LzssDecoderState& d) {
  d.mask = 0x80;
  d.raw = 0;
  d.position = 1;
  d.pending_count = 0;
  d.pending_index = 1;
  d.ended = 0;
  d.truncated = 0;
}

int lzss_decode(LzssDecoderState& d, LzssReadByte read, void* source) {
  if (d.ended) return -1;
  if (d.pending_count > 0) {
    const int c = d.pending[d.pending_index++];
    if (d.pending_index > d.pending_count) {
      d.pending_count = 0;
      d.pending_index = 1;
    }
    return c;
  }
  if (!fetch_raw(d, read, source, true)) return -1;
  if (take_bit(d)) {
    const int c = read_field(d, 8, read, source);
    if (c < 0) return -1;
    d.window[d.position] = static_cast<uint8_t>(c);
    d.position = wrap(d.position + 1);
    return c;
  }
  const int source_position = read_field(d, 12, read, source);
  if (source_position < 0) return -1;
  if (source_position == 0) {
    d.ended = 1;
    return -1;
  }
  const int code = read_field(d, 4, read, source);
  if (code < 0) return -1;
  int first = -1;
  for (int i = 0; i <= code + 1; ++i) {
    const uint8_t c = d.window[wrap(source_position + i)];
    d.window[d.position] = c;
    d.position = wrap(d.position + 1);
    if (i == 0)
      first = c;
    else
      d.pending[i] = c;
  }
  d.pending_count = code + 1;
  d.pending_index = 1;
  return first;
}

void lzss_decoder_unget(LzssDecoderState& d, int byte) {
  if (d.pending_count == 0) {
    d.pending_count = 1;
    d.pending_index = 1;
    d.pending[1] = static_cast<uint8_t>(byte);
    return;
  }
  if (d.pending_index > 0) --d.pending_index;
  d.pending[d.pending_index] = static_cast<uint8_t>(byte);
}

void lzss_encoder_reset(LzssEncoderState& e) {
  e.mask = 0x80;
  e.raw = 0;
  e.current = 0;
  e.received = 0;
  e.next_output = 1;
  std::memset(e.tree, 0, sizeof e.tree);
}

bool lzss_encode(LzssEncoderState& e, int c, LzssWriteByte write, void* sink) {
  const bool flushing = c == LZSS_FLUSH;
  ++e.received;
  if (e.received < LZSS_LOOKAHEAD && !flushing) {
    store(e, static_cast<int>(e.received), c);
    return true;
  }
  if (!flushing) return encode_step(e, c, false, LZSS_MAX_ENCODED_MATCH, write, sink);
  const uint64_t characters = e.received - 1;
  bool ok = true;
  if (characters > 0) {
    const int last = wrap(static_cast<int>(characters & (LZSS_WINDOW - 1)));
    const int end_mark = wrap(last + 1);
    int limit = wrap(last - e.current);
    ok = encode_step(e, 0, true, limit, write, sink);
    while (e.next_output != end_mark) {
      --limit;
      ok = encode_step(e, 0, true, limit, write, sink) && ok;
    }
  }
  ok = put_bit(e, 0, write, sink) && ok;
  ok = put_bits(e, 0, 12, write, sink) && ok;
  return ok;
}

bool lzss_encoder_finish(LzssEncoderState& e, LzssWriteByte write, void* sink) {
  bool ok = lzss_encode(e, LZSS_FLUSH, write, sink);
  if (e.mask != 0x80) ok = write_raw_byte(e, write, sink) && ok;
  return ok;
}

std::string lzss_compress(std::string_view text) {
  auto e = std::make_unique<LzssEncoderState>();
  std::memset(e.get(), 0, sizeof *e);
  lzss_encoder_reset(*e);
  std::string out;
  out.reserve(text.size() / 2 + 16);
  for (unsigned char c : text) lzss_encode(*e, c, append_string, &out);
  lzss_encoder_finish(*e, append_string, &out);
  return out;
}

std::string lzss_decompress(std::string_view stream, bool* complete) {
  auto d = std::make_unique<LzssDecoderState>();
  std::memset(d.get(), 0, sizeof *d);
  lzss_decoder_reset(*d);
  std::string out;
  std::string_view rest = stream;
  for (int c; (c = lzss_decode(*d, read_view, &rest)) >= 0;) out.push_back(static_cast<char>(c));
  if (complete) *complete = d->ended && !d->truncated;
  return out;
}

uint32_t lzss_poll_count() { return g_poll_count; }
void reset_lzss_poll_count() { g_poll_count = 0; }

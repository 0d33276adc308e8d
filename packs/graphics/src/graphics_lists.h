// What every graphics-list builder shares: command nodes, chaining, the optional graphics
// argument, the real-argument check and the encodings of argument words.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <new>
#include <vector>

#include "graphics/gl_entries.h"
#include "graphics/graphics.h"

namespace graphics {

// A word of a command node before encoding.
struct Word {
  double value;                       // an integral double
  const sMatrix* array = nullptr;     // a pointer word
};
Word int_word(double raw);            // stored unchanged; the replay truncates it
Word float_word(double x);            // the single-precision bits of x
Word array_word(const sMatrix* m);

// A command node; throws std::bad_alloc when its storage cannot be had.
Anyval* MakeGLCommand(ItsAllocator* gc, GlEntry entry, std::initializer_list<Word> words);
// A new list: node in front of the chain.
Anyval* ChainCommand(ItsAllocator* gc, const sCons* chain, Anyval* node);

// Null when every value is a real number of magnitude up to 1e10, else the error ("must be
// real" 2, "overflow" 22) at first_argument + its index.
Anyval* CheckRealArguments(XfnCallContext* ctx, int first_argument, std::initializer_list<Anyval*> values);

// The real part of a number.
double real_part(const Anyval* v);
// |x - floor(x + 0.1)| <= 1e-10; the integer is floor(x + 0.5).
bool is_integer(double x);
double rounded(double x);

// The optional graphics argument: counts from min to max (max with the graphics argument).
struct Call {
  const sCons* chain = nullptr;
  Anyval** own = nullptr;  // the arguments after the graphics argument
};
// Null with the call set up, or the error ("too few/many arguments" at 0, "not a graphics
// list." at 1).
Anyval* optional_graphics(XfnCallContext* ctx, int32_t count, Anyval** args, int min, int max, Call& call);

// The box a shape occupies in worksheet coordinates, widened point by point; an untouched
// tracker keeps the largest finite double as its minima and its negative as its maxima.
struct ExtentTracker {
  double box[6];  // min x, max x, min y, max y, min z, max z
  ExtentTracker();
  void widen(double x, double y, double z);
};
// An extent node {1, box}.
Anyval* MakeExtent(ItsAllocator* gc, const ExtentTracker& extent);

// A real column matrix of `rows` doubles (at least one, so an empty array still has storage);
// throws std::bad_alloc beyond the value model's sizes.
aMatrix* MakeArray(ItsAllocator* gc, int64_t rows);

// Nodes added one by one in replay order in front of a chain, made a list at the end.
class NodeChain {
 public:
  NodeChain(ItsAllocator* gc, const sCons* chain) : gc_(gc), chain_(const_cast<sCons*>(chain)) {}
  void add(Anyval* node) { chain_ = Cons::mk(gc_, node, static_cast<Cons*>(chain_)); }
  Anyval* list() const;

 private:
  ItsAllocator* gc_;
  sCons* chain_;
};

// The chain of a graphics list value (null for the number 0 or another value).
const sCons* chain_of(const Anyval* list);
bool is_graphics_list(const sAnyval* v);

// Runs a builder, answering message 23 when storage cannot be had.
template <class F>
Anyval* build(XfnCallContext* ctx, F&& body) {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    return graphics_error(ctx, 23, 0);
  } catch (const char*) {  // the allocator refuses sizes beyond its limit by a message key
    return graphics_error(ctx, 23, 0);
  }
}

}  // namespace graphics

// Merging one setting of many regions into one check state: unchecked (0) when no region has it,
// checked (1) when every region has it, mixed (2) when they differ. A fallback evaluator gives a
// fixed value in place of "mixed". An evaluator that knows its answer is done and looks at no
// further region.
#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace PropPageSettings {

enum CheckState : int { kUnchecked = 0, kChecked = 1, kMixed = 2 };

class EvaluatorBase {
 public:
  virtual ~EvaluatorBase() = default;
};

template <class T>
class Evaluator : public EvaluatorBase {
 public:
  virtual void Evaluate(T region) = 0;
  bool first = true;
  bool done = false;
};

// The getter's result counts as on when it is non-zero.
template <class T, class F>
class CheckStateEvaluator : public Evaluator<T> {
 public:
  CheckStateEvaluator(int* target, F getter) : target_(target), getter_(std::move(getter)) {}
  void Evaluate(T region) override {
    const bool on = getter_(region) != 0;
    if (this->first) {
      *target_ = on ? kChecked : kUnchecked;
      this->first = false;
    } else if (on != (*target_ == kChecked)) {
      *target_ = kMixed;
      this->done = true;
    }
  }

 private:
  int* target_;
  F getter_;
};

template <class T, class V, class F>
class DefaultValueEvaluator : public Evaluator<T> {
 public:
  DefaultValueEvaluator(V* target, V fallback, F getter)
      : target_(target), fallback_(std::move(fallback)), getter_(std::move(getter)) {}
  void Evaluate(T region) override {
    if (this->done) return;
    const V v = static_cast<V>(getter_(region));
    if (this->first) {
      *target_ = v;
      this->first = false;
    } else if (!(v == *target_)) {
      *target_ = fallback_;
      this->done = true;
    }
  }

 private:
  V* target_;
  V fallback_;
  F getter_;
};

// Calls a page's function with every region; never done.
template <class T, class F>
class EvaluatorHook : public Evaluator<T> {
 public:
  explicit EvaluatorHook(F hook) : hook_(std::move(hook)) {}
  void Evaluate(T region) override { (void)hook_(region); }

 private:
  F hook_;
};

template <class T>
class CompoundEvaluator {
 public:
  template <class F>
  void check(int* target, F getter) {
    list_.push_back(std::make_unique<CheckStateEvaluator<T, F>>(target, std::move(getter)));
  }
  template <class V, class F>
  void fallback(V* target, V value, F getter) {
    list_.push_back(std::make_unique<DefaultValueEvaluator<T, V, F>>(target, std::move(value), std::move(getter)));
  }
  template <class F>
  void hook(F f) {
    list_.push_back(std::make_unique<EvaluatorHook<T, F>>(std::move(f)));
  }
  void Evaluate(T region) {
    for (auto& e : list_)
      if (!e->done) e->Evaluate(region);
  }
  size_t size() const { return list_.size(); }

 private:
  std::vector<std::unique_ptr<Evaluator<T>>> list_;
};

}  // namespace PropPageSettings

// Random numbers: the uniform generator on the engine's seed, the sampling algorithms of
// sixteen distributions and the hypergeometric sampler, and the random-sample built-ins.
//
// The generator's state is the seed of the engine that calls (IXfnToCore::GetSeed/SetSeed):
// s <- s * 214013 + 2531011 (mod 2^32), output bits 16..30. A uniform deviate joins two
// outputs (the first the high half) into a multiple of 2^-30 in [0, 1).
#pragma once

#include <cstdint>

#include "values/allocator.h"
#include "values/views.h"

// ---- Exported entries ------------------------------------------------------------------
// One uniform deviate drawn through ctx (two generator steps). Linked by the legacy pack.
double runif(XfnCallContext* ctx);
// "Seed": sets the engine seed to the whole number n, returns the previous one.
Anyval* Seed(XfnCallContext* ctx, Anyval* n);
// "rnd": u * x for every element of x (a number or a real column), each u its own draw.
Anyval* rnd(XfnCallContext* ctx, Anyval* x);
aPureReal* rnd(XfnCallContext* ctx, aPureReal* x);
aRealVec* rnd(XfnCallContext* ctx, aRealVec* x);

// Random samples: a column of m deviates of the family with the given parameters.
Anyval* rbeta(XfnCallContext* ctx, Anyval* m, Anyval* s1, Anyval* s2);
Anyval* rbinom(XfnCallContext* ctx, Anyval* m, Anyval* n, Anyval* p);
Anyval* rcauchy(XfnCallContext* ctx, Anyval* m, Anyval* l, Anyval* s);
Anyval* rchisq(XfnCallContext* ctx, Anyval* m, Anyval* d);
Anyval* rexp(XfnCallContext* ctx, Anyval* m, Anyval* r);
Anyval* rF(XfnCallContext* ctx, Anyval* m, Anyval* d1, Anyval* d2);
Anyval* rgamma(XfnCallContext* ctx, Anyval* m, Anyval* s);
Anyval* rgeom(XfnCallContext* ctx, Anyval* m, Anyval* p);
Anyval* rhypergeom(XfnCallContext* ctx, Anyval* m, Anyval* a, Anyval* b, Anyval* n);
Anyval* rlnorm(XfnCallContext* ctx, Anyval* m, Anyval* mu, Anyval* sigma);
Anyval* rlogis(XfnCallContext* ctx, Anyval* m, Anyval* l, Anyval* s);
Anyval* rnbinom(XfnCallContext* ctx, Anyval* m, Anyval* n, Anyval* p);
Anyval* rnorm(XfnCallContext* ctx, Anyval* m, Anyval* mu, Anyval* sigma);
Anyval* rpois(XfnCallContext* ctx, Anyval* m, Anyval* lambda);
Anyval* rt(XfnCallContext* ctx, Anyval* m, Anyval* d);
Anyval* runif(XfnCallContext* ctx, Anyval* m, Anyval* a, Anyval* b);
Anyval* rweibull(XfnCallContext* ctx, Anyval* m, Anyval* s);

namespace statistical {

// ---- Generator -------------------------------------------------------------------------
// One step on the engine seed; the step's output (0..32767).
int uniform_step(XfnCallContext* ctx);
// One step on *s; its output.
int seed_step_local(int32_t* s);
// The deviate of two outputs, r1 the high half.
double deviate_of(int r1, int r2);
// Sets the engine seed to n; the previous seed.
int32_t exchange_seed(XfnCallContext* ctx, int32_t n);
// One element of rnd: u * x, the seed read and written once.
double rnd_deviate(XfnCallContext* ctx, double x);

// The context the samplers draw through: set by each random-sample built-in for the length
// of its call (the previous one is restored when it returns).
XfnCallContext* current_call_context();
class CallContextScope {
 public:
  explicit CallContextScope(XfnCallContext* ctx);
  ~CallContextScope();
  CallContextScope(const CallContextScope&) = delete;
  CallContextScope& operator=(const CallContextScope&) = delete;

 private:
  XfnCallContext* previous_;
};
// runif of the current call context.
double uniform_deviate();

// ---- Samplers (draw only through uniform_deviate) ------------------------------------------
double normal_deviate();
double exp_deviate();
double cauchy_deviate();
double logistic_deviate();
double weibull_deviate(double s);
double geometric_deviate(double p);
double lognormal_deviate(double mu, double sigma);
double gamma_deviate(double a);
double chisq_deviate(double d);
double beta_deviate(double a, double b);
double f_deviate(double d1, double d2);
double t_deviate(double d);
double nbinom_deviate(double n, double p);
double poisson_deviate(double mu);
double binomial_deviate(double n, double p);
double binomial_waiting_time(double n, double p);
double binomial_rejection(double n, double p);
double binomial_pmf(double k, double n, double p);
// Forgets the set-up caches of the Poisson and binomial samplers (tests).
void reset_sampler_caches();

// Distribution codes of random_fill.
enum DistributionCode : int {
  BETA = 1, CAUCHY = 2, CHISQ = 3, EXPONENTIAL = 4, F_DIST = 5, GAMMA = 6, LOGNORMAL = 7,
  LOGISTIC = 8, NORMAL = 9, STUDENT_T = 11, UNIFORM = 12, POISSON = 13, BINOMIAL = 14,
  GEOMETRIC = 15, NEGATIVE_BINOMIAL = 16, WEIBULL = 17,
};

// Fills out[0..n-1] with deviates of `code`; value i takes p1[i mod len1] and p2[i mod len2]
// (a length of 0 means p[0] for every value, unchecked). Validates first; polls the engine
// after every value. Null, or a message key.
const char* random_fill(XfnCallContext* ctx, int code, double* out, int n, const double* p1,
                        int len1, const double* p2, int len2);
// count values of successes among `drawn` items taken without replacement from `total` of
// which `a` are successes; 0, or -1 for inconsistent counts.
int hypergeom_fill(double* out, int count, double a, double total, double drawn);

}  // namespace statistical

// Adaptive quadrature over an infinite range (QUADPACK dqagie): the range is mapped onto
// (0, 1], each subinterval integrated with the transformed 15-point rule, the one with the
// largest error bisected, and the partial sums extrapolated with the epsilon algorithm.
#include <cmath>
#include <new>
#include <vector>

#include "quadrature.h"
#include "values/interruption.h"
#include "values/message_keys.h"

namespace integration {

const char* infinite_range_quadrature(double_to_double_func& f, double bound, int inf,
                                      double epsabs, double epsrel, int limit, int limexp,
                                      double& result, double& abserr, int& neval) {
  if (inf != -1 && inf != 1 && inf != 2) return keys::BAD_RANGE_CODE;
  if ((inf == -1 || inf == 1) && (bound > 1e307 || bound < -1e307)) return keys::BAD_BOUND;
  if (limit < 1) return keys::BAD_LIMIT;
  if (limexp < 3) return keys::BAD_LIMEXP;
  if (epsabs < 0 && epsrel < 0) return keys::NEGATIVE_TOLERANCES;
  if (limexp > limit) limexp = limit;  // the table holds limit + 2 elements

  result = abserr = 0.0;
  neval = 0;
  std::vector<double> alist, blist, rlist, elist, rlist2;
  std::vector<int> iord;
  try {
    alist.resize(limit + 1);
    blist.resize(limit + 1);
    rlist.resize(limit + 1);
    elist.resize(limit + 1);
    rlist2.resize(limit + 3);
    iord.resize(limit + 1);
  } catch (const std::bad_alloc&) {
    return keys::OUT_OF_MEMORY;
  }
  alist[1] = 0.0;
  blist[1] = 1.0;
  const double boun = inf == 2 ? 0.0 : bound;

  // First approximation.
  double defabs = 0.0, resabs = 0.0;
  if (const char* m = kronrod15_transformed(f, boun, inf, 0.0, 1.0, result, abserr, defabs, resabs))
    return m;
  int last = 1;
  rlist[1] = result;
  elist[1] = abserr;
  iord[1] = 1;
  double dres = std::fabs(result);
  double errbnd = std::fmax(epsabs, epsrel * dres);
  int ier = 0;
  if (abserr <= 100.0 * EPMACH * defabs && abserr > errbnd) ier = 2;
  if (limit == 1) ier = 1;

  enum class Exit { sum, final, done };
  Exit exit = Exit::final;
  double area = 0.0, errsum = 0.0, correc = 0.0;
  int ierro = 0;
  int ksgn = -1;
  if (ier != 0 || (abserr <= errbnd && abserr != resabs) || abserr == 0.0) {
    exit = Exit::done;
  } else {
    rlist2[1] = result;
    double errmax = abserr;
    int maxerr = 1;
    area = result;
    errsum = abserr;
    abserr = LARGEST;
    int nrmax = 1, nres = 0, ktmin = 0, numrl2 = 2;
    bool extrap = false, noext = false;
    int iroff1 = 0, iroff2 = 0, iroff3 = 0;
    if (dres >= (1.0 - 50.0 * EPMACH) * defabs) ksgn = 1;
    double res3la[4]{};
    double small = 0.0, erlarg = 0.0, ertest = 0.0;

    auto* lambda = dynamic_cast<double_to_double_lambda*>(&f);
    for (last = 2; last <= limit; ++last) {
      if (lambda != nullptr && user_interrupted(lambda->context())) return keys::INTERRUPTED;
      const double a1 = alist[maxerr];
      const double b1 = 0.5 * (alist[maxerr] + blist[maxerr]);
      const double a2 = b1;
      const double b2 = blist[maxerr];
      const double erlast = errmax;
      double area1 = 0, error1 = 0, defab1 = 0, area2 = 0, error2 = 0, defab2 = 0, scratch = 0;
      if (const char* m = kronrod15_transformed(f, boun, inf, a1, b1, area1, error1, scratch, defab1))
        return m;
      if (const char* m = kronrod15_transformed(f, boun, inf, a2, b2, area2, error2, scratch, defab2))
        return m;

      const double area12 = area1 + area2;
      const double erro12 = error1 + error2;
      errsum = errsum + erro12 - errmax;
      area = area + area12 - rlist[maxerr];
      if (defab1 != error1 && defab2 != error2) {
        if (std::fabs(rlist[maxerr] - area12) <= 1e-5 * std::fabs(area12) &&
            erro12 >= 0.99 * errmax) {
          if (extrap)
            ++iroff2;
          else
            ++iroff1;
        }
        if (last > 10 && erro12 > errmax) ++iroff3;
      }
      rlist[maxerr] = area1;
      rlist[last] = area2;
      errbnd = std::fmax(epsabs, epsrel * std::fabs(area));

      if (iroff1 + iroff2 >= 10 || iroff3 > 20) ier = 2;
      if (iroff2 > 5) ierro = 3;
      if (last == limit) ier = 1;
      if (std::fmax(std::fabs(a1), std::fabs(b2)) <=
          (1.0 + 100.0 * EPMACH) * (std::fabs(a2) + 1000.0 * UFLOW))
        ier = 4;

      if (error2 > error1) {
        alist[maxerr] = a2;
        alist[last] = a1;
        blist[last] = b1;
        rlist[maxerr] = area2;
        rlist[last] = area1;
        elist[maxerr] = error2;
        elist[last] = error1;
      } else {
        alist[last] = a2;
        blist[maxerr] = b1;
        blist[last] = b2;
        elist[maxerr] = error1;
        elist[last] = error2;
      }
      order_error_list(limit, last, maxerr, errmax, elist.data(), iord.data(), nrmax);

      if (errsum <= errbnd) {
        exit = Exit::sum;
        break;
      }
      if (ier != 0) break;
      if (last == 2) {
        small = 0.375;
        erlarg = errsum;
        ertest = errbnd;
        rlist2[2] = area;
        continue;
      }
      if (noext) continue;
      erlarg -= erlast;
      if (std::fabs(b1 - a1) > small) erlarg += erro12;
      if (!extrap) {
        if (std::fabs(blist[maxerr] - alist[maxerr]) > small) continue;
        extrap = true;
        nrmax = 2;
      }
      if (ierro != 3 && erlarg > ertest) {
        const int jupbnd = last > 2 + limit / 2 ? limit + 3 - last : last;
        bool large_left = false;
        for (int k = nrmax; k <= jupbnd; ++k) {
          maxerr = iord[nrmax];
          errmax = elist[maxerr];
          if (std::fabs(blist[maxerr] - alist[maxerr]) > small) {
            large_left = true;
            break;
          }
          ++nrmax;
        }
        if (large_left) continue;
      }
      ++numrl2;
      rlist2[numrl2] = area;
      double reseps = 0.0, abseps = 0.0;
      epsilon_extrapolate(numrl2, rlist2.data(), limexp, reseps, abseps, res3la, nres);
      ++ktmin;
      if (ktmin > 5 && abserr < 1e-3 * errsum) ier = 5;
      if (abseps < abserr) {
        ktmin = 0;
        abserr = abseps;
        result = reseps;
        correc = erlarg;
        ertest = std::fmax(epsabs, epsrel * std::fabs(reseps));
        if (abserr <= ertest) break;
      }
      if (numrl2 == 1) noext = true;
      if (ier == 5) break;
      maxerr = iord[1];
      errmax = elist[maxerr];
      nrmax = 1;
      extrap = false;
      small *= 0.5;
      erlarg = errsum;
    }
    if (last > limit) last = limit;
  }

  if (exit == Exit::final) {
    // Which result stands: the extrapolated one or the sum of the subintervals.
    bool test_divergence = false;
    if (abserr == LARGEST) {
      exit = Exit::sum;
    } else if (ier + ierro == 0) {
      test_divergence = true;
    } else {
      if (ierro == 3) abserr += correc;
      if (ier == 0) ier = 3;
      if (result != 0.0 && area != 0.0) {
        if (abserr / std::fabs(result) > errsum / std::fabs(area))
          exit = Exit::sum;
        else
          test_divergence = true;
      } else if (abserr > errsum) {
        exit = Exit::sum;
      } else if (area != 0.0) {
        test_divergence = true;
      }
    }
    if (test_divergence &&
        !(ksgn == -1 && std::fmax(std::fabs(result), std::fabs(area)) <= 0.01 * defabs)) {
      if (result / area < 0.01 || result / area > 100.0 || errsum > std::fabs(area)) ier = 6;
    }
  }
  if (exit == Exit::sum) {
    double sum = 0.0;
    for (int k = 1; k <= last; ++k) sum += rlist[k];
    result = sum;
    abserr = errsum;
  }
  neval = 30 * last - 15;
  if (inf == 2) neval *= 2;
  if (ier > 2) --ier;
  return ier == 0 ? nullptr : keys::NOT_CONVERGING;
}

}  // namespace integration

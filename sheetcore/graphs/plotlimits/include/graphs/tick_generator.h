// Nice axis scales: a data range widened to multiples of a step of 1, 2 or 5 times a power of
// ten, with the first and last ticks inside the data range.
#pragma once

class tick_generator {
 public:
  // Stores the range and the tick request (0 asks for 5); nothing is computed yet.
  tick_generator(double lo, double hi, int requested);

  // Fills the computed fields. Always gives a finite scale with a step above 0: a reversed
  // range is taken the right way round, a range of 0 that cannot grow is widened to a unit
  // (or to the value's own size), a non-finite end counts as 0, ends beyond ±1e306 are cut
  // there, and fewer than two requested ticks count as two.
  void compute();

  double lo;
  double hi;
  double nice_lo = 1e307;
  double nice_hi = -1e307;
  double first_tick = 1e307;
  double last_tick = -1e307;
  double step = 0;
  int requested_ticks;
  int inner_ticks = 0;
  int total_ticks = 0;
};

// p × f with p = 10^floor(log10 x) and q = x / p: nearest rounds q to 1, 2, 5 or 10 at 1.5, 3
// and 7; upwards takes the least of them at or above q. 0 for x not positive or not finite.
double nice_number(double x, bool nearest);
// 10^k by repeated multiplication with 10 or 0.1.
double power_of_ten(int k);
// The upper end of the nice scale from 0 to x (5 ticks); 0 for x = 0.
double nice_upper_limit(double x);

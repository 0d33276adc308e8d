#include "tsrycalc_workloads.h"

#include <sstream>

namespace tsbench {
namespace {

std::string fib_script(long n) {
  return "(-DEFINE fib (-lambda (n) (if (-lthan n 2) n (-plus (fib (-sub n 1)) (fib (-sub n 2))))))\n"
         "(-EVAL (fib " + std::to_string(n) + "))\n";
}
std::string fib_python(long n) {
  return "import time\n"
         "def fib(n):\n    return n if n < 2 else fib(n - 1) + fib(n - 2)\n"
         "t = time.process_time()\nprint(fib(" + std::to_string(n) + "))\n"
         "print('cpu', time.process_time() - t)\n";
}
std::string fib_lua(long n) {
  return "local function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end\n"
         "local t = os.clock()\nprint(fib(" + std::to_string(n) + "))\n"
         "print('cpu ' .. (os.clock() - t))\n";
}

std::string loop_script(long n) {
  return "(-DEFINE sumsq (-lambda (n) (-sequence ((-localassign s 0) (-for i (-range 1 n) "
         "(-localassign s (-plus s (-mult i i)))) s))))\n(-EVAL (sumsq " + std::to_string(n) + "))\n";
}
// Floats on both peers, as the engine's numbers are doubles.
std::string loop_python(long n) {
  return "import time\n"
         "def sumsq(n):\n    s = 0.0\n    for i in range(1, n + 1):\n        s += float(i) * i\n"
         "    return s\n"
         "t = time.process_time()\nprint(sumsq(" + std::to_string(n) + "))\n"
         "print('cpu', time.process_time() - t)\n";
}
std::string loop_lua(long n) {
  return "local function sumsq(n) local s = 0.0 for i = 1, n do s = s + i * i * 1.0 end return s end\n"
         "local t = os.clock()\nprint(sumsq(" + std::to_string(n) + "))\n"
         "print('cpu ' .. (os.clock() - t))\n";
}

// x1 := 1, xk := x(k-1) + 1; calculated, then x1 changed, then the last definition changed.
std::string chain_script(long n) {
  std::ostringstream s;
  s << "(-DEFINE x1 1)\n";
  for (long k = 2; k <= n; ++k) s << "(-DEFINE x" << k << " (-plus x" << k - 1 << " 1))\n";
  s << "(-EVAL x" << n << ")\n@print\n@update 1 (-DEFINE x1 2)\n@print\n";
  s << "@update " << n << " (-DEFINE x" << n << " (-plus x" << n - 1 << " 2))\n@print\n";
  return s.str();
}
// A dictionary worksheet: definitions in order, each with the names it reads; a change
// recalculates the changed definition and what depends on it, in worksheet order.
std::string chain_python(long n) {
  return "import time\n"
         "N = " + std::to_string(n) + "\n"
         "order, reads, funcs, readers, values = [], {}, {}, {}, {}\n"
         "def define(name, names, f):\n"
         "    if name not in funcs: order.append(name)\n"
         "    funcs[name] = f\n    reads[name] = names\n"
         "    for r in names: readers.setdefault(r, []).append(name)\n"
         "def calc(names):\n"
         "    for name in names: values[name] = funcs[name](*[values[r] for r in reads[name]])\n"
         "def change(name, f):\n"
         "    funcs[name] = f\n"
         "    seen, stack = {name}, [name]\n"
         "    while stack:\n"
         "        for r in readers.get(stack.pop(), ()):\n"
         "            if r not in seen: seen.add(r); stack.append(r)\n"
         "    calc(sorted(seen, key=lambda x: int(x[1:])))\n"
         "t = time.process_time()\n"
         "define('x1', [], lambda: 1.0)\n"
         "for k in range(2, N + 1): define('x%d' % k, ['x%d' % (k - 1)], lambda p: p + 1)\n"
         "calc(order)\nprint(values['x%d' % N])\n"
         "t1 = time.process_time()\n"
         "change('x1', lambda: 2.0)\nprint(values['x%d' % N])\n"
         "t2 = time.process_time()\n"
         "change('x%d' % N, lambda p: p + 2)\nprint(values['x%d' % N])\n"
         "t3 = time.process_time()\n"
         "print('cpu', t1 - t, t2 - t1, t3 - t2)\n";
}
std::string chain_lua(long n) {
  return "local N = " + std::to_string(n) + "\n"
         "local order, reads, funcs, readers, values, position = {}, {}, {}, {}, {}, {}\n"
         "local function define(name, names, f)\n"
         "  if funcs[name] == nil then order[#order + 1] = name; position[name] = #order end\n"
         "  funcs[name] = f; reads[name] = names\n"
         "  for _, r in ipairs(names) do readers[r] = readers[r] or {}; "
         "table.insert(readers[r], name) end\n"
         "end\n"
         "local function calc(names)\n"
         "  for _, name in ipairs(names) do\n"
         "    local args = {}\n"
         "    for i, r in ipairs(reads[name]) do args[i] = values[r] end\n"
         "    values[name] = funcs[name](table.unpack(args))\n"
         "  end\n"
         "end\n"
         "local function change(name, f)\n"
         "  funcs[name] = f\n"
         "  local seen, stack, list = {[name] = true}, {name}, {name}\n"
         "  while #stack > 0 do\n"
         "    local top = table.remove(stack)\n"
         "    for _, r in ipairs(readers[top] or {}) do\n"
         "      if not seen[r] then seen[r] = true; stack[#stack + 1] = r; list[#list + 1] = r end\n"
         "    end\n"
         "  end\n"
         "  table.sort(list, function(a, b) return position[a] < position[b] end)\n"
         "  calc(list)\n"
         "end\n"
         "local t = os.clock()\n"
         "define('x1', {}, function() return 1.0 end)\n"
         "for k = 2, N do define('x' .. k, {'x' .. (k - 1)}, function(p) return p + 1 end) end\n"
         "calc(order)\nprint(values['x' .. N])\n"
         "local t1 = os.clock()\n"
         "change('x1', function() return 2.0 end)\nprint(values['x' .. N])\n"
         "local t2 = os.clock()\n"
         "change('x' .. N, function(p) return p + 2 end)\nprint(values['x' .. N])\n"
         "local t3 = os.clock()\n"
         "print('cpu ' .. (t1 - t) .. ' ' .. (t2 - t1) .. ' ' .. (t3 - t2))\n";
}

// v[i := i / 2 over 0 .. n - 1, then w := v * v + 1 element by element; its last element.
std::string vector_script(long n) {
  const std::string last = std::to_string(n - 1);
  return "(-DEFINE i (-range 0 " + last + "))\n(-DEFINE (-SUBSCRIPT v (i)) (-mult i 0.5))\n"
         "(-DEFINE w (-vectorize (-plus (-mult v v) 1)))\n(-EVAL (-SUBSCRIPT w (" + last + ")))\n";
}
std::string vector_python(long n) {
  return "import time\nv = [i * 0.5 for i in range(" + std::to_string(n) + ")]\n"
         "t = time.process_time()\nw = [x * x + 1 for x in v]\nprint(w[-1])\n"
         "print('cpu', time.process_time() - t)\n";
}
// The same with numpy's arrays (the peer the vector goal names): python's column is numpy's.
std::string vector_numpy(long n) {
  return "import time\nimport numpy\nv = numpy.arange(" + std::to_string(n) + ") * 0.5\n"
         "t = time.process_time()\nw = v * v + 1\nprint(w[-1])\n"
         "print('cpu', time.process_time() - t)\n";
}
std::string vector_lua(long n) {
  return "local n = " + std::to_string(n) + "\nlocal v = {}\n"
         "for i = 0, n - 1 do v[i + 1] = i * 0.5 end\n"
         "local t = os.clock()\nlocal w = {}\n"
         "for i = 1, n do w[i] = v[i] * v[i] + 1 end\nprint(w[n])\n"
         "print('cpu ' .. (os.clock() - t))\n";
}

// A while loop counting to n.
std::string while_script(long n) {
  return "(-DEFINE count (-lambda (n) (-sequence ((-localassign k 0) (-while (-lthan k n) "
         "(-localassign k (-plus k 1))) k))))\n(-EVAL (count " + std::to_string(n) + "))\n";
}
std::string while_python(long n) {
  return "import time\n"
         "def count(n):\n    k = 0.0\n    while k < n:\n        k += 1\n    return k\n"
         "t = time.process_time()\nprint(count(" + std::to_string(n) + "))\n"
         "print('cpu', time.process_time() - t)\n";
}
std::string while_lua(long n) {
  return "local function count(n) local k = 0.0 while k < n do k = k + 1 end return k end\n"
         "local t = os.clock()\nprint(count(" + std::to_string(n) + "))\n"
         "print('cpu ' .. (os.clock() - t))\n";
}

// v[i := i^2 over the range variable i = 0 .. n - 1; its last element.
std::string range_definition_script(long n) {
  const std::string last = std::to_string(n - 1);
  return "(-DEFINE i (-range 0 " + last + "))\n(-DEFINE (-SUBSCRIPT v (i)) (-POWER i 2))\n"
         "(-EVAL (-SUBSCRIPT v (" + last + ")))\n";
}
std::string range_definition_python(long n) {
  return "import time\nt = time.process_time()\nv = [0.0] * " + std::to_string(n) + "\n"
         "for i in range(" + std::to_string(n) + "):\n    v[i] = float(i) ** 2\n"
         "print(v[-1])\nprint('cpu', time.process_time() - t)\n";
}
std::string range_definition_lua(long n) {
  return "local t = os.clock()\nlocal v = {}\nfor i = 0, " + std::to_string(n - 1) +
         " do v[i + 1] = (i * 1.0) ^ 2 end\nprint(v[" + std::to_string(n) + "])\n"
         "print('cpu ' .. (os.clock() - t))\n";
}

}  // namespace

std::vector<Workload> all_workloads() {
  std::vector<Workload> list;
  for (long n : {20L, 25L, 30L})
    list.push_back({"fib" + std::to_string(n), Kind::Fib, n, n == 30, fib_script(n), fib_python(n),
                    fib_lua(n)});
  const std::pair<const char*, long> loops[] = {{"1e5", 100000}, {"1e6", 1000000}, {"1e7", 10000000}};
  for (const auto& [tag, n] : loops)
    list.push_back({std::string("loop") + tag, Kind::Loop, n, n == 10000000, loop_script(n),
                    loop_python(n), loop_lua(n)});
  const std::pair<const char*, long> chains[] = {{"1e3", 1000}, {"1e4", 10000}, {"1e5", 100000}};
  for (const auto& [tag, n] : chains)
    list.push_back({std::string("chain") + tag, Kind::Chain, n, n == 100000, chain_script(n),
                    chain_python(n), chain_lua(n)});
  list.push_back({"vector1e6", Kind::Vector, 1000000, false, vector_script(1000000),
                  vector_python(1000000), vector_lua(1000000)});
  list.push_back({"numpy1e6", Kind::Vector, 1000000, false, vector_script(1000000),
                  vector_numpy(1000000), vector_lua(1000000)});
  list.push_back({"while1e6", Kind::Loop, 1000000, false, while_script(1000000), while_python(1000000),
                  while_lua(1000000)});
  list.push_back({"rangedef1e5", Kind::RangeDefinition, 100000, false, range_definition_script(100000),
                  range_definition_python(100000), range_definition_lua(100000)});
  list.push_back({"startup", Kind::StartUp, 0, false, "(-EVAL 1)\n", "print(1)\n", "print(1)\n"});
  return list;
}

}  // namespace tsbench

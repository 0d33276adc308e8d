#include "display/text_properties.h"

#include <utility>

namespace {

template <typename T>
void put(T* out, const T& v) {
  if (out) *out = v;
}

template <typename T>
void take(T& member, const T* in) {
  if (in) member = *in;
}

}  // namespace

void ChrPropDefault::get_data(int* f, int* s, int* c, int* b, int* i, int* u, int* k, int* p,
                              int* up) {
  if (f) *f = get_fmly();
  put(s, size);
  if (c) *c = get_colr();
  put(b, bold);
  put(i, ital);
  put(u, undr);
  put(k, strk);
  put(p, scrp);
  put(up, uprt);
}

void ChrPropDefault::set_data(const int* f, const int* s, const int* c, const int* b, const int* i,
                              const int* u, const int* k, const int* p, const int* up) {
  take(fmly, f);
  take(size, s);
  take(colr, c);
  take(bold, b);
  take(ital, i);
  take(undr, u);
  take(strk, k);
  take(scrp, p);
  take(uprt, up);
}

bool ChrPropDefault::IsDefaultData() const {
  return fmly == 0 && size == 0 && colr == 0 && bold == -1 && ital == -1 && undr == -1 && strk == -1 &&
         scrp == -1 && (uprt == 0 || uprt == -1);
}

void ChrPropDefault::set_pending_family(const char* name) {
  if (name) pending_family = name;
  else pending_family.reset();
}

void ChrPropDefault::set_pending_color(const char* text) {
  if (text) pending_color = text;
  else pending_color.reset();
}

std::optional<std::string> ChrPropDefault::take_pending_family() {
  return std::exchange(pending_family, std::nullopt);
}

std::optional<std::string> ChrPropDefault::take_pending_color() {
  return std::exchange(pending_color, std::nullopt);
}

ParPropDefault::ParPropDefault(int left, int right, int spec, int specBy, int just,
                               const tArray<int>* tabs, int bullet, TextStyle* style)
    : left(left), right(right), spec(spec), specBy(specBy), just(just), bullet(bullet),
      style(style) {
  if (tabs) this->tabs = *tabs;
}

void ParPropDefault::set_data(const int* l, const int* r, const int* s, const int* sb,
                              const int* j, const tArray<int>* t, const int* b,
                              TextStyle* const* st) {
  take(left, l);
  take(right, r);
  take(spec, s);
  take(specBy, sb);
  take(just, j);
  if (t) tabs = *t;
  take(bullet, b);
  take(style, st);
}

void ParPropDefault::get_data(int* l, int* r, int* s, int* sb, int* j, tArray<int>* t, int* b,
                              TextStyle** st) const {
  put(l, left);
  put(r, right);
  put(s, spec);
  put(sb, specBy);
  put(j, just);
  if (t) *t = tabs;
  put(b, bullet);
  put(st, style);
}

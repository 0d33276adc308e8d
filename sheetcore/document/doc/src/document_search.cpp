#include "sheetcore/search_client.h"

#include "sheetcore/document.h"

namespace {

ISearchClient* searchable(docRegion* r) { return r != nullptr ? dynamic_cast<ISearchClient*>(r) : nullptr; }

bool admitted(docRegion* r, int in_text, int in_math) {
  const int kind = r->region_type();
  const bool wanted = (in_text != 0 && kind == RK_TEXT) || (in_math != 0 && kind == RK_EQUATION);
  return wanted && searchable(r) != nullptr;
}

bool in_locked_area(docDocument& doc, docRegion* r) {
  return doc.locked_areas().locked_at(r->getBox().alignPt(), 0);
}

docRegion* step(docDocument& doc, docRegion* r, int forward) {
  if (forward != 0) return docDocument::next_region(r);
  return r == doc.first_region() ? nullptr : docDocument::prev_region(r);
}

// A valid worksheet selection, or null.
const docSelection* as_doc(const Selection& s) { return s.as_doc_selection(); }

}  // namespace

int docSelection::get_selected_text(std::string& out) const {
  if (doc_ == nullptr || region_ == nullptr || inner_ == nullptr) return 0;
  return inner_->get_selected_text(out);
}

void docSelection::delete_selected() {
  if (inner_ == nullptr) return;
  if (region_ != nullptr && doc_ != nullptr && region_->region_type() == RK_EQUATION &&
      inner_->covers_whole_region()) {
    region_->invalidate_window_rect(1);
    if (doc_->current_region() == region_) doc_->set_current_region(nullptr);
    doc_->remove_region(region_);
    region_ = nullptr;
  } else {
    inner_->delete_selected();
  }
  inner_.reset();
}

std::unique_ptr<Selection> docSelection::clone() const {
  return std::make_unique<docSelection>(doc_, kind_, region_, inner_ != nullptr ? inner_->clone() : nullptr,
                                        position_);
}

std::unique_ptr<Selection> DocumentSearch::GetCurrentSelection() {
  docRegion* r = doc_.current_region();
  if (r == nullptr) return std::make_unique<docSelection>(&doc_, docSelection::AT, nullptr, nullptr, doc_.cursor_delta());
  ISearchClient* client = searchable(r);
  return std::make_unique<docSelection>(&doc_, docSelection::AT, r,
                                        client != nullptr ? client->GetCurrentSelection() : nullptr,
                                        r->getBox().alignPt());
}

void DocumentSearch::SetCurrentSelection(const Selection& selection) {
  const docSelection* s = as_doc(selection);
  if (s == nullptr || s->region() == nullptr) return;
  if (s->region() != doc_.current_region()) {
    doc_.go_into_limbo();
    doc_.enter_region(s->region());
  }
  if (ISearchClient* client = searchable(s->region()); client != nullptr && s->inner() != nullptr)
    client->SetCurrentSelection(*s->inner());
}

std::unique_ptr<Selection> DocumentSearch::start_search(int mode) {
  if (mode == docSelection::START)
    return std::make_unique<docSelection>(&doc_, docSelection::START, nullptr, nullptr, shpPoint{0, 0});
  if (mode == docSelection::END) {
    shpPoint corner{0, 0};
    if (docRegion* last = doc_.last_region()) corner = last->getBox().LR();
    return std::make_unique<docSelection>(&doc_, docSelection::END, nullptr, nullptr, corner);
  }
  return GetCurrentSelection();
}

std::unique_ptr<Selection> DocumentSearch::search(const Selection& from, const char* text, int forward,
                                                  int match_case, int whole_word, int in_text, int in_math) {
  const docSelection* s = as_doc(from);
  if (s == nullptr || text == nullptr) return nullptr;
  const auto found_in = [&](docRegion* r, std::unique_ptr<Selection> match) -> std::unique_ptr<Selection> {
    return std::make_unique<docSelection>(&doc_, docSelection::AT, r, std::move(match), shpPoint{0, 0});
  };

  if (s->region() == nullptr) {
    // A free position: the first admitted region below it (forward) or the last one above it.
    docRegion* below = nullptr;
    docRegion* above = nullptr;
    for (docRegion* r = doc_.first_region(); r != nullptr; r = docDocument::next_region(r)) {
      if (!admitted(r, in_text, in_math)) continue;
      if (r->getBox().top() > s->position().y) {
        below = r;
        break;
      }
      above = r;
    }
    docRegion* start = forward != 0 ? below : above;
    if (start == nullptr) return nullptr;
    const docSelection inside(&doc_, docSelection::AT, start,
                              searchable(start)->start_search(forward != 0 ? 0 : 2), shpPoint{0, 0});
    std::unique_ptr<Selection> match = search(inside, text, forward, match_case, whole_word, in_text, in_math);
    if (match != nullptr) static_cast<docSelection*>(match.get())->set_position(s->position());
    return match;
  }

  docRegion* region = s->region();
  ISearchClient* client = searchable(region);
  if (client != nullptr && s->inner() != nullptr && !in_locked_area(doc_, region)) {
    if (std::unique_ptr<Selection> m = client->search(*s->inner(), text, forward, match_case, whole_word, in_text, in_math))
      return found_in(region, std::move(m));
  }
  if (client != nullptr) client->end_search();
  for (docRegion* r = step(doc_, region, forward); r != nullptr; r = step(doc_, r, forward)) {
    if (!admitted(r, in_text, in_math) || in_locked_area(doc_, r)) continue;
    ISearchClient* other = searchable(r);
    std::unique_ptr<Selection> begin = other->start_search(forward != 0 ? 0 : 2);
    if (begin == nullptr) continue;
    if (std::unique_ptr<Selection> m = other->search(*begin, text, forward, match_case, whole_word, in_text, in_math))
      return found_in(r, std::move(m));
    other->end_search();
  }
  return nullptr;
}

std::unique_ptr<Selection> DocumentSearch::replace(const Selection& at, const char* text, int flag) {
  const docSelection* s = as_doc(at);
  if (s == nullptr || s->region() == nullptr || s->inner() == nullptr) return nullptr;
  ISearchClient* client = searchable(s->region());
  if (client == nullptr) return nullptr;
  std::unique_ptr<Selection> done = client->replace(*s->inner(), text, flag);
  return std::make_unique<docSelection>(&doc_, docSelection::AT, s->region(), std::move(done), shpPoint{0, 0});
}

int DocumentSearch::can_replace(const Selection& at, const char* text, int a, int b) {
  const docSelection* s = as_doc(at);
  if (s == nullptr || s->region() == nullptr || s->inner() == nullptr) return 0;
  ISearchClient* client = searchable(s->region());
  return client != nullptr ? client->can_replace(*s->inner(), text, a, b) : 0;
}

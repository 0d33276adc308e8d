// The calculation page: whether math regions are disabled from evaluation and whether their
// definitions are optimised. Optimisation is offered only when every target is a definition in
// a worksheet whose engine is loaded.
#pragma once

#include <vector>

class docDocument;
class docRegion;

namespace propsheet {

class CalculationPage {
 public:
  CalculationPage(docDocument& doc, std::vector<docRegion*> targets);
  // False when a target is not a math region: the page then shows its defaults.
  bool init();
  void apply();

  int disabled = 0;
  int optimise = 0;
  bool optimisation_available = true;

 private:
  docDocument& doc_;
  std::vector<docRegion*> targets_;
};

}  // namespace propsheet

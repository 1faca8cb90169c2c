#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cenzurka {

class Rozmowa;

// What the statistics need of one ready certificate.
struct ReadyDocument {
  std::string nazwa;  // file name without ".xml"
  double srednia = 0.0;
  bool promowany = false;
  bool zWyroznieniem = false;  // promoted on a template whose name contains "-w"
};

// The ready documents (`czyGotowe` "True") of a class in sorted file-name order; a file that
// does not load is replaced by the listing and then is not ready.
std::vector<ReadyDocument> gotoweSwiadectwa(std::string_view jednostka, std::string_view klasa,
                                            Rozmowa& rozmowa);

}  // namespace cenzurka

// A SOU file: imported into an empty data root; no crash, and every student written loads.
#include <cstdint>
#include <string_view>

#include "exchange/sou_import.h"
#include "fuzz_import.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace cenzurka;
  const auto file =
      fuzz::prepareImport("dane.sou", std::string_view(reinterpret_cast<const char*>(data), size));
  fuzz::DefaultAnswers pytania;
  fuzz::QuietRozmowa rozmowa(false);
  importujSou(file, pytania, rozmowa);
  fuzz::requireReadableStudents();
  return 0;
}

// Hermes files: any file is checked whole and either refused with nothing written or read up to
// the first student.
#include <cstdint>
#include <string_view>

#include "exchange/hermes_import.h"
#include "fuzz_import.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace cenzurka;
  const auto file = fuzz::prepareImport(
      "hermes.xml", std::string_view(reinterpret_cast<const char*>(data), size));
  fuzz::QuietRozmowa rozmowa(true);
  fuzz::DefaultAnswers pytania;
  if (importujHermes(file, pytania, rozmowa) == ImportOutcome::Failed) {
    fuzz::requireNothingWritten();
  }
  return 0;
}

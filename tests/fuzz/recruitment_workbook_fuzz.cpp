// Recruitment workbooks: any file is read by both layouts into classes or an error text; every
// student read has a name and a date of birth that is empty or starts with YYYY-MM-DD.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "exchange/import_run.h"
#include "exchange/recruitment_import.h"
#include "fuzz_import.h"

namespace {

void check(cenzurka::TImportNabor& workbook) {
  if (!workbook.WczytajArkusz().empty()) {
    return;
  }
  for (const cenzurka::TKlasa& klasa : workbook.klasy()) {
    for (const cenzurka::TUczen& uczen : klasa.uczniowie) {
      if (uczen.nazwisko.empty() && uczen.imiona.empty()) {
        std::abort();
      }
      if (!uczen.dataUrodzenia.empty() &&
          !cenzurka::czyDataIso(std::string_view(uczen.dataUrodzenia).substr(0, 10))) {
        std::abort();
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace cenzurka;
  const auto file =
      fuzz::prepareImport("nabor.xls", std::string_view(reinterpret_cast<const char*>(data), size));
  TImportNaborSred sred(file);
  check(sred);
  TImportNaborGimn gimn(file);
  check(gimn);
  return 0;
}

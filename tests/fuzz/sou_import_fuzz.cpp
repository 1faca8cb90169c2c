// A SOU file: imported into an empty data root; no crash, and every student written loads.
#include <cstdint>
#include <string>

#include "exchange/import_run.h"
#include "exchange/sou_import.h"
#include "fuzz_rozmowa.h"
#include "import_scratch.h"

namespace {

class AnyKind : public cenzurka::WyborJednostki {
 public:
  std::string rodzajJednostki(const std::string&) override { return "Inna"; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto file = cenzurka::fuzz::prepareImport(
      "dane.sou", std::string(reinterpret_cast<const char*>(data), size));
  AnyKind wybor;
  cenzurka::fuzz::SilentRozmowa rozmowa;
  cenzurka::importujSou(file, wybor, rozmowa);
  cenzurka::fuzz::requireReadableStudents();
  return 0;
}

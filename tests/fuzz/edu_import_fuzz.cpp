// An EDU file: listed and imported into the first unit; no crash, and every student written loads.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "exchange/edu_import.h"
#include "fuzz_rozmowa.h"
#include "import_scratch.h"

namespace {

// Assigns a unit once and then declines, so an import that keeps asking comes to an end.
class FirstSchool : public cenzurka::EduPytania {
 public:
  std::optional<cenzurka::EduPrzypisanie> przypisz(const std::vector<std::string>& szkoly,
                                                   const std::vector<std::string>&) override {
    // The counter rises even when the list is empty, so such a call uses up the one assignment.
    if (asked_++ > 0 || szkoly.empty()) {
      return std::nullopt;
    }
    return cenzurka::EduPrzypisanie{0, "Szkoła"};
  }

 private:
  int asked_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Empties the data root for each input, so students left by an earlier one cannot affect the
  // result.
  const auto file = cenzurka::fuzz::prepareImport(
      "dane.EDU", std::string(reinterpret_cast<const char*>(data), size));
  std::vector<std::string> szkoly;
  // A file whose schools cannot be listed is a normal outcome and ends the run before the import.
  if (!cenzurka::szkolyEdu(file, szkoly)) {
    return 0;
  }
  FirstSchool pytania;
  cenzurka::fuzz::SilentRozmowa rozmowa;
  cenzurka::importujEdu(file, pytania, rozmowa);
  cenzurka::fuzz::requireReadableStudents();
  return 0;
}

// An EDU file: its first school imported into a unit; no crash, and every student written loads.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/edu_import.h"
#include "fuzz_import.h"

namespace {

class FirstSchool : public cenzurka::EduPytania {
 public:
  std::optional<cenzurka::EduPrzypisanie> przypisz(const std::vector<std::string>& szkoly,
                                                   const std::vector<std::string>&) override {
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
  using namespace cenzurka;
  const auto file =
      fuzz::prepareImport("dane.EDU", std::string_view(reinterpret_cast<const char*>(data), size));
  std::filesystem::create_directories(underDataRoot(kSwiadectwa) / fsPath("Szkoła"));
  FirstSchool przypisanie;
  fuzz::DefaultAnswers pytania;
  fuzz::QuietRozmowa rozmowa(false);
  importujEdu(file, przypisanie, pytania, rozmowa);
  fuzz::requireReadableStudents();
  return 0;
}

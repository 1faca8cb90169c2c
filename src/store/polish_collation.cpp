#include "store/polish_collation.h"

#include <unicode/ucol.h>
#include <unicode/unistr.h>
#include <unicode/uvernum.h>

#include <algorithm>
#include <numeric>
#include <string>

#include "store/shared_library.h"

namespace cenzurka {

namespace {

// ICU names its C functions after its version (ucol_open_72); the headers' macros give the name.
#define CENZURKA_ICU_SYMBOL(name) CENZURKA_ICU_TEXT(name)
#define CENZURKA_ICU_TEXT(name) #name

// The collator of ICU's i18n library, opened when a listing is first sorted: most commands sort
// nothing, and loading the library would slow every start of the program.
struct Collation {
  decltype(&::ucol_strcollUTF8) strcollUTF8 = nullptr;
  decltype(&::ucol_getSortKey) getSortKey = nullptr;
  const UCollator* collator = nullptr;
};

// Listings sort thousands of names: the collator is built once. Comparing through a const
// collator is safe from several threads. Without ICU's i18n library names keep the order of
// their bytes.
const Collation& polishCollation() {
  static const Collation collation = [] {
    Collation c;
    SharedLibrary library("libicui18n.so." U_ICU_VERSION_SHORT);
    decltype(&::ucol_open) open = nullptr;
    decltype(&::ucol_setStrength) setStrength = nullptr;
    library.resolve(open, CENZURKA_ICU_SYMBOL(ucol_open));
    library.resolve(setStrength, CENZURKA_ICU_SYMBOL(ucol_setStrength));
    library.resolve(c.strcollUTF8, CENZURKA_ICU_SYMBOL(ucol_strcollUTF8));
    library.resolve(c.getSortKey, CENZURKA_ICU_SYMBOL(ucol_getSortKey));
    if (!library.error().empty()) {
      return Collation{};
    }
    UErrorCode status = U_ZERO_ERROR;
    UCollator* collator = open("pl", &status);
    if (U_FAILURE(status)) {
      return Collation{};
    }
    // Case does not count, accents do: "adam" = "Adam", "ćma" != "cma".
    setStrength(collator, UCOL_SECONDARY);
    c.collator = collator;
    return c;
  }();
  return collation;
}

icu::StringPiece piece(std::string_view text) {
  return icu::StringPiece(text.data(), static_cast<int32_t>(text.size()));
}

// Names equal to the collator still need a fixed order, or a listing would shuffle them
// between runs: the bytes decide.
bool lessWithTie(int collated, std::string_view a, std::string_view b) {
  return collated != 0 ? collated < 0 : a < b;
}

}  // namespace

bool lessPolish(std::string_view a, std::string_view b) {
  const Collation& collation = polishCollation();
  if (collation.collator == nullptr) {
    return a < b;
  }
  UErrorCode status = U_ZERO_ERROR;
  const UCollationResult result =
      collation.strcollUTF8(collation.collator, a.data(), static_cast<int32_t>(a.size()), b.data(),
                            static_cast<int32_t>(b.size()), &status);
  return lessWithTie(U_SUCCESS(status) ? result : 0, a, b);
}

void sortPolish(std::vector<std::string>& names) {
  const Collation& collation = polishCollation();
  if (collation.collator == nullptr) {
    std::sort(names.begin(), names.end());
    return;
  }
  // One sort key per name instead of a full collation on every comparison.
  std::vector<std::string> keys(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(piece(names[i]));
    const int32_t length =
        collation.getSortKey(collation.collator, text.getBuffer(), text.length(), nullptr, 0);
    keys[i].resize(static_cast<std::size_t>(length));
    collation.getSortKey(collation.collator, text.getBuffer(), text.length(),
                         reinterpret_cast<uint8_t*>(keys[i].data()), length);
  }
  std::vector<std::size_t> order(names.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
    const int collated = keys[x].compare(keys[y]);
    return lessWithTie(collated, names[x], names[y]);
  });
  std::vector<std::string> sorted;
  sorted.reserve(names.size());
  for (const std::size_t i : order) {
    sorted.push_back(std::move(names[i]));
  }
  names = std::move(sorted);
}

}  // namespace cenzurka

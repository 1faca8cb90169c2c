#include "store/polish_collation.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>
#include <numeric>

namespace cenzurka {

namespace {

// Listings sort thousands of names: the collator is built once. Comparing through a const
// collator is safe from several threads.
const icu::Collator* polishCollator() {
  static const std::unique_ptr<icu::Collator> collator = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> created(
        icu::Collator::createInstance(icu::Locale("pl"), status));
    if (U_FAILURE(status)) {
      created.reset();
    } else {
      // Case does not count, accents do: "adam" = "Adam", "ćma" != "cma".
      created->setStrength(icu::Collator::SECONDARY);
    }
    return created;
  }();
  return collator.get();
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
  const icu::Collator* collator = polishCollator();
  if (collator == nullptr) {
    return a < b;
  }
  UErrorCode status = U_ZERO_ERROR;
  const UCollationResult result = collator->compareUTF8(piece(a), piece(b), status);
  return lessWithTie(U_SUCCESS(status) ? result : 0, a, b);
}

void sortPolish(std::vector<std::string>& names) {
  const icu::Collator* collator = polishCollator();
  if (collator == nullptr) {
    std::sort(names.begin(), names.end());
    return;
  }
  // One sort key per name instead of a full collation on every comparison.
  std::vector<std::string> keys(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(piece(names[i]));
    const int32_t length = collator->getSortKey(text, nullptr, 0);
    keys[i].resize(static_cast<std::size_t>(length));
    collator->getSortKey(text, reinterpret_cast<uint8_t*>(keys[i].data()), length);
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

#include "store/fault_injection.h"

#include <atomic>
#include <charconv>
#include <cstdlib>
#include <cstring>

namespace cenzurka {

namespace {

// The point to abort at, read once; 0 when the variable is not set or not a number.
long faultTarget() {
  const char* text = std::getenv("CENZURKA_FAULT_AT");
  long value = 0;
  if (text != nullptr) {
    const char* end = text + std::strlen(text);
    if (std::from_chars(text, end, value).ptr != end) {
      value = 0;
    }
  }
  return value;
}

// Points are passed on more than one thread (a restore packs its automatic copy on a second one).
std::atomic<long> reached = 0;

}  // namespace

void faultPoint() {
  static const long target = faultTarget();
  if (++reached == target) {
    std::abort();
  }
}

long faultPointsPassed() {
  return reached;
}

}  // namespace cenzurka

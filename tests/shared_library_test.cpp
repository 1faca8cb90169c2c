/*
 * Checks that a library wrapper fills a function pointer by symbol name, leaves it null when the
 * library or the symbol is absent, and keeps a text of the failure. The C library stands for one
 * that loads.
 */
#include "store/shared_library.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

namespace cenzurka {
namespace {

using ::testing::HasSubstr;

TEST(SharedLibraryTest, ResolvesFunctionsThatCanBeCalled) {
  SharedLibrary library("libc.so.6");
  std::size_t (*length)(const char*) = nullptr;
  library.resolve(length, "strlen");
  ASSERT_NE(length, nullptr);
  EXPECT_EQ(length("świadectwo"), std::strlen("świadectwo"));
  EXPECT_EQ(library.error(), "");
  EXPECT_EQ(library.failure("C"), "");
}

TEST(SharedLibraryTest, AMissingLibraryOrSymbolLeavesNullAndTellsWhy) {
  // A failed load raises nothing here: it shows in resolve, which leaves the pointer null, and in
  // error(), from which failure() builds the message for the user.
  SharedLibrary missing("libnie-ma-takiej.so.1");
  int (*function)() = nullptr;
  missing.resolve(function, "strlen");
  EXPECT_EQ(function, nullptr);
  EXPECT_THAT(missing.error(), HasSubstr("libnie-ma-takiej.so.1"));
  EXPECT_EQ(missing.failure("klienta Firebird"),
            "Nie można wczytać biblioteki klienta Firebird (libnie-ma-takiej.so.1): " +
                missing.error() + ".");

  // The first failure is the one kept; later symbols still resolve.
  SharedLibrary library("libc.so.6");
  library.resolve(function, "nie_ma_takiej_funkcji");
  EXPECT_EQ(function, nullptr);
  std::size_t (*length)(const char*) = nullptr;
  library.resolve(length, "strlen");
  EXPECT_NE(length, nullptr);
  EXPECT_THAT(library.error(), HasSubstr("nie_ma_takiej_funkcji"));
}

}  // namespace
}  // namespace cenzurka

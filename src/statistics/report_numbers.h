#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cenzurka {

// The level of a class: the digits of its name in their order ("2 TI" → "2", "Ia" → "").
std::string poziomKlasy(std::string_view klasa);
// The levels of the classes, in the given order, each once (its first occurrence kept).
std::vector<std::string> poziomyKlas(const std::vector<std::string>& klasy);

// `value` with two decimals, a half rounded away from zero as the decimal text shows it
// (4.125 → 4.13), read back as a number.
double dwaMiejsca(double value);

// count ÷ total × 100 rounded to a whole number, halves to even, followed by "%"; the divisor is
// 1 when the total is 0.
std::string procent(int count, int total);

// Band of a student's average: 2 below 3, 3 below 4, 4 below 5, else 5.
int pasmoSredniej(double average);

}  // namespace cenzurka

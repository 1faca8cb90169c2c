#pragma once

#include <string>
#include <string_view>

namespace cenzurka {

// Dates, grades, behaviour grades and class levels between Polish words and numbers or ISO
// dates. None fails: any other input gives the documented fallback.
struct TConversionFunctions {
  static std::string yearOfIsoDate(std::string_view isoDate);
  static std::string isoDateToDayMonth(std::string_view isoDate);
  static std::string dayMonthYearToIsoDate(std::string_view dayMonth, std::string_view year);
  static std::string typedDayMonthToWords(std::string_view typed);
  static std::string levelWord(int level);
  static int levelNumber(std::string_view word);
  static std::string gradeWord(int grade);
  static int gradeNumber(std::string_view word);
  static std::string behaviourWord(int grade);
  static int behaviourNumber(std::string_view word);
  static std::string monthWord(int month);
  static std::string polishDateToIsoDate(std::string_view date);
};

}  // namespace cenzurka

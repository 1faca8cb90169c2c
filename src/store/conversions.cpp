/*
 * Converts dates, class levels, grades and behaviour marks between numbers or codes and the Polish
 * words printed for them. The functions keep no state and rest on the constant tables below, where
 * the position of a word gives its number. Where dates are cut by position, characters() and
 * join() count characters instead of bytes, so multi-byte letters stay whole. Unrecognised input
 * raises no error: depending on the function it yields 0, empty text, the nearest valid value, a
 * partial result or the input itself.
 */
#include "store/conversions.h"

#include <array>
#include <vector>

#include "store/encoding.h"

namespace cenzurka {

namespace {

// Genitive forms, as they follow a day number ("15 marca"). January is at index 0, so a month
// number is the index plus one.
constexpr std::array<std::string_view, 12> kMonths = {
    "stycznia", "lutego",   "marca",    "kwietnia",     "maja",      "czerwca",
    "lipca",    "sierpnia", "września", "października", "listopada", "grudnia"};

// Here the index is the level itself, starting with "zerowej" at 0.
constexpr std::array<std::string_view, 12> kLevels = {
    "zerowej", "pierwszej", "drugiej", "trzeciej",   "czwartej",   "piątej",
    "szóstej", "siódmej",   "ósmej",   "dziewiątej", "dziesiątej", "jedenastej"};

// Ordered from the lowest grade, 1, at index 0; kBehaviour is laid out the same way.
constexpr std::array<std::string_view, 6> kGrades = {
    "niedostateczny", "dopuszczający", "dostateczny", "dobry", "bardzo dobry", "celujący"};

constexpr std::array<std::string_view, 6> kBehaviour = {"naganne", "nieodpowiednie", "poprawne",
                                                        "dobre",   "bardzo dobre",   "wzorowe"};

// The characters (code points) of UTF-8 text, each as its bytes. A malformed byte counts as a
// character of its own, so nothing is ever split or dropped.
std::vector<std::string_view> characters(std::string_view text) {
  std::vector<std::string_view> result;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 1;
    if (lead >= 0xC0 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
    } else if (lead >= 0xF0 && lead <= 0xF7) {
      length = 4;
    }
    // Takes continuation bytes (10xxxxxx) up to the announced length and stops early where they
    // end. The bytes C5 9B form one character, while C5 followed by "a" gives two. The views point
    // into `text`, which must outlive them.
    std::size_t end = i + 1;
    while (end < text.size() && end < i + length &&
           (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
      ++end;
    }
    result.push_back(text.substr(i, end - i));
    i = end;
  }
  return result;
}

// Characters [first, first + count) of `chars`, clipped to what exists.
std::string join(const std::vector<std::string_view>& chars, std::size_t first, std::size_t count) {
  std::string result;
  for (std::size_t i = first; i < chars.size() && i < first + count; ++i) {
    result += chars[i];
  }
  return result;
}

// Trim as the original's Trim: every control character and space at both ends.
std::string_view trim(std::string_view text) {
  // The cast matters: where char is signed, bytes of Polish letters are negative and would count
  // as blanks.
  const auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!text.empty() && isBlank(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && isBlank(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

// "01" .. "12".
std::string monthCode(std::size_t month) {
  // Builds a string of two characters: 7 gives "07", 12 gives "12".
  return {static_cast<char>('0' + month / 10), static_cast<char>('0' + month % 10)};
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Does no range check, so callers must pass 0 to 11.
std::string_view levelText(int level) {
  return kLevels[static_cast<std::size_t>(level)];
}

}  // namespace

std::string TConversionFunctions::yearOfIsoDate(std::string_view isoDate) {
  return join(characters(isoDate), 0, 4);
}

std::string TConversionFunctions::isoDateToDayMonth(std::string_view isoDate) {
  const std::vector<std::string_view> all = characters(isoDate);
  // Keeps the last five characters, "MM-DD": "2024-03-15" leaves "03-15", which becomes "15
  // marca". Shorter text is used whole. The day keeps its leading zero, and an unknown month
  // leaves the day alone.
  const std::vector<std::string_view> tail(all.size() > 5 ? all.end() - 5 : all.begin(), all.end());
  const std::string month = join(tail, 0, 2);
  const std::string day = join(tail, tail.size() > 2 ? tail.size() - 2 : 0, 2);
  for (std::size_t m = 0; m < kMonths.size(); ++m) {
    if (month == monthCode(m + 1)) {
      return day + " " + std::string(kMonths[m]);
    }
  }
  return day;
}

// "5 marca" with "2024" gives "2024-03-05": a one-character day is padded and the month is looked
// up by its word. Without a space the whole text is taken as the day and the month word is empty.
std::string TConversionFunctions::dayMonthYearToIsoDate(std::string_view dayMonth,
                                                        std::string_view year) {
  const std::size_t space = dayMonth.find(' ');
  const std::string_view dayPart = trim(dayMonth.substr(0, space));
  const std::string_view monthPart =
      space == std::string_view::npos ? std::string_view() : trim(dayMonth.substr(space + 1));
  std::string day(dayPart);
  if (characters(dayPart).size() == 1) {
    day.insert(0, "0");
  }
  std::string result(year);
  result += '-';
  // Both sides of the comparison pass through upperPolish(), so letter case does not matter.
  const std::string upperMonth = upperPolish(monthPart);
  for (std::size_t m = 0; m < kMonths.size(); ++m) {
    if (upperPolish(kMonths[m]) == upperMonth) {
      result += monthCode(m + 1) + "-";
      break;
    }
  }
  return result + day;
}

std::string TConversionFunctions::typedDayMonthToWords(std::string_view typed) {
  // The accepted forms are ASCII only, so bytes and characters coincide here.
  const bool longForm = typed.size() == 5 && isDigit(typed[0]) && isDigit(typed[1]) &&
                        typed[2] == ' ' && isDigit(typed[3]) && isDigit(typed[4]);
  const bool shortForm = typed.size() == 4 && isDigit(typed[0]) && typed[1] == ' ' &&
                         isDigit(typed[2]) && isDigit(typed[3]);
  if (!longForm && !shortForm) {
    return std::string(typed);
  }
  const std::size_t space = typed.find(' ');
  const std::string_view day = typed.substr(0, space);
  // The two digits after the space form the month: "15 03" gives 0 * 10 + 3 = 3, hence "15 marca".
  // The form checks above guarantee that both digits exist.
  const int month = (typed[space + 1] - '0') * 10 + (typed[space + 2] - '0');
  // A month such as 13 passes the form check but has no word, so just the day is returned.
  if (month < 1 || month > 12) {
    return std::string(day);
  }
  return std::string(day) + " " + std::string(kMonths[static_cast<std::size_t>(month - 1)]);
}

std::string TConversionFunctions::levelWord(int level) {
  // Clamped to the table: -2 gives "zerowej" and 15 gives "jedenastej".
  if (level < 0) {
    level = 0;
  } else if (level > 11) {
    level = 11;
  }
  return std::string(levelText(level));
}

int TConversionFunctions::levelNumber(std::string_view word) {
  const std::string upper = upperPolish(word);
  // Starts at 1 because 0 is already the answer for an unknown word, so "zerowej" and unknown text
  // both give 0.
  for (int level = 1; level <= 11; ++level) {
    if (upperPolish(levelText(level)) == upper) {
      return level;
    }
  }
  return 0;
}

std::string TConversionFunctions::gradeWord(int grade) {
  if (grade < 1 || grade > 6) {
    return {};
  }
  return std::string(kGrades[static_cast<std::size_t>(grade - 1)]);
}

int TConversionFunctions::gradeNumber(std::string_view word) {
  // Only the part before a "<BR>" counts: "dobry <BR>x" is cut and trimmed to "dobry", grade 4.
  // Without the tag the word is compared as it stands, including case and spaces.
  const std::size_t br = word.find("<BR>");
  if (br != std::string_view::npos) {
    word = trim(word.substr(0, br));
  }
  for (std::size_t g = 0; g < kGrades.size(); ++g) {
    if (kGrades[g] == word) {
      return static_cast<int>(g) + 1;
    }
  }
  return 0;
}

std::string TConversionFunctions::behaviourWord(int grade) {
  if (grade < 1 || grade > 6) {
    return {};
  }
  return std::string(kBehaviour[static_cast<std::size_t>(grade - 1)]);
}

// Needs an exact match, including case: "poprawne" is at index 2 and gives 3.
int TConversionFunctions::behaviourNumber(std::string_view word) {
  for (std::size_t g = 0; g < kBehaviour.size(); ++g) {
    if (kBehaviour[g] == word) {
      return static_cast<int>(g) + 1;
    }
  }
  return 0;
}

std::string TConversionFunctions::monthWord(int month) {
  // Numbers outside 1 to 12 go to the nearer end, so 0 gives "stycznia" and 13 "grudnia".
  if (month < 1) {
    month = 1;
  } else if (month > 12) {
    month = 12;
  }
  return std::string(kMonths[static_cast<std::size_t>(month - 1)]);
}

std::string TConversionFunctions::polishDateToIsoDate(std::string_view date) {
  const std::vector<std::string_view> chars = characters(date);
  // Ten characters are needed for the cuts below; shorter text is returned unchanged.
  if (chars.size() <= 9) {
    return std::string(date);
  }
  // "15.03.2024" is cut into year (characters 6 to 9), month (3 and 4) and day (0 and 1), giving
  // "2024-03-15". The separators are not checked, and whatever follows the tenth character is
  // dropped.
  return join(chars, 6, 4) + "-" + join(chars, 3, 2) + "-" + join(chars, 0, 2);
}

}  // namespace cenzurka

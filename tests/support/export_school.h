#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace cenzurka::test {

class TempDataRoot;

using Fields = std::map<std::string, std::string>;

// A student document as the students view makes it, with `fields` written into it.
std::filesystem::path makeStudentWith(const TempDataRoot& root, std::string_view unit,
                                      std::string_view klasa, std::string_view displayName,
                                      const Fields& fields);

// Every field the exports read, with Polish letters in every text: a boy born in Łódź (whose
// locative "Łodzi" odmiana.ini must know), three bound certificate rows of which the second has
// no grade.
Fields exportedFields();

// The field values of a student document; empty text for a missing field.
Fields readFields(const std::filesystem::path& file, const Fields& which);

}  // namespace cenzurka::test

#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace cenzurka {

// Where the filling view stands: the student shown, the mode and the lock. The frame keeps one
// and hands it to every operation of the view.
struct FillingContext {
  std::string unit;
  std::string klasa;
  std::filesystem::path studentFile;  // empty: no student selected
  bool sheetMode = false;             // false: the certificate template is shown
  bool locked = false;                // the certificate is finished (`czyGotowe`)

  bool hasStudent() const { return !studentFile.empty(); }
  // The student file's name less ".xml".
  std::string displayName() const;
  // Unless the certificate is locked and the certificate is shown.
  bool editable() const { return !(locked && !sheetMode); }
  // The template of the current mode (`wzor` or `wzorArkusza`), read from the file's text.
  std::string currentTemplate() const;
};

// The record sheet stays editable on a finished certificate: fields below this path.
inline constexpr std::string_view kSheetFieldsPrefix = "./uczen/arkusz_ocen/";

// A fixed field ("xsl") is always read-only; on a locked certificate every field is, except the
// record sheet's own fields while the sheet is shown.
bool isReadOnlyField(const FillingContext& context, std::string_view source,
                     std::string_view wartosc);

}  // namespace cenzurka

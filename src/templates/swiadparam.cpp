/*
 * Looks up template parameters in one ini file, using the template's name as the section, and
 * turns them into text, whole numbers, grade positions or sheet lists. The ini reads go through a
 * cache rather than loading the file here. The number readers return a Status and leave their
 * output cleared on failure; the text and sheet readers have no way to report one, so a missing
 * key just looks empty.
 */
#include "templates/swiadparam.h"

#include <charconv>
#include <memory>
#include <system_error>

#include "store/file_functions.h"
#include "store/ini_cache.h"
#include "store/ini_file.h"
#include "store/paths.h"
#include "store/rozmowa.h"
#include "templates/wzory_functions.h"

namespace cenzurka {

namespace {

std::string_view trimmedSpaces(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
    text.remove_prefix(1);
  }
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
    text.remove_suffix(1);
  }
  return text;
}

// std::from_chars accepts neither leading blanks nor "+", so both are removed first, and the
// number must then reach the end of the text: " +12 " gives 12, "12a" fails. A failed call can
// still have changed `value` ("12a" leaves 12), so callers must not use it.
bool parseWholeNumber(std::string_view text, int& value) {
  text = trimmedSpaces(text);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
  }
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::filesystem::path swiadparamIniPath() {
  return underDataRoot(kSzablony) / fsPath("swiadparam.ini");
}

void showSwiadparamError(const Status& failed, Rozmowa& rozmowa) {
  rozmowa.message(failed.error(), std::string(kSwiadparamErrorCaption), Icon::Error);
}

std::vector<std::string> sheetsFittingCertificate(std::string_view certificateTemplate) {
  // The local shared pointer keeps the ini object alive for as long as the reference below is
  // used.
  const std::shared_ptr<const IniFile> cached = cachedIniFile(swiadparamIniPath());
  const IniFile& ini = *cached;
  std::vector<std::string> sheets;
  for (const std::string_view key : {"arkusz", "arkusz_dod", "arkusz_dod2"}) {
    std::string sheet = ini.read(certificateTemplate, key);
    if (!sheet.empty()) {
      sheets.push_back(std::move(sheet));
    }
  }
  return sheets;
}

std::vector<std::string> sheetsOfferedForCertificate(std::string_view certificateTemplate,
                                                     std::string_view unit) {
  std::vector<std::string> sheets;
  if (!certificateTemplate.empty()) {
    sheets = sheetsFittingCertificate(certificateTemplate);
  }
  // Reached both for an empty certificate name and for a template that lists no sheets.
  if (sheets.empty()) {
    TWzoryFunctions::ListujWzory(TFileFunctions::RodzajSzkolyJednostki(unit),
                                 TFileFunctions::TylkoNoweWzoryJednostki(unit), TemplateKind::Sheet,
                                 sheets);
  }
  return sheets;
}

std::string readSwiadparamText(std::string_view templateName, std::string_view key) {
  return cachedIniFile(swiadparamIniPath())->read(templateName, key);
}

Status readSwiadparamInt(std::string_view templateName, std::string_view key, int& value,
                         bool required) {
  value = 0;
  const std::shared_ptr<const IniFile> cached = cachedIniFile(swiadparamIniPath());
  const IniFile& ini = *cached;
  // Only an absent key may count as 0; a key that is there with blank text goes on to the parser
  // and fails, even when not required.
  if (!ini.hasKey(templateName, key)) {
    return required ? Status::failure(std::string(kSwiadparamError)) : Status::ok();
  }
  if (!parseWholeNumber(ini.read(templateName, key), value)) {
    value = 0;
    return Status::failure(std::string(kSwiadparamError));
  }
  return Status::ok();
}

Status readSkippedGradePositions(std::string_view certificateTemplate,
                                 std::vector<int>& positions) {
  positions.clear();
  const std::string text = readSwiadparamText(certificateTemplate, kPozycjeOcenaPomin);
  std::size_t start = 0;
  // "3|5|" gives the pieces "3", "5" and an empty one at start 4, which equals the size; start
  // then becomes 5 and the loop ends.
  while (start <= text.size()) {
    std::size_t end = text.find('|', start);
    if (end == std::string::npos) {
      end = text.size();
    }
    const std::string_view piece = std::string_view(text).substr(start, end - start);
    if (!trimmedSpaces(piece).empty()) {
      int position = 0;
      if (!parseWholeNumber(piece, position)) {
        // All or nothing: positions read before the bad piece are dropped too.
        positions.clear();
        return Status::failure(std::string(kSwiadparamError));
      }
      positions.push_back(position);
    }
    start = end + 1;
  }
  return Status::ok();
}

}  // namespace cenzurka

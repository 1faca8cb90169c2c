/*
 * Points fontconfig at the program's own fonts.conf and reports which family a request resolves
 * to. The settings travel through the process environment, so they must be in place before the
 * first font lookup. The lookup then loads a fresh configuration instead of fontconfig's current
 * one.
 */
#include "platform/form_fonts.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <string>
#include <system_error>

#include "store/paths.h"

namespace cenzurka {

std::filesystem::path programFontSettings() {
  const std::filesystem::path built = fsPath(CENZURKA_SOURCE_DATA_DIR) / "fonts.conf";
  // With an error code, a path that cannot be examined counts as absent instead of throwing.
  std::error_code error;
  if (std::filesystem::is_regular_file(built, error))
    return built;
  return executableFolder() / "fonts.conf";
}

void useProgramFontSettings() {
  const std::filesystem::path settings = programFontSettings();
  std::error_code error;
  if (std::filesystem::is_regular_file(settings, error))
    setenv("FONTCONFIG_FILE", settings.c_str(), 0);
}

std::string matchedFontFamily(std::string_view family) {
  // A configuration of its own, read as the engine reads it, from the current settings.
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (config == nullptr)
    return {};
  const std::string wanted(family);
  std::string matched;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(wanted.c_str()));
  // Both substitutions must precede the match: the first applies the configuration's aliases, the
  // second fills in unset properties.
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  if (FcPattern* font = FcFontMatch(config, pattern, &result)) {
    FcChar8* name = nullptr;
    // The name belongs to the font pattern, so it is copied before that pattern is destroyed.
    if (FcPatternGetString(font, FC_FAMILY, 0, &name) == FcResultMatch)
      matched = reinterpret_cast<const char*>(name);
    FcPatternDestroy(font);
  }
  FcPatternDestroy(pattern);
  FcConfigDestroy(config);
  return matched;
}

}  // namespace cenzurka

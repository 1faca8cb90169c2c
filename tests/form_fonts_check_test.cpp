/*
 * Checks the start-up font warning by pointing fontconfig at chosen settings: the program's own,
 * which must give no message, and a set with only DejaVu, which must give exactly one.
 * FontSettings changes an environment variable of the whole process, so it has to be in place
 * before a font is matched.
 */
#include "app/form_fonts_check.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/form_fonts.h"
#include "store/paths.h"
#include "support/scripted_rozmowa.h"
#include "support/temp_data_root.h"

namespace cenzurka {
namespace {

// Font settings for the duration of a test.
class FontSettings {
 public:
  explicit FontSettings(const std::filesystem::path& file) {
    if (const char* before = getenv("FONTCONFIG_FILE"))
      before_ = before;
    setenv("FONTCONFIG_FILE", file.c_str(), 1);
  }
  ~FontSettings() {
    // Empty means there was no earlier value to put back, so the variable is removed.
    if (before_.empty())
      unsetenv("FONTCONFIG_FILE");
    else
      setenv("FONTCONFIG_FILE", before_.c_str(), 1);
  }

 private:
  std::string before_;
};

TEST(FormFontsCheck, TheProgramsSettingsGiveFacesOfTheFormsWidths) {
  const FontSettings settings(programFontSettings());
  // Each form font must resolve to the second entry of its list of equally wide faces.
  for (const FormFont& font : kFormFonts)
    EXPECT_EQ(matchedFontFamily(font.family), font.sameWidths[1]) << font.family;
  test::ScriptedRozmowa rozmowa;
  warnAboutFormFonts(rozmowa);
  // The text is read only if the check fails, when a first message does exist.
  EXPECT_TRUE(rozmowa.messages.empty()) << rozmowa.messages[0].text;
}

TEST(FormFontsCheck, OtherWidthsAreToldAndTheProgramGoesOn) {
  test::TempDataRoot root;
  // A machine with only DejaVu and no aliases.
  const std::filesystem::path file = root.writeFile(
      "fonts.conf",
      "<?xml version=\"1.0\"?><fontconfig><dir>/usr/share/fonts/truetype/dejavu</dir>"
      "<cachedir>" +
          utf8(root.path() / "cache") + "</cachedir></fontconfig>");
  const FontSettings settings(file);
  test::ScriptedRozmowa rozmowa;
  warnAboutFormFonts(rozmowa);
  ASSERT_EQ(rozmowa.messages.size(), 1u);
  const test::RecordedMessage& message = rozmowa.messages[0];
  EXPECT_EQ(message.caption, kFormFontsCaption);
  EXPECT_EQ(message.icon, Icon::Warning);
  // The warning lists pairs of wanted and found font, separated by commas.
  EXPECT_NE(message.text.find("(Times New Roman – DejaVu"), std::string::npos) << message.text;
  EXPECT_NE(message.text.find(", Arial – DejaVu"), std::string::npos) << message.text;
  EXPECT_NE(message.text.find("fonts-liberation2"), std::string::npos) << message.text;
}

}  // namespace
}  // namespace cenzurka

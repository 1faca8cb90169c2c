// The forms are drawn in Times New Roman and Arial: in a PDF those families must come out in
// faces of the same letter widths (Liberation where the originals are not installed), or labels
// overflow their fields and print over the data.
#include "platform/form_fonts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "store/paths.h"
#include "store/student_document.h"
#include "support/run_process.h"
#include "support/temp_data_root.h"

namespace cenzurka::test {
namespace {

namespace fs = std::filesystem;

const Environment kHeadless = {{"QT_QPA_PLATFORM", "offscreen"}};

// Font names a PDF embeds, from pdffonts ("ABCDEF+LiberationSerif" and the like).
std::string embeddedFonts(const fs::path& pdf) {
  const ProcessResult fonts = runProcess("/usr/bin/pdffonts", {utf8(pdf)});
  EXPECT_EQ(fonts.exitCode, 0) << fonts.err;
  return fonts.out;
}

// Whether one of the faces with the widths of `font` is embedded (PDF names drop the spaces).
bool embedsSameWidths(const std::string& fonts, const FormFont& font) {
  for (std::string_view face : font.sameWidths) {
    std::string name(face);
    std::erase(name, ' ');
    if (fonts.find("+" + name) != std::string::npos)
      return true;
  }
  return false;
}

TEST(FormFonts, BothFamiliesComeOutInFacesOfTheirWidths) {
  TempDataRoot root;
  const fs::path page = root.writeFile(
      "strona.html",
      "<html><body>"
      "<p style=\"font-family:Times New Roman;font-size:12pt\">Świadectwo szkolne</p>"
      "<p style=\"font-family:Arial;font-size:10pt\">Średnia ocen klasy</p>"
      "</body></html>");
  const fs::path pdf = root.path() / "strona.pdf";
  const fs::path maker = fs::path(CENZURKA_CLI_PATH).parent_path() / "cenzurka-pdf";
  const ProcessResult made = runProcess(maker, {utf8(page), utf8(pdf)}, {}, kHeadless);
  ASSERT_EQ(made.exitCode, 0) << made.err;
  const std::string fonts = embeddedFonts(pdf);
  for (const FormFont& font : kFormFonts)
    EXPECT_TRUE(embedsSameWidths(fonts, font)) << font.family << " in\n" << fonts;
  EXPECT_EQ(fonts.find("DejaVu"), std::string::npos) << fonts;
}

TEST(FormFonts, APrintedCertificateUsesTheSerifOfItsWidths) {
  TempDataRoot root;
  root.makeUnit("Szkoła nr 1");
  const fs::path student = root.makeStudent("Szkoła nr 1", "4a", "Nowak Anna");
  ASSERT_TRUE(bindCertificateTemplate(student, "SP/1 świadectwo promocyjne"));
  const fs::path pdf = root.path() / "świadectwo.pdf";
  const ProcessResult printed = runCli({"--data-root", utf8(root.path()), "print", "Szkoła nr 1",
                                        "--from", "1", "--to", "1", "--pdf", utf8(pdf)},
                                       {}, kHeadless);
  ASSERT_EQ(printed.exitCode, 0) << printed.err;
  EXPECT_TRUE(embedsSameWidths(embeddedFonts(pdf), kFormFonts[0])) << embeddedFonts(pdf);
}

}  // namespace
}  // namespace cenzurka::test

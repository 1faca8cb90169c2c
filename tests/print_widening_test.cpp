/*
 * Checks how the text fields of a shown page are widened for a test print and how they are put
 * back afterwards. Fields are built as plain values and passed to widenForTestPrint, which returns
 * two lists of boxes: the widened ones and the originals to restore. One test follows the
 * arithmetic and the restored values, the other which fields are picked.
 */
#include "templates/print_widening.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cenzurka {
namespace {

ShownField textField(std::string id, std::string align, std::string left, std::string width) {
  ShownField field;
  field.source = "xsl";
  field.wartosc = "text";
  field.id = std::move(id);
  field.style.textAlign = std::move(align);
  field.style.left = std::move(left);
  field.style.width = std::move(width);
  field.style.height = "8mm";
  // Reads the stored width, as the parameter has been moved from. The commas differ from the
  // space-separated clip of a widened box, so a restored clip that was rebuilt instead of kept
  // would show.
  field.style.clip = "rect(0mm, " + field.style.width + ", 8mm, 0mm)";
  return field;
}

TEST(PrintWidening, TextFieldsGrowByATenthAndKeepTheirTextInPlace) {
  const struct {
    std::string align;
    std::string left;
    std::string width;
    FieldBox widened;
  } cases[] = {
      {"left", "20mm", "40mm", {"f", "20mm", "44mm", "rect(0mm 44mm 8mm 0mm)"}},
      {"", "20mm", "40mm", {"f", "20mm", "44mm", "rect(0mm 44mm 8mm 0mm)"}},
      {"center", "100mm", "40mm", {"f", "98mm", "44mm", "rect(0mm 44mm 8mm 0mm)"}},
      {"right", "100mm", "40mm", {"f", "96mm", "44mm", "rect(0mm 44mm 8mm 0mm)"}},
      {"center", "12.5mm", "33.3mm", {"f", "10.835mm", "36.63mm", "rect(0mm 36.63mm 8mm 0mm)"}},
      {"left", "", "", {"f", "0mm", "0mm", "rect(0mm 0mm 8mm 0mm)"}},
  };
  // The extra tenth goes left by alignment: centred, 12.5 - 3.33 / 2 = 10.835; right, 100 - 4 =
  // 96. Empty sizes widen to 0mm but are restored as empty.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.align + " " + c.left + " " + c.width);
    const ShownField field = textField("f", c.align, c.left, c.width);
    const PrintWidening widening = widenForTestPrint({field});
    ASSERT_EQ(widening.widened.size(), 1U);
    EXPECT_EQ(widening.widened[0], c.widened);
    // Afterwards the field gets back exactly what the page held.
    ASSERT_EQ(widening.restored.size(), 1U);
    EXPECT_EQ(widening.restored[0], (FieldBox{"f", c.left, c.width, field.style.clip}));
  }
}

TEST(PrintWidening, OnlyUnjustifiedTextFieldsOutsideTheKeptKindsWiden) {
  std::vector<ShownField> page = {
      textField("tekst_1", "left", "10mm", "40mm"),
      textField("kropki_2", "left", "10mm", "40mm"),
      textField("ramka_zdjecia_1", "center", "10mm", "40mm"),
      textField("tabela_arkusz_1", "left", "10mm", "40mm"),
      textField("uwagi_1", "justify", "10mm", "40mm"),
      textField("imienazwisko_1", "left", "10mm", "40mm"),
      textField("orzel_1", "center", "10mm", "40mm"),
      textField("podpis_3", "right", "10mm", "40mm"),
  };
  // The indexes follow the list above: entry 5 becomes student data and entry 6 a picture, so
  // neither widens despite its alignment.
  page[5].source = "xml";
  page[5].wartosc = "./uczen/imie_nazwisko";
  page[6].wartosc = "picture";
  const PrintWidening widening = widenForTestPrint(page);
  std::vector<std::string> ids;
  for (const FieldBox& box : widening.widened) {
    ids.push_back(box.id);
  }
  EXPECT_EQ(ids, (std::vector<std::string>{"tekst_1", "podpis_3"}));
  EXPECT_EQ(widening.restored.size(), widening.widened.size());
}

}  // namespace
}  // namespace cenzurka

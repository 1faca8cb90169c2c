// Every page of the templates delivered in data/szablony keeps its text through the page format
// and renders a filled student document into its fields.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "store/atomic_file.h"
#include "store/file_functions.h"
#include "store/paths.h"
#include "store/xml_parser.h"
#include "support/temp_data_root.h"
#include "templates/page_format.h"
#include "templates/page_renderer.h"
#include "templates/wzory_functions.h"

namespace cenzurka {
namespace {

namespace fs = std::filesystem;

// Gathers certificates and sheets in one list, so the tests below cover both kinds. It takes no
// data folder, which is why each test creates its TempDataRoot before calling it.
std::vector<std::string> deliveredTemplates() {
  std::vector<std::string> names;
  TWzoryFunctions::ListujWzory(kWszystkie, false, TemplateKind::Certificate, names);
  TWzoryFunctions::ListujWzory(kWszystkie, false, TemplateKind::Sheet, names);
  return names;
}

// Uses EXPECT because ASSERT macros need a function that returns void. After a failed read the
// test therefore goes on with whatever the reader left in the page, and the checks in the caller
// fail as well.
TemplatePage readPage(const fs::path& file) {
  TemplatePage page;
  const Status status = readTemplatePage(file, page);
  EXPECT_TRUE(status) << status.error();
  return page;
}

// A value distinct per field path, with a Polish letter and the characters HTML escapes.
std::string sampleValue(int number) {
  return "Wartość " + std::to_string(number) + " & <x>";
}
// The same value as innerHtml should return it: the ampersand and both angle brackets become
// entities, while the Polish letters stay as they are. Change it together with sampleValue, or
// each data field comparison fails.
std::string sampleHtml(int number) {
  return "Wartość " + std::to_string(number) + " &amp; &lt;x&gt;";
}

TEST(DeliveredTemplates, EveryPageKeepsItsTextThroughReaderAndWriter) {
  test::TempDataRoot root;
  const std::vector<std::string> names = deliveredTemplates();
  // With an empty list the loop below would pass without having read a single page.
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    const int pages = TWzoryFunctions::LiczbaStronWzoru(name);
    ASSERT_GT(pages, 0) << name;
    // Pages are numbered from 1, so the count itself is the last valid number.
    for (int number = 1; number <= pages; ++number) {
      const fs::path file = TWzoryFunctions::SciezkaStrony(name, number);
      SCOPED_TRACE(utf8(file));
      std::string bytes;
      ASSERT_TRUE(readWholeFile(file, bytes));
      const TemplatePage page = readPage(file);
      EXPECT_FALSE(page.fields.empty());
      // The comparison is byte for byte with the file on disk, so a change in spacing, line ends
      // or attribute order fails just as lost text does.
      EXPECT_EQ(writeTemplatePage(page), bytes);
    }
  }
}

// One student document serves all the pages: each pass fills it, binds it to the next page and
// renders it again. Values written for earlier pages may still be there, so only the fields of the
// current page are checked.
TEST(DeliveredTemplates, EveryPageShowsTheFieldsOfAFilledStudent) {
  test::TempDataRoot root;
  const fs::path student = root.makeStudent("Szkoła Podstawowa nr 1", "4a", "Nowak Anna");
  PageRenderer renderer;
  int shownValues = 0;
  for (const std::string& name : deliveredTemplates()) {
    const int pages = TWzoryFunctions::LiczbaStronWzoru(name);
    for (int number = 1; number <= pages; ++number) {
      const fs::path file = TWzoryFunctions::SciezkaStrony(name, number);
      SCOPED_TRACE(utf8(file));
      const TemplatePage template_ = readPage(file);

      // Fill every data field of the page, one value per path.
      std::map<std::string, int> values;
      // Loaded anew in each pass, because the page is bound by file path after the save; a
      // document kept in memory would not know of that step.
      TXMLParser document;
      ASSERT_TRUE(document.load(student));
      for (const PageField& field : template_.fields) {
        // Fields that share a path share one value: for paths A, B, A the map holds A=1 and B=2,
        // and the second A is skipped. Writing it again with a new number would make the first
        // field's expectation wrong.
        if (field.isData() && !values.contains(field.wartosc)) {
          const int value = static_cast<int>(values.size()) + 1;
          values[field.wartosc] = value;
          document.writeField(field.wartosc, sampleValue(value));
        }
      }
      // The two calls that follow take the path and not the document, so the values must be on
      // disk first.
      ASSERT_TRUE(document.save(student));
      ASSERT_TRUE(TFileFunctions::PodepnijStrone(student, name, number));

      RenderedPage page;
      const Status status = renderer.render(student, page);
      ASSERT_TRUE(status) << status.error();
      // Shows that the renderer used the page bound in this pass and not the one from the pass
      // before.
      EXPECT_EQ(page.stylesheet, file);
      // Together with the lookup by id below, this catches both a lost field and an extra one.
      EXPECT_EQ(page.dom.divs().size(), template_.fields.size());
      for (const PageField& field : template_.fields) {
        SCOPED_TRACE(field.id);
        xmlNode* div = page.dom.elementById(field.id);
        ASSERT_NE(div, nullptr);
        if (field.isData()) {
          EXPECT_EQ(HtmlDocument::innerHtml(div), sampleHtml(values[field.wartosc]));
          ++shownValues;
        }
        for (const char* property : {"left", "top", "width", "height"}) {
          const std::string value = HtmlDocument::styleProperty(div, property);
          // A bare unit has length 2 and is refused; "5mm" has length 3 and passes.
          EXPECT_TRUE(value.ends_with("mm") && value.size() > 2) << property << ": " << value;
        }
      }
    }
  }
  // Guards against a pass in which hardly any field counted as a data field.
  EXPECT_GT(shownValues, 100);
}

// The help pages name template families as „SP/…”: each family named is one that is delivered.
TEST(DeliveredTemplates, HelpPagesNameTheDeliveredFamilies) {
  test::TempDataRoot root;
  const std::vector<std::string> delivered = deliveredTemplates();
  ASSERT_FALSE(delivered.empty());
  // Matches bytes, since the page is a plain std::string: the three escaped bytes are the UTF-8
  // form of the low opening quote. The group takes ASCII letters and hyphens up to the slash, so
  // „SP/ gives SP.
  const std::regex family("\xE2\x80\x9E([A-Za-z][A-Za-z-]*)/");
  int named = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(root.path() / "pomoc")) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string page = text.str();
    // The iterators point into the page string, which must stay alive and unchanged during the
    // loop. A default-constructed iterator marks the end.
    for (auto match = std::sregex_iterator(page.begin(), page.end(), family);
         match != std::sregex_iterator(); ++match) {
      // The slash is put back so that SP does not match a longer family name that merely begins
      // with the same letters.
      const std::string prefix = (*match)[1].str() + "/";
      ++named;
      EXPECT_TRUE(std::any_of(delivered.begin(), delivered.end(),
                              [&](const std::string& name) { return name.starts_with(prefix); }))
          << entry.path().filename() << " names " << prefix;
    }
  }
  EXPECT_GT(named, 0);
}

}  // namespace
}  // namespace cenzurka

// Template pages: a page read and written reads back as the same fields and writes the same
// text again; a well-formed page stays well-formed.
#include <libxml/parser.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "templates/page_format.h"

namespace {

bool wellFormed(const std::string& text) {
  xmlDoc* doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr,
                              XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  xmlFreeDoc(doc);
  return doc != nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace cenzurka;
  const std::string text(reinterpret_cast<const char*>(data), size);
  TemplatePage page;
  if (!parseTemplatePage(text, page)) {
    return 0;
  }
  const std::string written = writeTemplatePage(page);
  TemplatePage again;
  if (!parseTemplatePage(written, again) || again.fields.size() != page.fields.size() ||
      writeTemplatePage(again) != written) {
    std::abort();
  }
  if (wellFormed(text) && !wellFormed(written)) {
    std::abort();
  }
  return 0;
}

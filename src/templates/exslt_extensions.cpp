/*
 * Searches a stylesheet's tree for an EXSLT namespace declaration and loads and registers libexslt
 * only when it finds one. The outcome of that single attempt is shared by all later calls.
 */
#include "templates/exslt_extensions.h"

#include <string>
#include <string_view>

#include "store/shared_library.h"

namespace cenzurka {

namespace {

bool declaresExslt(const xmlNode* node) {
  for (; node != nullptr; node = node->next) {
    if (node->type != XML_ELEMENT_NODE) {
      continue;
    }
    // libxml2 keeps namespace declarations in nsDef, apart from ordinary attributes.
    for (const xmlNs* ns = node->nsDef; ns != nullptr; ns = ns->next) {
      if (ns->href != nullptr && std::string_view(reinterpret_cast<const char*>(ns->href))
                                     .starts_with("http://exslt.org/")) {
        return true;
      }
    }
    if (declaresExslt(node->children)) {
      return true;
    }
  }
  return false;
}

}  // namespace

Status enableExsltFor(const xmlDoc* doc) {
  if (doc == nullptr || !declaresExslt(doc->children)) {
    return Status::ok();
  }
  // The initializer runs once even with concurrent callers; a failed load is remembered and not
  // retried, and an empty string means success.
  static const std::string failure = [] {
    SharedLibrary library("libexslt.so.0");
    void (*registerAll)() = nullptr;
    library.resolve(registerAll, "exsltRegisterAll");
    if (!library.error().empty()) {
      return library.failure("rozszerzeń EXSLT");
    }
    registerAll();
    return std::string();
  }();
  return failure.empty() ? Status::ok() : Status::failure(failure);
}

}  // namespace cenzurka

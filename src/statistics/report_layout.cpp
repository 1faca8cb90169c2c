/*
 * Turns a report into HTML by running its XSL layout through libxslt. renderReport reads and
 * parses the layout, enables the extensions, compiles the stylesheet, and applies it to the tree
 * from reportDocument in a context with restricted access. While it works, library messages
 * collect in a per-thread buffer, and the failure helper adds them to the status it returns. A
 * missing layout is a different outcome: the user is told, brakUkladu is set and the status stays
 * ok.
 */
#include "statistics/report_layout.h"

#include <libxml/HTMLtree.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <mutex>

#include "statistics/abs_report.h"
#include "statistics/report_document.h"
#include "store/atomic_file.h"
#include "store/paths.h"
#include "store/rozmowa.h"
#include "templates/exslt_extensions.h"

namespace cenzurka {
namespace {

// Used for the layout and for documents loaded during the transformation: no fetching over the
// network, and CDATA sections are merged into plain text nodes.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOCDATA;
constexpr const char* kEmptyPage =
    "<!DOCTYPE html><html><head><meta charset=\"UTF-8\"></head><body></body></html>";

struct StylesheetFree {
  void operator()(xsltStylesheet* stylesheet) const { xsltFreeStylesheet(stylesheet); }
};
struct SecurityFree {
  void operator()(xsltSecurityPrefs* prefs) const { xsltFreeSecurityPrefs(prefs); }
};
struct ContextFree {
  void operator()(xsltTransformContext* context) const { xsltFreeTransformContext(context); }
};

// What libxml2 and libxslt report while the layout runs, kept for the message.
std::string& capturedErrors() {
  // The buffer outlives a single call, so renderReport has to clear it before each run or old
  // messages would show up in a new failure.
  static thread_local std::string errors;
  return errors;
}

void collect(void*, const char* format, ...) {
  // The libraries may report one message in several calls, so the pieces are joined without a
  // separator. Each piece is cut to 511 characters.
  char buffer[512];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(buffer, sizeof buffer, format, arguments);
  va_end(arguments);
  capturedErrors() += buffer;
}

std::string resultHtml(xmlDoc* result, xsltStylesheet* stylesheet) {
  xmlChar* text = nullptr;
  int size = 0;
  // The stylesheet is passed because its xsl:output settings decide how the tree is written. The
  // text stays null for an empty result, hence the check before a string is built from it.
  xsltSaveResultToString(&text, &size, result, stylesheet);
  std::string html = text == nullptr ? std::string()
                                     : std::string(reinterpret_cast<const char*>(text),
                                                   static_cast<std::size_t>(size));
  xmlFree(text);
  return html;
}

}  // namespace

std::filesystem::path reportLayoutPath(const std::string& layoutFile) {
  return underDataRoot("wydruki/" + layoutFile);
}

ReportPage renderReport(const TAbsReport& report, Rozmowa& rozmowa) {
  static std::once_flag once;
  std::call_once(once, [] { xmlInitParser(); });
  ReportPage page;
  const std::filesystem::path layout = reportLayoutPath(report.layoutFile());
  std::string bytes;
  std::error_code error;
  // The overload with an error code yields false instead of throwing, so a path that cannot be
  // examined counts as a missing layout.
  if (!std::filesystem::is_regular_file(layout, error) || !readWholeFile(layout, bytes)) {
    rozmowa.message("Brak pliku wydruku. Należy ponownie zainstalować program.",
                    "Brak pliku wydruku.", Icon::Warning);
    page.brakUkladu = true;
    page.html = kEmptyPage;
    return page;
  }

  capturedErrors().clear();
  xmlSetGenericErrorFunc(nullptr, &collect);
  xsltSetGenericErrorFunc(nullptr, &collect);
  // Each failure after this point must leave through here, since it puts the default error
  // handlers back. The captured text is read at the time of the call, so it includes everything
  // reported up to then.
  const auto failure = [&](const std::string& what) {
    xmlSetGenericErrorFunc(nullptr, nullptr);
    xsltSetGenericErrorFunc(nullptr, nullptr);
    page.status = Status::failure("Układ wydruku " + utf8(layout) + " " + what +
                                  (capturedErrors().empty() ? "" : ": " + capturedErrors()));
    return page;
  };
  // The layout's path is given as the document's URL so that relative includes resolve beside it.
  xmlDoc* layoutDoc = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()),
                                    utf8(layout).c_str(), nullptr, kParseOptions);
  if (layoutDoc == nullptr) {
    return failure("nie jest poprawnym plikiem XSL");
  }
  if (const Status exslt = enableExsltFor(layoutDoc); !exslt) {
    xmlFreeDoc(layoutDoc);
    return failure("nie może zostać użyty: " + exslt.error());
  }
  // On success the stylesheet takes over layoutDoc and frees it with itself. Until then the
  // document belongs to this function, so the failure branches before and after this call free it
  // by hand.
  std::unique_ptr<xsltStylesheet, StylesheetFree> stylesheet(xsltParseStylesheetDoc(layoutDoc));
  if (!stylesheet) {
    xmlFreeDoc(layoutDoc);
    return failure("zawiera błędy");
  }
  // A layout may read the files beside it (xsl:include); it may not write or reach the network.
  std::unique_ptr<xsltSecurityPrefs, SecurityFree> security(xsltNewSecurityPrefs());
  for (xsltSecurityOption option : {XSLT_SECPREF_WRITE_FILE, XSLT_SECPREF_CREATE_DIRECTORY,
                                    XSLT_SECPREF_WRITE_NETWORK, XSLT_SECPREF_READ_NETWORK}) {
    xsltSetSecurityPrefs(security.get(), option, xsltSecurityForbid);
  }
  ReportDocPtr data = reportDocument(report);
  std::unique_ptr<xsltTransformContext, ContextFree> context(
      xsltNewTransformContext(stylesheet.get(), data.get()));
  if (!context) {
    return failure("nie działa");
  }
  // The context keeps only a pointer to the preferences. They are declared earlier and so
  // destroyed later than the context, as are the data tree and the stylesheet it uses.
  xsltSetCtxtSecurityPrefs(security.get(), context.get());
  xsltSetCtxtParseOptions(context.get(), kParseOptions);
  xmlDoc* result = xsltApplyStylesheetUser(stylesheet.get(), data.get(), nullptr, nullptr, nullptr,
                                           context.get());
  // A result tree may exist even though the transformation stopped or hit an error, so the state
  // is checked as well and a partial tree is freed, not shown.
  if (result == nullptr || context->state != XSLT_STATE_OK) {
    if (result != nullptr) {
      xmlFreeDoc(result);
    }
    return failure("nie działa");
  }
  page.html = resultHtml(result, stylesheet.get());
  xmlFreeDoc(result);
  xmlSetGenericErrorFunc(nullptr, nullptr);
  xsltSetGenericErrorFunc(nullptr, nullptr);
  return page;
}

}  // namespace cenzurka

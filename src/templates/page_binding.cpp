// Binding student documents to template pages and marking a template page as a duplicate: the
// two operations of the file store that work on template pages.

#include <algorithm>
#include <charconv>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "store/atomic_file.h"
#include "store/durable_batch.h"
#include "store/file_functions.h"
#include "store/paths.h"
#include "templates/wzory_functions.h"

namespace cenzurka {

namespace fs = std::filesystem;

namespace {

// One line of a text file as bytes: its text and the line end after it ("\r\n", "\n" or none
// for the last line), so that a rewrite keeps every other byte.
struct Line {
  std::string text;
  std::string end;
};

std::vector<Line> splitLines(std::string_view bytes) {
  std::vector<Line> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t newline = bytes.find('\n', start);
    if (newline == std::string_view::npos) {
      lines.push_back({std::string(bytes.substr(start)), ""});
      break;
    }
    std::size_t textEnd = newline;
    if (textEnd > start && bytes[textEnd - 1] == '\r') {
      --textEnd;
    }
    lines.push_back({std::string(bytes.substr(start, textEnd - start)),
                     std::string(bytes.substr(textEnd, newline + 1 - textEnd))});
    start = newline + 1;
  }
  return lines;
}

std::string joinLines(const std::vector<Line>& lines) {
  std::string bytes;
  for (const Line& line : lines) {
    bytes += line.text;
    bytes += line.end;
  }
  return bytes;
}

std::string upperAscii(std::string_view text) {
  std::string upper(text);
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
  return upper;
}

constexpr std::string_view kFooterLine = "        </BODY>";

// Left edge of the marker: on the right half of an A3 page when the page's first field stands
// there, otherwise on an A4 page (or the left half of A3).
std::string markerLeft(const std::vector<Line>& lines) {
  constexpr std::string_view kLeftA3 = "365.2mm";
  constexpr std::string_view kLeftA4 = "155.2mm";
  const auto field = std::find_if(lines.begin(), lines.end(),
                                  [](const Line& line) { return line.text.starts_with("<DIV "); });
  if (field == lines.end()) {
    return std::string(kLeftA4);
  }
  const std::string_view text = field->text;
  const std::size_t left = text.find("left:");
  if (left == std::string_view::npos) {
    return std::string(kLeftA4);
  }
  const std::size_t start = left + 5;
  const std::size_t end = text.find(';', start);
  if (end == std::string_view::npos || end - start < 2) {
    return std::string(kLeftA4);
  }
  // The value less its unit ("mm").
  const std::string_view number = text.substr(start, end - start - 2);
  double value = 0.0;
  const auto [parsedEnd, error] =
      std::from_chars(number.data(), number.data() + number.size(), value);
  if (number.empty() || error != std::errc() || parsedEnd != number.data() + number.size()) {
    return std::string(kLeftA4);
  }
  return std::string(value > 200.0 ? kLeftA3 : kLeftA4);
}

std::string markerField(std::string_view left) {
  return "<DIV source=\"xsl\" wartosc=\"text\" wspolne=\"nie\" opis=\"pole tekstowe\" "
         "drukTylkoNaGilosz=\"tak\"  contenteditable=\"false\" id=\"tekst_DUP\" class=\"szablon\" "
         "onClick=\"DoClick('tekst_DUP')\" onMouseDown=\"DoMouseDown('tekst_DUP')\" "
         "onDblClick=\"DoDblClick('tekst_DUP')\" style=\"position:absolute;left:" +
         std::string(left) +
         ";top:38.14mm;width:30mm;height:8mm;font-family:Times New Roman;font-size:17pt;"
         "text-align:left;text-indent:0mm;line-height:28pt;text-decoration:;font-weight:;"
         "font-style:;border:black;clip:rect(0mm 30mm 8mm 0mm);\"> ";
}

// The line end the page uses; CR LF for a page of one line.
std::string pageLineEnd(const std::vector<Line>& lines) {
  for (const Line& line : lines) {
    if (!line.end.empty()) {
      return line.end;
    }
  }
  return "\r\n";
}

}  // namespace

namespace {

// The student file's text with its stylesheet line pointed at the page; false when the template
// has no such page or the file cannot be read. `unchanged` tells whether it pointed there already.
bool boundText(const fs::path& studentFile, std::string_view templateName, int page,
               std::string& text, bool& unchanged) {
  if (page < 1 || TWzoryFunctions::LiczbaStronWzoru(templateName) < page) {
    return false;
  }
  const std::string pageName = templatePageName(templateName, page);
  if (pageName.empty()) {
    return false;
  }
  std::string bytes;
  if (!readWholeFile(studentFile, bytes)) {
    return false;
  }
  std::vector<Line> lines = splitLines(bytes);
  if (lines.size() < 2) {
    return false;
  }
  const std::string stylesheet =
      "<?xml-stylesheet type=\"text/xsl\" href=\"../../../szablony/" + pageName + "\" ?>";
  unchanged = lines[1].text == stylesheet;
  if (unchanged) {
    text = std::move(bytes);
  } else {
    lines[1].text = stylesheet;
    text = joinLines(lines);
  }
  return true;
}

}  // namespace

bool TFileFunctions::PodepnijStrone(const fs::path& studentFile, std::string_view templateName,
                                    int page) {
  std::string text;
  bool unchanged = false;
  if (!boundText(studentFile, templateName, page, text, unchanged)) {
    return false;
  }
  return unchanged || writeFileAtomically(studentFile, text).isOk();
}

bool TFileFunctions::PodepnijStrone(const fs::path& studentFile, std::string_view templateName,
                                    int page, DurableBatch& batch, std::string& text) {
  bool unchanged = false;
  // Staged also when unchanged: an earlier binding of this file in the batch must not win.
  return boundText(studentFile, templateName, page, text, unchanged) &&
         batch.stage(studentFile, text).isOk();
}

Status TFileFunctions::WstawNapisDuplikat(const fs::path& templatesFolder,
                                          std::string_view templateName) {
  const std::string pageName = templatePageName(templateName, 1);
  if (pageName.empty()) {
    return Status::failure("Wzór " + std::string(templateName) +
                           " nie ma w katalogu wzorów strony 1.");
  }
  const fs::path pageFile = templatesFolder / fsPath(pageName);
  std::string bytes;
  if (!readWholeFile(pageFile, bytes)) {
    return Status::failure("Nie można odczytać strony 1 wzoru " + std::string(templateName) +
                           " (plik " + utf8(pageFile) + ").");
  }
  std::vector<Line> lines = splitLines(bytes);
  const bool marked = std::any_of(lines.begin(), lines.end(), [](const Line& line) {
    const std::string upper = upperAscii(line.text);
    return upper == "ODPIS" || upper == "DUPLIKAT";
  });
  if (marked) {
    return Status::ok();
  }
  const auto footer = std::find_if(lines.begin(), lines.end(),
                                   [](const Line& line) { return line.text == kFooterLine; });
  // Printing a duplicate without its marker would pass it off as the original.
  if (footer == lines.end()) {
    return Status::failure("Strona 1 wzoru " + std::string(templateName) +
                           " nie ma zakończenia </BODY>; nie można dopisać napisu DUPLIKAT.");
  }
  const std::string lineEnd = pageLineEnd(lines);
  const std::vector<Line> marker = {
      {markerField(markerLeft(lines)), lineEnd}, {"DUPLIKAT", lineEnd}, {"</DIV>", lineEnd}};
  lines.insert(footer, marker.begin(), marker.end());
  return writeFileAtomically(pageFile, joinLines(lines));
}

}  // namespace cenzurka

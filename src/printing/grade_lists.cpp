#include "printing/grade_lists.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <system_error>

#include "store/rozmowa.h"
#include "store/atomic_file.h"
#include "store/conversions.h"
#include "store/encoding.h"
#include "store/paths.h"
#include "store/polish_collation.h"
#include "store/student_paths.h"
#include "store/xml_parser.h"

namespace cenzurka {

namespace {

constexpr const char* kGradesProblem = "Problem z wydrukiem ocen";
constexpr int kSubjectPositions = 40;
constexpr std::string_view kNbsp = "\xC2\xA0";

std::string trimmedText(std::string_view text) {
  // Stored values may keep non-breaking spaces where the user typed ordinary ones.
  std::string value(text);
  for (std::size_t at = value.find(kNbsp); at != std::string::npos; at = value.find(kNbsp, at)) {
    value.replace(at, kNbsp.size(), " ");
  }
  const std::size_t first = value.find_first_not_of(" \t\r\n");
  if (first == std::string::npos)
    return {};
  const std::size_t last = value.find_last_not_of(" \t\r\n");
  return value.substr(first, last - first + 1);
}

std::string escaped(std::string_view text) {
  std::string html;
  for (const char c : text) {
    switch (c) {
      case '&':
        html += "&amp;";
        break;
      case '<':
        html += "&lt;";
        break;
      case '>':
        html += "&gt;";
        break;
      case '"':
        html += "&quot;";
        break;
      default:
        html += c;
    }
  }
  return html;
}

// A stored value as the page shows it: escaped, its "<BR>" line breaks kept.
std::string storedValue(std::string_view text) {
  std::string html = escaped(text);
  static constexpr std::string_view kBr = "&lt;BR&gt;";
  for (std::size_t at = html.find(kBr); at != std::string::npos; at = html.find(kBr, at)) {
    html.replace(at, kBr.size(), "<BR>");
    at += 4;
  }
  return html;
}

std::size_t sequenceLength(unsigned char lead) {
  if (lead >= 0xF0)
    return 4;
  if (lead >= 0xE0)
    return 3;
  if (lead >= 0xC0)
    return 2;
  return 1;
}

// The page in Windows-1250; a character the code page lacks becomes a character reference, so
// no name is printed with question marks.
std::string pageBytes(std::string_view html) {
  std::string bytes;
  std::size_t i = 0;
  while (i < html.size()) {
    const auto lead = static_cast<unsigned char>(html[i]);
    if (lead < 0x80) {
      bytes += html[i++];
      continue;
    }
    const std::size_t length = std::min(sequenceLength(lead), html.size() - i);
    const std::string_view character = html.substr(i, length);
    i += length;
    const std::string converted = utf8ToCp1250(character);
    if (converted != "?") {
      bytes += converted;
      continue;
    }
    char32_t code = length == 1 ? 0 : lead & (0xFF >> (length + 1));
    for (std::size_t k = 1; k < length; ++k) {
      code = (code << 6) | (static_cast<unsigned char>(character[k]) & 0x3F);
    }
    bytes += code == 0 ? "?" : "&#" + std::to_string(static_cast<unsigned long>(code)) + ";";
  }
  return bytes;
}

// Three decimals, an exact half (within the error of the binary fraction) to the even digit.
double roundedAverage(double value) {
  const double scaled = value * 1000.0;
  const double lower = std::floor(scaled);
  double rounded = std::round(scaled);
  if (std::fabs(scaled - lower - 0.5) < 1e-6) {
    rounded = std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
  }
  return rounded / 1000.0;
}

std::string summaryAverage(const std::vector<double>& averages, char separator) {
  double sum = 0.0;
  for (const double average : averages) {
    sum += average;
  }
  const double mean = averages.empty() ? 0.0 : sum / static_cast<double>(averages.size());
  return averageCell(roundedAverage(mean), separator);
}

std::string pageHead(std::string_view title, bool classTable) {
  std::string html =
      "<HTML><HEAD><META http-equiv=\"Content-Type\" content=\"text/html; "
      "charset=windows-1250\">\r\n";
  if (classTable)
    html += "<meta http-equiv=\"X-UA-Compatible\" content=\"IE=7\" />\r\n";
  html += "<TITLE>" + escaped(title) + "</TITLE>\r\n";
  html +=
      "<STYLE type=\"text/css\">\r\n"
      "body { font-family: Arial, sans-serif; font-size: 10pt; }\r\n"
      "table { border-collapse: collapse; }\r\n"
      "th, td { border: 1px solid #000000; padding: 2px 6px; }\r\n";
  if (classTable) {
    html +=
        ".verticaltext { writing-mode: tb-rl; writing-mode: vertical-rl; white-space: nowrap; "
        "height: 200px; }\r\n";
  }
  html += "</STYLE></HEAD>\r\n<BODY>\r\n";
  return html;
}

std::string pageEnd(std::string_view summary) {
  return "</TABLE>\r\n<P>" + escaped(summary) + "</P>\r\n</BODY></HTML>\r\n";
}

std::string cell(std::string_view html) {
  return "<TD>" + std::string(html) + "</TD>";
}

std::string headerCell(std::string_view caption) {
  return "<TH>" + escaped(caption) + "</TH>";
}

bool writeList(const std::string& html, Rozmowa& rozmowa) {
  const std::filesystem::path target = averagesListPath();
  std::error_code error;
  std::filesystem::create_directories(target.parent_path(), error);
  if (!writeFileAtomically(target, pageBytes(html))) {
    rozmowa.message(
        "Sprawdź, czy masz uprawnienia do katalogu programu i czy na dysku jest wystarczająca "
        "ilość wolnego miejsca.",
        "Błąd tworzenia wydruku", Icon::Error);
    return false;
  }
  return true;
}

std::vector<const PrintGridRow*> tickedRows(const std::vector<PrintGridRow>& rows) {
  std::vector<const PrintGridRow*> ticked;
  for (const PrintGridRow& row : rows) {
    if (row.zaznaczony)
      ticked.push_back(&row);
  }
  return ticked;
}

// The grid keeps its class groups in their order; sorting orders the rows inside each group.
std::vector<const PrintGridRow*> sortedRows(const std::vector<PrintGridRow>& rows,
                                            StudentListOrder order) {
  std::map<std::string, std::size_t> groupOf;
  for (const PrintGridRow& row : rows) {
    groupOf.try_emplace(row.klasa, groupOf.size());
  }
  std::vector<const PrintGridRow*> ticked = tickedRows(rows);
  std::stable_sort(ticked.begin(), ticked.end(), [&](const PrintGridRow* a, const PrintGridRow* b) {
    const std::size_t groupA = groupOf.at(a->klasa);
    const std::size_t groupB = groupOf.at(b->klasa);
    if (groupA != groupB)
      return groupA < groupB;
    switch (order) {
      case StudentListOrder::ByName:
        return lessPolish(a->nazwiskoImie, b->nazwiskoImie);
      case StudentListOrder::ByAverage:
        return a->srednia > b->srednia;
      case StudentListOrder::ByNumber:
        return a->numer < b->numer;
    }
    return false;
  });
  return ticked;
}

std::string listCaption(StudentListOrder order) {
  switch (order) {
    case StudentListOrder::ByName:
      return "Wydruk listy uczniów według nazwiska";
    case StudentListOrder::ByAverage:
      return "Wydruk listy uczniów według średniej";
    case StudentListOrder::ByNumber:
      return "Wydruk listy uczniów według numeru w dzienniku";
  }
  return {};
}

struct Subject {
  std::string name;
  std::string grade;
};

// The certificate's subject positions with a grade, religion left out (it has its own place).
// `named` also leaves out positions bound to no subject.
std::vector<Subject> gradedSubjects(const TXMLParser& document, bool named) {
  std::vector<Subject> subjects;
  for (int n = 1; n <= kSubjectPositions; ++n) {
    const std::string name =
        document.readField(pola::numbered(std::string(pola::kOceny) + "/przedmiot_powiazanie", n));
    const std::string grade =
        document.readField(pola::numbered(std::string(pola::kOceny) + "/ocena", n));
    if (trimmedText(grade).empty() || trimmedText(name) == "religia")
      continue;
    if (named && trimmedText(name).empty())
      continue;
    subjects.push_back({name, grade});
  }
  return subjects;
}

std::string gradeNumberCell(std::string_view grade) {
  const int number = TConversionFunctions::gradeNumber(trimmedText(grade));
  return number == 0 ? std::string() : std::to_string(number);
}

}  // namespace

std::filesystem::path averagesListPath() {
  return underDataRoot("projektowanie/projektowanie/projektowanie/srednie.html");
}

bool writeStudentList(const std::vector<PrintGridRow>& rows, StudentListOrder order, char separator,
                      Rozmowa& rozmowa) {
  const std::string caption = listCaption(order);
  std::string html = pageHead("Cenzurka - wydruk srednich ocen uczniów", false);
  html += "<H3>" + escaped(caption) + "</H3>\r\n<TABLE>\r\n<TR>";
  html += headerCell(order == StudentListOrder::ByNumber ? "Nr w dzienniku " : "Lp ");
  html += headerCell("Imię i nazwisko ucznia ") + headerCell("Średnia ucznia ") +
          headerCell("Klasa") + "</TR>\r\n";
  std::vector<double> averages;
  int lp = 0;
  for (const PrintGridRow* row : sortedRows(rows, order)) {
    ++lp;
    html += "<TR>" + cell(std::to_string(order == StudentListOrder::ByNumber ? row->numer : lp));
    html += cell(escaped(row->nazwiskoImie)) + cell(averageCell(row->srednia, separator)) +
            cell(escaped(row->klasa)) + "</TR>\r\n";
    averages.push_back(row->srednia);
  }
  html += pageEnd("Średnia dla całej tabeli: " + summaryAverage(averages, separator));
  return writeList(html, rozmowa);
}

bool writeStudentGrades(const std::vector<PrintGridRow>& rows, char separator, Rozmowa& rozmowa) {
  const std::vector<const PrintGridRow*> ticked = tickedRows(rows);
  if (ticked.size() > 1) {
    rozmowa.message("Wybrano więcej niż jednego ucznia", kGradesProblem, Icon::Warning);
    return false;
  }
  if (ticked.empty()) {
    rozmowa.message("Nie wybrano żadnego ucznia do wydruku ocen", kGradesProblem, Icon::Warning);
    return false;
  }
  const PrintGridRow& row = *ticked.front();
  TXMLParser document;
  document.load(row.plik);
  const std::vector<Subject> subjects = gradedSubjects(document, true);
  if (subjects.empty()) {
    rozmowa.message("Uczeń nie ma przedmiotów powiązanych ze świadectwem", "Brak ocen do wydruku",
                    Icon::Warning);
    return false;
  }
  std::string html = pageHead("Cenzurka - wydruk ocen końcowych ucznia", false);
  html += "<H3>" + escaped("Wydruk ocen końcowych ucznia ") + "</H3>\r\n<TABLE>\r\n";
  html += "<CAPTION>" + escaped(row.nazwiskoImie) + "</CAPTION>\r\n<TR>";
  html += headerCell("Lp ") + headerCell("Przedmiot ") + headerCell("Ocena końcowa ") + "</TR>\r\n";
  int lp = 0;
  const auto addRow = [&](std::string_view subject, std::string_view grade) {
    html += "<TR>" + cell(std::to_string(++lp)) + cell(storedValue(subject)) +
            cell(storedValue(grade)) + "</TR>\r\n";
  };
  addRow("Zachowanie", document.readField(std::string(pola::kOceny) + "/ocena_zachowanie"));
  addRow("Religia", document.readField(std::string(pola::kOceny) + "/ocena_religia"));
  for (const Subject& subject : subjects) {
    addRow(subject.name, subject.grade);
  }
  html += pageEnd("Średnia ucznia: " + averageCell(roundedAverage(row.srednia), separator));
  return writeList(html, rozmowa);
}

bool writeClassGrades(const std::vector<PrintGridRow>& rows, std::string_view klasa,
                      std::string_view unit, char separator, Rozmowa& rozmowa) {
  struct Printed {
    const PrintGridRow* row;
    std::string religion;
    std::vector<Subject> subjects;
  };
  std::vector<Printed> printed;
  std::vector<std::string> header;
  for (const PrintGridRow* row : tickedRows(rows)) {
    if (row->klasa != klasa)
      continue;
    TXMLParser document;
    document.load(row->plik);
    std::vector<Subject> subjects = gradedSubjects(document, false);
    std::vector<std::string> names;
    for (const Subject& subject : subjects) {
      names.push_back(trimmedText(subject.name));
    }
    // A student with no graded subject sets no columns, so one empty certificate does not keep
    // the whole class out of its table.
    if (names.empty())
      continue;
    if (header.empty())
      header = names;
    if (names != header)
      continue;
    printed.push_back({row, document.readField(std::string(pola::kOceny) + "/ocena_religia"),
                       std::move(subjects)});
  }
  if (printed.empty()) {
    rozmowa.message("Nie wybrano żadnego ucznia z klasy " + std::string(klasa) +
                        " do wydruku ocen\r\nalbo wybrani uczniowie nie mają wpisanych ocen "
                        "końcowych lub przypisanych przemiotów.",
                    kGradesProblem, Icon::Warning);
    return false;
  }

  const std::size_t columns = header.size() + 1;
  const std::string width =
      std::to_string(static_cast<int>(std::nearbyint(65.0 / static_cast<double>(columns)))) + "%";
  const auto subjectHeader = [&](std::string_view name) {
    return "<TH width=\"" + width + "\"><DIV class=\"verticaltext\">" + storedValue(name) +
           "</DIV></TH>";
  };

  std::string html =
      pageHead("Cenzurka - wydruk ocen końcowych uczniow klasy " + std::string(klasa), true);
  html += "<H3>" +
          escaped("Wydruk ocen końcowych uczniow klasy " + std::string(klasa) + " " +
                  std::string(unit)) +
          "</H3>\r\n<TABLE>\r\n<TR>";
  html += "<TH rowspan=\"2\">" + escaped("Lp ") + "</TH><TH rowspan=\"2\">" +
          escaped("Imię i nazwisko ") + "</TH><TH colspan=\"" + std::to_string(columns) + "\">" +
          escaped("Nazwa przedmiotu ") + "</TH><TH rowspan=\"2\">" + escaped("Średnia ") +
          "</TH></TR>\r\n<TR>" + subjectHeader("religia");
  for (const Subject& subject : printed.front().subjects) {
    html += subjectHeader(subject.name);
  }
  html += "</TR>\r\n";

  std::vector<double> averages;
  int lp = 0;
  for (const Printed& student : printed) {
    html += "<TR>" + cell(std::to_string(++lp)) + cell(escaped(student.row->nazwiskoImie)) +
            cell(gradeNumberCell(student.religion));
    for (const Subject& subject : student.subjects) {
      html += cell(gradeNumberCell(subject.grade));
    }
    html += cell(averageCell(student.row->srednia, separator)) + "</TR>\r\n";
    averages.push_back(student.row->srednia);
  }
  html += pageEnd("Średnia klasy: " + summaryAverage(averages, separator));
  return writeList(html, rozmowa);
}

}  // namespace cenzurka

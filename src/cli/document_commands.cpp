// Fields and attributes of one student document.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>

#include "cli/arguments.h"
#include "cli/batch_files.h"
#include "cli/commands.h"
#include "filling/page_fields.h"
#include "store/file_functions.h"
#include "store/paths.h"
#include "store/rozmowa.h"
#include "store/student_document.h"
#include "store/xml_parser.h"

namespace cenzurka {

namespace {

constexpr std::string_view kReadCaption = "Odczyt pliku";
constexpr std::string_view kWriteCaption = "Zapis pliku";

// Returns kRefused so that a caller can report and leave in one statement.
int refuse(CommandContext& context, const std::string& text, std::string_view caption,
           Icon icon = Icon::Error) {
  context.rozmowa.message(text, std::string(caption), icon);
  return kRefused;
}

// A missing or unreadable file is refused; a damaged one is left as it is (the listing of its
// class repairs it).
bool loadDocument(CommandContext& context, const std::string& file, TXMLParser& document) {
  // The overload with an error code does not throw; a path that cannot be examined counts as a
  // missing file.
  std::error_code error;
  if (!std::filesystem::is_regular_file(fsPath(file), error)) {
    refuse(context, "Nie ma pliku ucznia " + inQuotes(file) + ".", kReadCaption);
    return false;
  }
  if (!document.load(fsPath(file))) {
    refuse(context, "Plik ucznia " + inQuotes(file) + " jest uszkodzony i nie można go odczytać.",
           kReadCaption);
    return false;
  }
  return true;
}

// Reports the bad path itself, so callers only have to return kRefused.
bool requireFieldPath(CommandContext& context, const std::string& path) {
  if (isFieldPath(path)) {
    return true;
  }
  refuse(context,
         "Niepoprawna ścieżka pola " + inQuotes(path) + ". Ścieżka ma postać ./uczen/pesel.",
         "Błędna ścieżka pola");
  return false;
}

// Turns the outcome of a write into an exit code and shows the error text of a failed one.
int saved(CommandContext& context, const Status& status) {
  return status ? kSuccess : refuse(context, status.error(), kWriteCaption);
}

}  // namespace

// Prints one field of one or more files. All positional arguments land in one vector whose last
// element is the field, so "get a.xml b.xml ./uczen/pesel" reads two files. The field path is
// checked before any file is collected or opened.
int runGet(const std::vector<std::string>& arguments, CommandContext& context) {
  std::vector<std::string> positional;
  BatchFiles batch;
  CLI::App parser("get");
  prepareCommandParser(parser);
  parser.add_option("PLIK", positional)->required();
  batch.addOptions(parser);
  // When --class or --unit supplies the files, the field alone is enough; otherwise at least one
  // file must stand before it. The parse comes first because batch.batch() depends on the parsed
  // options.
  if (!parseCommandArguments(parser, arguments) || positional.size() < (batch.batch() ? 1U : 2U)) {
    return badUsage(context,
                    "polecenie get przyjmuje argumenty: PLIK... POLE [--class "
                    "JEDNOSTKA/KLASA]... [--unit JEDNOSTKA]...");
  }
  const std::string field = positional.back();
  positional.pop_back();
  // The names must be handed over before collect, which gathers the final list of files.
  batch.named = positional;
  if (!requireFieldPath(context, field)) {
    return kRefused;
  }
  std::vector<std::string> files;
  if (!batch.collect(context, files)) {
    return kRefused;
  }
  int result = kSuccess;
  for (const std::string& file : files) {
    TXMLParser document;
    if (!loadDocument(context, file, document)) {
      // A file that cannot be loaded does not stop the others: the loop goes on, and the exit code
      // remembers the refusal even if later files succeed.
      result = kRefused;
      continue;
    }
    if (batch.batch()) {
      printBatchLine(context, file, document.readField(field));
    } else {
      context.out << document.readField(field) << '\n';
    }
  }
  return result;
}

// Takes exactly the file, the field path and the value, read by index, so the caller must have
// made sure that all three are there. The path is checked before the file is opened.
int runSet(const std::vector<std::string>& arguments, CommandContext& context) {
  TXMLParser document;
  if (!requireFieldPath(context, arguments[1]) || !loadDocument(context, arguments[0], document)) {
    return kRefused;
  }
  // The change is made in memory first. When writeField refuses, save is not reached and the file
  // on disk stays as it was.
  if (!document.writeField(arguments[1], arguments[2])) {
    return refuse(context,
                  "Ścieżka " + inQuotes(arguments[1]) +
                      " wskazuje w pliku kilka elementów albo element z kilkoma tekstami. Nic nie "
                      "zapisano.",
                  kWriteCaption);
  }
  return saved(context, document.save(fsPath(arguments[0])));
}

// With two arguments the attribute is printed, with a third it is changed. The caller must pass at
// least the file and the name, and an unknown name is a usage error before the file is opened.
int runAttr(const std::vector<std::string>& arguments, CommandContext& context) {
  const std::string& file = arguments[0];
  const std::string& name = arguments[1];
  if (name != "wzor" && name != "wzorArkusza" && name != "czyGotowe") {
    return badUsage(context, "nieznany atrybut " + inQuotes(name) +
                                 "; atrybuty to wzor, wzorArkusza i czyGotowe");
  }
  TXMLParser document;
  if (!loadDocument(context, file, document)) {
    return kRefused;
  }
  if (arguments.size() == 2) {
    if (name == "wzor") {
      context.out << document.certificateTemplate() << '\n';
    } else if (name == "wzorArkusza") {
      context.out << document.sheetTemplate() << '\n';
    } else {
      // Printed in the same spelling that the write branch accepts, so the output can be passed
      // back as a value.
      context.out << (document.locked() ? "True" : "False") << '\n';
    }
    return kSuccess;
  }
  const std::string& value = arguments[2];
  if (name == "wzor") {
    // The file is loaded even for a template change because the lock has to be known here. The
    // lock does not block czyGotowe itself, so "attr PLIK czyGotowe False" opens the way to a new
    // template.
    if (document.locked()) {
      return refuse(context,
                    "Świadectwo jest oznaczone jako gotowe (czyGotowe = True), więc jego wzoru "
                    "nie można zmienić.",
                    "Zmiana wzoru świadectwa", Icon::Warning);
    }
    // The binding works on the path, not on the loaded document, so document is not saved on this
    // branch or the next.
    return saved(context, bindCertificateTemplate(fsPath(file), value));
  }
  if (name == "wzorArkusza") {
    return saved(context, bindSheetTemplate(fsPath(file), value));
  }
  // Exact spelling is required; "true" is refused and not taken for False.
  if (value != "True" && value != "False") {
    return refuse(context, "Atrybut czyGotowe przyjmuje wartość True albo False.",
                  "Błędna wartość atrybutu");
  }
  document.setLocked(value == "True");
  return saved(context, document.save(fsPath(file)));
}

int runAverage(const std::vector<std::string>& arguments, CommandContext& context) {
  BatchFiles batch;
  CLI::App parser("average");
  prepareCommandParser(parser);
  parser.add_option("PLIK", batch.named);
  batch.addOptions(parser);
  // Every positional argument is a file here, so they go straight into batch.named. An empty list
  // is accepted only when --class or --unit supplies the files.
  if (!parseCommandArguments(parser, arguments) || (batch.named.empty() && !batch.batch())) {
    return badUsage(context,
                    "polecenie average przyjmuje argumenty: PLIK... [--class "
                    "JEDNOSTKA/KLASA]... [--unit JEDNOSTKA]...");
  }
  std::vector<std::string> files;
  if (!batch.collect(context, files)) {
    return kRefused;
  }
  int result = kSuccess;
  for (const std::string& file : files) {
    TXMLParser document;
    if (!loadDocument(context, file, document)) {
      result = kRefused;
      continue;
    }
    // The C locale is in force, so the separator is always ".".
    char text[32];
    // Two decimals, rounded by the format: 4.756 is printed as 4.76. snprintf never writes past
    // the size of the buffer.
    std::snprintf(text, sizeof text, "%.2f", averageGrade(document));
    if (batch.batch()) {
      printBatchLine(context, file, text);
    } else {
      context.out << text << '\n';
    }
  }
  return result;
}

// Loading serves only as a check, so a missing or damaged file gets its own message. The repair
// then opens the file by its path, and the loaded document is not used further.
int runRepairEndings(const std::vector<std::string>& arguments, CommandContext& context) {
  TXMLParser document;
  if (!loadDocument(context, arguments[0], document)) {
    return kRefused;
  }
  // Only -1 counts as a failure; any other result ends in success.
  if (TFileFunctions::NaprawKoncowki(fsPath(arguments[0])) == -1) {
    return refuse(
        context,
        "Nie udało się naprawić wszystkich końcówek w pliku " + inQuotes(arguments[0]) + ".",
        "Naprawa końcówek");
  }
  return kSuccess;
}

}  // namespace cenzurka

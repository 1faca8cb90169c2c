/*
 * Reduces the student files of one class to the few values the statistics need, passing over those
 * that do not load or are not locked.
 */
#include "statistics/ready_documents.h"

#include "store/file_functions.h"
#include "store/paths.h"
#include "store/student_document.h"
#include "store/xml_parser.h"

namespace cenzurka {

std::vector<ReadyDocument> gotoweSwiadectwa(std::string_view jednostka, std::string_view klasa,
                                            Rozmowa& rozmowa) {
  std::vector<ReadyDocument> documents;
  for (const std::string& file : TFileFunctions::ListujUczniow(jednostka, klasa, rozmowa)) {
    TXMLParser document;
    // load() comes first, since locked() asks about the loaded content.
    if (!document.load(classFolder(jednostka, klasa) / fsPath(file)) || !document.locked()) {
      continue;
    }
    ReadyDocument ready;
    // Cuts the four characters of the extension: "abc.xml" becomes "abc".
    ready.nazwa = file.substr(0, file.size() - 4);
    ready.srednia = averageGrade(document);
    ready.promowany = isPromoted(document);
    ready.zWyroznieniem =
        ready.promowany && document.certificateTemplate().find("-w") != std::string::npos;
    documents.push_back(std::move(ready));
  }
  return documents;
}

}  // namespace cenzurka

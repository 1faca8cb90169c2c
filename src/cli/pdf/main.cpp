// cenzurka-pdf DOCUMENT.html OUT.pdf [--paper A4|A3] [--landscape]: the print document as a PDF,
// without a screen (QT_QPA_PLATFORM=offscreen), for cenzurka-cli print.
#include <QApplication>
#include <filesystem>
#include <iostream>
#include <string>

#include "platform/engine_sandbox.h"
#include "platform/form_fonts.h"
#include "platform/ui/print_adapter.h"
#include "store/paths.h"

// Prints one HTML document to a PDF file and reports the result through the exit code: 0 when
// printed, 1 when printing failed, 2 for a wrong command line. The sandbox and font settings are
// made before QApplication is constructed, and the options are read after it.
int main(int argc, char* argv[]) {
  cenzurka::allowEngineAsRoot();
  cenzurka::useProgramFontSettings();
  QApplication application(argc, argv);
  if (argc < 3) {
    std::cerr << "Użycie: cenzurka-pdf DOKUMENT.html WYNIK.pdf [--paper A4|A3] [--landscape]\n";
    return 2;
  }
  cenzurka::PdfPaper paper;
  for (int i = 3; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--landscape") {
      paper.landscape = true;
    } else if (option == "--paper" && i + 1 < argc) {
      // Takes the value and moves past it. A --paper at the very end has no value, fails the
      // condition above and is reported as an unknown option.
      const std::string value = argv[++i];
      if (value != "A4" && value != "A3") {
        std::cerr << "Papier to A4 albo A3.\n";
        return 2;
      }
      paper.a3 = value == "A3";
    } else {
      std::cerr << "Nieznana opcja " << option << ".\n";
      return 2;
    }
  }
  const cenzurka::Status printed =
      cenzurka::printDocumentToPdf(std::filesystem::absolute(cenzurka::fsPath(argv[1])),
                                   std::filesystem::absolute(cenzurka::fsPath(argv[2])), paper);
  if (!printed) {
    std::cerr << printed.error() << '\n';
    return 1;
  }
  return 0;
}

/*
 * Brings the students of a SOU file into the program's units and classes. importujSou loads the
 * file, lets checkFile refuse it as a whole, makes the automatic archive and then calls
 * importStudent for one student after another, all sharing one ImportRun. checkFile and
 * writeGrades number the grades by the same rule, and checkFile passes over the same students as
 * the import loop, so a change to either rule belongs in both places.
 */
#include "exchange/sou_import.h"

#include "exchange/address_lines.h"
#include "exchange/foreign_xml.h"
#include "exchange/import_run.h"
#include "registry/auto_archive.h"
#include "store/conversions.h"
#include "store/encoding.h"
#include "store/file_functions.h"
#include "store/rozmowa.h"
#include "store/student_paths.h"
#include "store/xml_parser.h"

namespace cenzurka {

namespace fs = std::filesystem;

namespace {

// Highest number of a subject slot in a student's document. The refusal text in checkFile spells
// out the 40, so the two change together.
constexpr int kSlots = 40;
constexpr std::string_view kErrorCaption = "Błąd importu z SOU";

// The nodes of one student, pointing into the loaded tree and not owned here, so they serve only
// while the ForeignXml lives. A null miejsce marks a student who is neither checked nor imported.
struct SouStudent {
  xmlNode* uczen = nullptr;
  xmlNode* szkola = nullptr;
  xmlNode* miejsce = nullptr;
};

SouStudent placeOf(xmlNode* uczen) {
  SouStudent student{uczen, firstChildElement(uczen, "SZKOLA"), nullptr};
  student.miejsce = firstChildElement(student.szkola, "MIEJSCE");
  return student;
}

std::string shortNameOf(xmlNode* uczen) {
  return obetnij(attribute(uczen, "nazwisko") + " " + attribute(uczen, "imie"));
}

std::string fullNameOf(xmlNode* uczen) {
  const std::string second = attribute(uczen, "imie2");
  return second.empty() ? shortNameOf(uczen) : shortNameOf(uczen) + " " + second;
}

std::string classOf(const SouStudent& student) {
  return obetnij(attribute(student.miejsce, "poziom") + attribute(student.miejsce, "symbol"));
}

// True only for whole numbers below 1, such as "0". Text that is not a whole number counts as a
// grade and keeps its row.
bool skippedGrade(const std::string& value) {
  int number = 0;
  return liczbaCalkowita(value, number) && number < 1;
}

Status checkFile(const ForeignXml& xml) {
  const std::vector<xmlNode*> students = childElements(xml.root(), "UCZEN");
  if (students.empty()) {
    return Status::failure("Plik " + xml.fileName() +
                           " nie jest plikiem SOU: nie zawiera żadnego ucznia (elementu UCZEN).");
  }
  for (xmlNode* uczen : students) {
    const SouStudent student = placeOf(uczen);
    // The import loop passes over these students too, so their data need no check.
    if (student.miejsce == nullptr) {
      continue;
    }
    const std::string at = miejsceWPliku(xml.fileName(), uczen);
    if (attribute(student.szkola, "skrot").empty()) {
      return Status::failure(at + "szkoła ucznia bez skrótu nazwy (atrybutu skrot).");
    }
    if (attribute(uczen, "nazwisko").empty() || attribute(uczen, "imie").empty()) {
      return Status::failure(at + "uczeń bez nazwiska lub imienia (atrybuty nazwisko i imie).");
    }
    if (classOf(student).empty()) {
      return Status::failure(at + "uczeń " + fullNameOf(uczen) +
                             " bez klasy (atrybuty poziom i symbol elementu MIEJSCE).");
    }
    const std::string born = attribute(uczen, "data_ur");
    if (!born.empty() && !czyDataIso(born)) {
      return Status::failure(at + "data urodzenia \"" + born + "\" ucznia " + fullNameOf(uczen) +
                             " nie ma postaci RRRR-MM-DD.");
    }
    // Rows are counted from 0 and slots from 1, hence the offset of 1. The behaviour row takes up
    // a position but no slot, so after it the offset falls to 0: with Polski, Zachowanie, Fizyka
    // the slots are 0 + 1 = 1, none, and 2 + 0 = 2.
    int offset = 1;
    int lastSlot = 0;
    const auto grades = childElements(firstChildElement(student.szkola, "ARKUSZ_OCEN"));
    for (std::size_t p = 0; p < grades.size(); ++p) {
      const std::string name = attribute(grades[p], "nazwa_zajec");
      if (upperPolish(name) == "ZACHOWANIE") {
        offset = 0;
      } else if (!skippedGrade(attribute(grades[p], "wartosc"))) {
        // Slots only grow along the rows, so the last one set is the highest. A skipped row still
        // uses up its number, but skipped rows at the end do not count: 41 subjects whose last
        // grade is 0 give 40 and pass.
        lastSlot = static_cast<int>(p) + offset;
      }
    }
    if (lastSlot > kSlots) {
      return Status::failure(at + "uczeń " + fullNameOf(uczen) + " ma oceny z " +
                             std::to_string(lastSlot) +
                             " przedmiotów, a karta ucznia mieści oceny z 40 przedmiotów.");
    }
  }
  return Status::ok();
}

AdresCzesci addressOf(xmlNode* element) {
  AdresCzesci adres;
  adres.ulica = attribute(element, "ulica");
  adres.numerDomu = attribute(element, "nr_domu");
  adres.numerLokalu = attribute(element, "nr_lok");
  adres.miejscowosc = attribute(element, "miejscowosc");
  adres.poczta = attribute(element, "poczta");
  adres.kod = attribute(element, "kod");
  return adres;
}

void writeGrades(TXMLParser& doc, xmlNode* szkola) {
  xmlNode* arkusz = firstChildElement(szkola, "ARKUSZ_OCEN");
  if (arkusz == nullptr) {
    return;
  }
  int offset = 1;
  const auto grades = childElements(arkusz);
  for (std::size_t p = 0; p < grades.size(); ++p) {
    const std::string name = attribute(grades[p], "nazwa_zajec");
    const std::string value = attribute(grades[p], "wartosc");
    if (upperPolish(name) == "ZACHOWANIE") {
      if (!value.empty()) {
        // A number becomes its word, a word that behaviourNumber knows is kept, and any other text
        // is written as an empty grade. An empty value does not get here and leaves the field
        // alone.
        int number = 0;
        const std::string word = liczbaCalkowita(value, number)
                                     ? TConversionFunctions::behaviourWord(number)
                                 : TConversionFunctions::behaviourNumber(value) > 0 ? value
                                                                                    : "";
        doc.writeField("./uczen/oceny/ocena_zachowanie", word);
      }
      offset = 0;
      continue;
    }
    if (skippedGrade(value)) {
      continue;
    }
    const int slot = static_cast<int>(p) + offset;
    doc.writeField(pola::numbered("./uczen/oceny/przedmiot_dziennik", slot), name);
    doc.writeField(pola::numbered("./uczen/oceny/ocena_dziennik", slot), value);
    doc.writeField(pola::numbered("./uczen/oceny/id_przedmiot_dziennik", slot),
                   identyfikatorPrzedmiotuSou(name));
  }
}

// The unit must be there before the student can be prepared in it, and both steps can fail; no
// field is written until they succeed. zapisz comes last, after all the fields are set.
Status importStudent(const SouStudent& student, WyborJednostki& wybor, ImportRun& run,
                     Rozmowa& rozmowa) {
  xmlNode* uczen = student.uczen;
  std::string unit = attribute(student.szkola, "skrot");
  if (Status made = ZapewnijJednostke(unit, wybor); !made) {
    return made;
  }
  std::string klasa = classOf(student);
  ImportowanyUczen importowany;
  if (Status opened = przygotujUcznia(unit, klasa, shortNameOf(uczen), fullNameOf(uczen), run,
                                      rozmowa, importowany);
      !opened) {
    return opened;
  }
  TXMLParser& doc = importowany.dokument();
  writeGrades(doc, student.szkola);
  doc.writeField("./jednostka/nazwa_placowki1", attribute(student.szkola, "nazwa"));
  doc.writeField("./jednostka/numer_szkoly", attribute(student.szkola, "numer"));
  doc.writeField("./jednostka/imie_szkoly", attribute(student.szkola, "patron"));
  const std::string year = attribute(student.miejsce, "rok_szk_o");
  doc.writeField("./jednostka/rok_szkolny1", year);
  // A school year of "2023" gives "2024" here; a year that is not a whole number leaves
  // rok_szkolny2 unwritten.
  if (int number = 0; liczbaCalkowita(year, number)) {
    doc.writeField("./jednostka/rok_szkolny2", std::to_string(number + 1));
  }
  if (xmlNode* adres = firstChildElement(student.szkola, "ADRES_S")) {
    doc.writeField("./jednostka/wojewodztwo", attribute(adres, "woj"));
    doc.writeField("./jednostka/miejscowosc", attribute(adres, "msc_m"));
    doc.writeField("./jednostka/miejscowosc_wystawienia", attribute(adres, "miejscowosc"));
  }
  doc.writeField("./klasa/profil_klasy", attribute(student.miejsce, "profil"));
  doc.writeField("./uczen/miejscowosc_urodzenia", attribute(uczen, "msc_ur_m"));
  doc.writeField("./uczen/miejscowosc_urodzenia_m", attribute(uczen, "msc_ur"));
  doc.writeField("./uczen/wojewodztwo_urodzenia", attribute(uczen, "woj_ur"));
  zapiszDateUrodzenia(doc, attribute(uczen, "data_ur"));
  doc.writeField(pola::kPesel, attribute(uczen, "pesel"));
  zapiszNumerUcznia(doc, attribute(student.miejsce, "nr_ku"));
  if (xmlNode* adres = firstChildElement(uczen, "ADRES_U")) {
    doc.writeField("./uczen/arkusz_ocen/adres_zamieszkania_ucznia",
                   obetnij(adresWedlugSou(addressOf(adres))));
  }
  // The guardians go into one line together, so they are collected first. One without ADRES_O is
  // kept with an empty address.
  std::vector<Opiekun> opiekunowie;
  for (xmlNode* opiekun : childElements(firstChildElement(uczen, "SRODOWISKO"), "OPIEKUN")) {
    xmlNode* adres = firstChildElement(opiekun, "ADRES_O");
    opiekunowie.push_back({attribute(opiekun, "stopien_pokrew"), attribute(opiekun, "imie"),
                           attribute(opiekun, "nazwisko"),
                           adres != nullptr ? obetnij(adresWedlugSou(addressOf(adres))) : ""});
  }
  doc.writeField("./uczen/arkusz_ocen/imiona_nazwiska_adresy_rodzicow",
                 obetnij(liniaRodzicow(opiekunowie)));
  doc.writeField("./import_z_dziennika", "TAK");
  return importowany.zapisz(run);
}

}  // namespace

std::string identyfikatorPrzedmiotuSou(std::string_view name) {
  // Length and bytes are taken in Windows-1250, where a Polish letter is one byte and not two as
  // in UTF-8. "ab" gives 100 * 2 - 97 + 98 = 201.
  const std::string bytes = utf8ToCp1250(name);
  long long id = 100LL * static_cast<long long>(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Without the cast to unsigned, bytes above 127 would come out negative where char is signed
    // and change the identifier.
    const int byte = static_cast<unsigned char>(bytes[i]);
    id += (i % 2 == 0) ? -byte : byte;
  }
  return std::to_string(id);
}

ImportOutcome importujSou(const fs::path& file, WyborJednostki& wybor, Rozmowa& rozmowa) {
  ForeignXml xml;
  Status readable = xml.load(file, kodowanieZalozone(file));
  if (readable) {
    readable = checkFile(xml);
  }
  if (!readable) {
    rozmowa.message(readable.error(), std::string(kErrorCaption), Icon::Error);
    return ImportOutcome::Failed;
  }
  // Placed after the check and before the first write: a refused file makes no archive, and the
  // archive is made before the import changes anything.
  AutoArchiwum(kImportZSOU);
  const std::vector<xmlNode*> children = childElements(xml.root());
  WaitWindow& wait = rozmowa.waitWindow();
  // The bar counts every child of the root, so the loop steps it for children it does not import
  // as well.
  wait.ShowWaitWindowCancellable(false, "Proszę czekać", 1, static_cast<int>(children.size()), 0);
  ImportRun run;
  bool cancelled = false;
  std::string failure;
  {
    // This scope closes the wait window before koniecPrzebiegu and the closing message are
    // reached.
    WaitWindowGuard closes(wait);
    for (xmlNode* child : children) {
      // Cancelling is looked at only between students, so a student already begun is finished.
      if (wait.WaitCancelled()) {
        cancelled = true;
        break;
      }
      const SouStudent student = placeOf(child);
      if (elementName(child) == "UCZEN" && student.miejsce != nullptr) {
        if (Status imported = importStudent(student, wybor, run, rozmowa); !imported) {
          failure = "Nie można zaimportować ucznia " + fullNameOf(child) + ": " + imported.error();
          break;
        }
      }
      wait.StepWaitProgress();
    }
    zatwierdzPrzebieg(run, failure);
  }
  if (const auto ended = koniecPrzebiegu(cancelled, failure, kImportZSOU, kErrorCaption, rozmowa)) {
    return *ended;
  }
  rozmowa.message(
      "Import wykonany pomyślnie. Należy ponownie uruchomić program.\n\rJeżeli w pliku były "
      "zawarte oceny, należy przypisać uczniom\n\rwłaściwe wzory świadectw w module UCZNIOWIE, a "
      "następnie skorzystać z funkcji UZUPEŁNIJ OCENAMI Z DZIENNIKA KRV/pliku SOU znajdującej się "
      "w module WYPEŁNIANIE. ",
      "Koniec importu", Icon::Information);
  return ImportOutcome::Done;
}

}  // namespace cenzurka

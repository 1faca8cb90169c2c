#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/import_batch.h"
#include "filling/declension.h"
#include "store/status.h"

namespace cenzurka {

class Rozmowa;
class TXMLParser;

enum class ImportOutcome {
  Done,     // the success message was shown
  Stopped,  // a dialog was cancelled or the import was cancelled; what was written stays
  Failed,   // the file was refused or the data could not be written; told to the user
};

// The question of TFoWyborJednostki: the school kind of a unit an import has just created. The
// dialog has no way out but a choice, so the answer is always one of kSchoolKinds.
class WyborJednostki {
 public:
  virtual ~WyborJednostki() = default;
  virtual std::string rodzajJednostki(const std::string& unit) = 0;
};

// TFoPodajOdmianeHurt shown by an import: the place names with their locatives; nullopt for
// "&Anuluj".
class OdmianaMiejscowosci {
 public:
  virtual ~OdmianaMiejscowosci() = default;
  virtual std::optional<std::vector<DeclensionRow>> podajOdmiane(
      const std::vector<DeclensionRow>& rows) = 0;
};

// A unit named and typed by the user (TFoNazwaJednostki); not yet cleaned up or created.
struct NowaJednostka {
  std::string nazwa;
  std::string rodzaj;  // one of kSchoolKinds
};

// Every question the QNT, Hermes and recruitment imports put to the user besides the replace
// question.
class PytaniaImportu : public WyborJednostki, public OdmianaMiejscowosci {
 public:
  // The input box "Nazwa placówki" for a QNT unit code; a cancelled box keeps the code.
  virtual std::string nazwaPlacowki(const std::string& code) = 0;
  // TFoPytanieOPoziom: the level of the classes of a Hermes file, 1 to 20.
  virtual int poziomKlasy() = 0;
  // TFoNazwaJednostki; nullopt when the window was closed without a choice.
  virtual std::optional<NowaJednostka> nowaJednostka() = 0;
};

// One execution of an import command: its counter of new students, the repeat-answer flag of
// the replace question with the answer it repeats, and the documents written so far. Every path
// of an import ends with batch.commit().
struct ImportRun {
  int nowiUczniowie = 0;
  bool powtarzaj = false;
  bool zastap = false;
  ImportBatch batch;
};

// Cleans `unit` up; when its folder is missing (or holds no common.ini), creates it and writes the
// school kind chosen through `wybor` to its common.ini together with AutoPromocja and
// TylkoNoweWzory = "TAK".
Status ZapewnijJednostke(std::string& unit, WyborJednostki& wybor);

// Where the imported fields of one student go, as ZapewnijUcznia decided.
struct MiejsceUcznia {
  std::filesystem::path plik;         // the document written in the end: <class>/<name>.xml
  bool nowy = false;                  // made afresh from the empty document
  bool liczonyJakoNowy = false;       // no document of this student existed before
  std::filesystem::path doUsuniecia;  // the short-named file this document replaces
};

// Decides the student's document: the existing one under the full name or the short name, or a
// fresh one, asking the replace question (through `rozmowa`, remembered in `run`) when one exists.
// Cleans `fullName` up. Changes nothing on disk: ImportowanyUczen does that when it is saved. A
// document this run has written is seen as written, even when it still waits in the run's batch.
// A "no" to the short-name question keeps the short-named document and writes the imported
// fields into it, as a "no" for the full name does.
Status ZapewnijUcznia(std::string_view unit, std::string_view klasa, std::string_view shortName,
                      std::string& fullName, ImportRun& run, Rozmowa& rozmowa,
                      MiejsceUcznia& miejsce);

// The document of one imported student, written whole or not at all: a fresh document is built
// in memory and reaches the disk only on zapisz().
class ImportowanyUczen {
 public:
  ImportowanyUczen();
  ~ImportowanyUczen();
  ImportowanyUczen(const ImportowanyUczen&) = delete;
  ImportowanyUczen& operator=(const ImportowanyUczen&) = delete;

  // Loads the existing document, as `run` left it, or prepares the fresh one with its initial
  // values.
  Status otworz(const MiejsceUcznia& miejsce, std::string_view displayName, std::string_view klasa,
                ImportRun& run);
  TXMLParser& dokument();
  // Saves into `run`'s batch; a fresh document replaces the target and, once committed, the
  // short-named file it stands for. Adds the student to `run`'s counter when it is new.
  Status zapisz(ImportRun& run);

 private:
  MiejsceUcznia miejsce_;
  std::unique_ptr<TXMLParser> document_;
};

// ZapewnijKlase (cleaning `klasa` up), ZapewnijUcznia and the document it decided on, opened:
// the steps every import takes before it writes a student's fields.
Status przygotujUcznia(std::string_view unit, std::string& klasa, std::string_view shortName,
                       std::string fullName, ImportRun& run, Rozmowa& rozmowa,
                       ImportowanyUczen& uczen);

// Shows the place names (each once, in the order met, empty ones left out) with the locatives
// the table holds, and stores the confirmed rows. Nothing is shown when there are no names. A
// table that cannot be saved has been told to the user; the import then ends.
Status zapytajOOdmiane(const std::vector<std::string>& names, OdmianaMiejscowosci& odmiana,
                       Rozmowa& rozmowa);

// A run cancelled through the wait window: what was imported so far stays.
void zglosPrzerwanie(Rozmowa& rozmowa);
// Commits what `run` has staged; a commit that fails is added to `failure`.
void zatwierdzPrzebieg(ImportRun& run, std::string& failure);
// The end of a run over the students, told to the user: Failed when a student that could not be
// written or a failed commit (`failure`) ended it — the automatic archive `label` holds the state
// before; else Stopped when it was cancelled; nullopt when the run was whole and the caller
// announces its success.
std::optional<ImportOutcome> koniecPrzebiegu(bool cancelled, const std::string& failure,
                                             std::string_view label, std::string_view caption,
                                             Rozmowa& rozmowa);

// Fields written the same way by several imports.
// The birth date in words and its year; nothing for an empty date.
void zapiszDateUrodzenia(TXMLParser& doc, std::string_view isoDate);
// The number in the students' book, on the certificate and on the record sheet.
void zapiszNumerUcznia(TXMLParser& doc, std::string_view number);
// The grammatical endings of a girl ("a", "ka", "a") or a boy ("y", "-", "-").
void zapiszKoncowki(TXMLParser& doc, bool dziewczynka);

// Text ends with no spaces at either side.
std::string obetnij(std::string_view text);

// A unit, class or student name from a file that can name a folder or a student's file once
// cleaned up (a file system takes at most 255 bytes a name); the failure names `what` and `at`.
Status sprawdzNazwe(std::string_view name, std::string_view what, const std::string& at);
// YYYY-MM-DD with digits where the digits go.
bool czyDataIso(std::string_view text);
// A whole number, sign allowed, and nothing else.
bool liczbaCalkowita(std::string_view text, int& value);

}  // namespace cenzurka

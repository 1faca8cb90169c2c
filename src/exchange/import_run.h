#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "store/status.h"

namespace cenzurka {

class Rozmowa;
class TXMLParser;

// The question of TFoWyborJednostki: the school kind of a unit an import has just created. The
// dialog has no way out but a choice, so the answer is always one of kSchoolKinds.
class WyborJednostki {
 public:
  virtual ~WyborJednostki() = default;
  virtual std::string rodzajJednostki(const std::string& unit) = 0;
};

// One execution of an import command: its counter of new students and the repeat-answer flag of
// the replace question with the answer it repeats.
struct ImportRun {
  int nowiUczniowie = 0;
  bool powtarzaj = false;
  bool zastap = false;
};

// Cleans `unit` up; when its folder is missing, creates it and writes the school kind chosen
// through `wybor` to its common.ini together with AutoPromocja and TylkoNoweWzory = "TAK".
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
// Cleans `fullName` up. Changes nothing on disk: ImportowanyUczen does that when it is saved.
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

  // Loads the existing document or prepares the fresh one with its initial values.
  Status otworz(const MiejsceUcznia& miejsce, std::string_view displayName, std::string_view klasa);
  TXMLParser& dokument();
  // Saves; a fresh document replaces the target and the short-named file it stands for. Adds
  // the student to `run`'s counter when it is new.
  Status zapisz(ImportRun& run);

 private:
  MiejsceUcznia miejsce_;
  std::unique_ptr<TXMLParser> document_;
};

// Text ends with no spaces at either side.
std::string obetnij(std::string_view text);

}  // namespace cenzurka

/*
 * Imports students from a gradebook or school office database into the program's student
 * documents. ListaUczniowKrv fills the list, and ImportujKrv takes its ticked rows through two
 * passes: the first secures a unit, class and place for each student, the second fills and saves
 * the documents within one ImportRun. The text `blad` links the steps: once it is set, the
 * remaining work is skipped and the import ends as Failed. zapiszSzczegolyKrv maps one row of
 * details to document fields, with branches for what the two databases hold differently.
 */
#include "exchange/gradebook_database.h"

#include <algorithm>
#include <optional>

#include "exchange/gradebook_import.h"
#include "exchange/import_queries.h"
#include "exchange/school_office_import.h"
#include "registry/auto_archive.h"
#include "store/conversions.h"
#include "store/file_functions.h"
#include "store/rozmowa.h"
#include "store/student_paths.h"
#include "store/xml_parser.h"

namespace cenzurka {

namespace q = zapytania;

namespace {

// Reads the first row only, so it suits queries that return a single student.
std::string tekst(const FirebirdRows& rows, std::string_view kolumna) {
  return asText(rows.value(0, std::string(kolumna)));
}

// Gives nullopt for anything but an integer, a null or a text included, so callers can tell a
// missing number from zero.
std::optional<std::int64_t> liczba(const FirebirdValue& value) {
  if (const auto* number = std::get_if<std::int64_t>(&value)) {
    return *number;
  }
  return std::nullopt;
}

// ImportujKrv uses this name twice, for the archive at its start and in the message after a
// failure, so the two agree.
std::string_view archiwum(ImportKrv rodzaj) {
  return rodzaj == ImportKrv::Dziennik ? kImportZDziennika : kImportZRuvadurovuvu;
}

std::string_view caption(ImportKrv rodzaj) {
  return rodzaj == ImportKrv::Dziennik ? kDziennik2Caption : kSekret2Caption;
}

// The register level of a class: its name's first character as a number.
bool poziomKlasy(std::string_view klasa, int& poziom) {
  // "3b" gives 3; "b3" or an empty name gives false and leaves `poziom` as it was.
  if (klasa.empty() || klasa[0] < '0' || klasa[0] > '9') {
    return false;
  }
  poziom = klasa[0] - '0';
  return true;
}

Status odmienMiejscowosci(FirebirdAttachment& DBMain, OdmianaMiejscowosci& odmiana,
                          Rozmowa& rozmowa) {
  CzytnikBazy baza(DBMain);
  const FirebirdRows rows = baza.wiersze(q::kMiejscowosci, {});
  if (!baza.dobrze()) {
    return Status::failure(baza.blad());
  }
  // Without places there is nothing to decline, so the dialog isn't opened.
  if (rows.rows.empty()) {
    return Status::ok();
  }
  std::vector<DeclensionRow> wiersze;
  for (std::size_t r = 0; r < rows.rows.size(); ++r) {
    const std::string nazwa = asText(rows.value(r, "MIEJSCOWOSC"));
    // Each place is offered with a proposed locative, which the user can confirm or change in the
    // dialog.
    wiersze.push_back({nazwa, locativeOf(nazwa)});
  }
  // No result from the dialog isn't an error: nothing is saved and the import goes on.
  if (const auto potwierdzone = odmiana.podajOdmiane(wiersze)) {
    return saveDeclensionRows(*potwierdzone, rozmowa);
  }
  return Status::ok();
}

}  // namespace

bool ListaUczniowKrv(ImportKrv rodzaj, FirebirdAttachment& DBMain,
                     std::vector<WierszUcznia>& wiersze, Rozmowa& rozmowa) {
  CzytnikBazy baza(DBMain);
  const FirebirdRows rows = baza.wiersze(
      rodzaj == ImportKrv::Dziennik ? q::kUczniowieDziennika : q::kUczniowieSekretariatu, {});
  // The reader keeps its error instead of returning it, so it has to be asked before the rows are
  // used. On this path the caller's list stays as it was.
  if (!baza.dobrze()) {
    rozmowa.message(baza.blad(), std::string(caption(rodzaj)), Icon::Error);
    return false;
  }
  // From here the caller's list is replaced, and it is empty when the database has no students.
  wiersze = wierszeUczniow(rows, "ID_UCZNIOWIE");
  if (wiersze.empty()) {
    rozmowa.message("W wybranej bazie danych nie ma żadnych uczniów. ", "Brak uczniów.",
                    Icon::Warning);
    return false;
  }
  return true;
}

void zapiszSzczegolyKrv(ImportKrv rodzaj, const FirebirdRows& d, TXMLParser& doc) {
  const bool sekretariat = rodzaj == ImportKrv::Sekretariat;
  // Only texts from the school office go through oczyscCudzyslowy; those of the gradebook are
  // written as read.
  const auto czysty = [&](std::string_view kolumna) {
    return sekretariat ? oczyscCudzyslowy(tekst(d, kolumna)) : tekst(d, kolumna);
  };
  if (!sekretariat) {
    doc.writeField("./import_z_dziennika", "TAK");
  }
  doc.writeField("./uczen/rok_urodzenia", tekst(d, "ROK_URODZENIA"));
  doc.writeField(pola::kPesel, tekst(d, "PESEL"));
  doc.writeField("./uczen/imie_nazwisko",
                 tekst(d, "IMIE") + " " + tekst(d, "DRUGIE_IMIE") + " " + tekst(d, "NAZWISKO"));
  const std::optional<std::int64_t> dzien = liczba(d.value(0, "DZIEN_URODZENIA"));
  const std::optional<std::int64_t> miesiac = liczba(d.value(0, "MIESIAC_URODZENIA"));
  // Both numbers are needed: day 5 and month 3 give "5 " and the word for month 3. If either is
  // missing, the field is written empty, not with half a date.
  doc.writeField("./uczen/dzien_miesiac_urodzenia",
                 dzien.has_value() && miesiac.has_value()
                     ? std::to_string(*dzien) + " " +
                           TConversionFunctions::monthWord(static_cast<int>(*miesiac))
                     : std::string());
  // One column feeds two fields, the place in the locative and the place as the database has it.
  const std::string miejsce = tekst(d, "MIEJSCE_URODZENIA");
  doc.writeField(kMiejscowoscUrodzenia, locativeOf(miejsce));
  doc.writeField("./uczen/miejscowosc_urodzenia_m", miejsce);
  doc.writeField("./uczen/wojewodztwo_urodzenia", tekst(d, "WOJEWODZTWO_URODZENIA"));
  if (sekretariat) {
    // The prefix chooses one of three groups of columns: "AZU_" with "ULICA" reads AZU_ULICA. AZU_
    // is the student's address, AZO_ is written after OPIEKUN_OJCIEC and AZM_ after OPIEKUN_MATKA.
    // The five parts are matched by position, so their order must follow what adresSekretariatu
    // expects.
    const auto adres = [&](std::string_view p) {
      const std::string prefix(p);
      return adresSekretariatu({tekst(d, prefix + "KODPOCZTOWY"), tekst(d, prefix + "POCZTA"),
                                tekst(d, prefix + "MIEJSCOWOSC"), tekst(d, prefix + "ULICA"),
                                tekst(d, prefix + "NUMERBUDYNKU")});
    };
    doc.writeField("./uczen/arkusz_ocen/adres_zamieszkania_ucznia", adres("AZU_"));
    doc.writeField("./uczen/arkusz_ocen/imiona_nazwiska_adresy_rodzicow",
                   tekst(d, "OPIEKUN_OJCIEC") + " " + adres("AZO_") + "; " +
                       tekst(d, "OPIEKUN_MATKA") + " " + adres("AZM_"));
  } else {
    // The gradebook's query gives the address in one column, so nothing is assembled, and the
    // parents are written without addresses.
    doc.writeField("./uczen/arkusz_ocen/adres_zamieszkania_ucznia",
                   tekst(d, "ADRES_ZAMIESZKANIA_UCZNIA"));
    doc.writeField("./uczen/arkusz_ocen/imiona_nazwiska_adresy_rodzicow",
                   tekst(d, "OPIEKUN_OJCIEC") + "; " + tekst(d, "OPIEKUN_MATKA"));
  }
  const std::string numer = tekst(d, "NUMER_W_KSIEDZE_UCZNIOW");
  doc.writeField("./uczen/numer_ucznia", numer);
  doc.writeField("./uczen/arkusz_ocen/numer_w_ksiedze_uczniow", numer);
  // The office import writes this field empty, while the gradebook supplies the number.
  doc.writeField("./uczen/numer_w_dzienniku",
                 sekretariat ? std::string() : tekst(d, "NUMER_W_DZIENNIKU"));
  doc.writeField("./uczen/oceny/indywidualny_program", czysty("INDYWIDUALNY_PRZYCZYNA"));
  doc.writeField("./jednostka/nazwa_placowki1", czysty("NAZWA_SZKOLY"));
  doc.writeField("./jednostka/wojewodztwo", tekst(d, "WOJEWODZTWO"));
  doc.writeField(kMiejscowoscJednostki, locativeOf(tekst(d, "MIEJSCOWOSC")));
  doc.writeField("./jednostka/na_podbudowie", czysty("NA_PODBUDOWIE"));
  doc.writeField("./jednostka/imie_szkoly", czysty("IMIENIA"));
  doc.writeField("./jednostka/dlugosc_okresu_nauczania", tekst(d, "ILOSC_POZIOMOW"));
  doc.writeField("./klasa/tytul_zawodowy", czysty("ZAWOD"));
  doc.writeField("./klasa/profil_klasy", czysty("PROFIL"));
  doc.writeField("./klasa/specjalizacja_klasy", czysty("SPECJALIZACJA"));
  if (sekretariat) {
    // Without an admission event both years stay empty.
    const std::optional<std::int64_t> przyjecie = liczba(d.value(0, "ROK_PRZYJECIA"));
    // The two fields form a school year: 2007 gives "2007" and "2008".
    doc.writeField("./uczen/arkusz_ocen/rok_szkolny_przyjecia1",
                   przyjecie.has_value() ? std::to_string(*przyjecie) : std::string());
    doc.writeField("./uczen/arkusz_ocen/rok_szkolny_przyjecia2",
                   przyjecie.has_value() ? std::to_string(*przyjecie + 1) : std::string());
    const std::optional<std::int64_t> przyjetyNa = liczba(d.value(0, "PPOZIOM"));
    // A missing level and a zero both count as admission to level 1.
    const int poziomPrzyjecia =
        przyjetyNa.has_value() && *przyjetyNa != 0 ? static_cast<int>(*przyjetyNa) : 1;
    doc.writeField("./uczen/arkusz_ocen/przyjety_do_klasy",
                   TConversionFunctions::levelWord(poziomPrzyjecia));
  }
  // Level 2 gives the word for 2 here and the word for 3 as the class promoted to. Without a level
  // both fields are written empty.
  const std::optional<std::int64_t> poziom = liczba(d.value(0, "POZIOM"));
  doc.writeField("./klasa/uczeszczal_do_klasy",
                 poziom.has_value() ? TConversionFunctions::levelWord(static_cast<int>(*poziom))
                                    : std::string());
  doc.writeField("./klasa/promowany_do_klasy",
                 poziom.has_value() ? TConversionFunctions::levelWord(static_cast<int>(*poziom) + 1)
                                    : std::string());
  const std::string plec = tekst(d, "PLEC");
  // Only the first letter decides and an empty value counts as 'M'. With any other letter
  // zapiszKoncowkiPlci isn't called.
  const char pierwsza = plec.empty() ? 'M' : plec[0];
  if (pierwsza == 'K' || pierwsza == 'M') {
    zapiszKoncowkiPlci(doc, pierwsza == 'K');
  }
}

ImportOutcome ImportujKrv(ImportKrv rodzaj, FirebirdAttachment& DBMain,
                          const std::vector<WierszUcznia>& wiersze, WyborJednostki& wybor,
                          OdmianaMiejscowosci& odmiana, Rozmowa& rozmowa) {
  // Comes before the first pass, which already creates units and classes, and not just before the
  // documents are written.
  AutoArchiwum(archiwum(rodzaj));
  const bool dziennik = rodzaj == ImportKrv::Dziennik;
  ImportRun run;
  TTablicaImportSekret wybrani;
  std::string blad;
  // The rows are taken from last to first, and `wybrani` keeps that order for the second pass. The
  // condition on `blad` ends the loop after the first student who can't be placed.
  for (auto it = wiersze.rbegin(); it != wiersze.rend() && blad.empty(); ++it) {
    if (!it->zaznaczony) {
      continue;
    }
    TImportSekret rekord;
    rekord.id = it->id;
    // Names from the database are passed through PoprawNazwe before they serve as unit, class and
    // student names.
    rekord.jednostka = TFileFunctions::PoprawNazwe(obetnij(it->skrot));
    rekord.klasa = TFileFunctions::PoprawNazwe(obetnij(it->kodKlasy));
    const std::string krotka = TFileFunctions::PoprawNazwe(it->nazwiskoImie);
    // The office import adds the second name when there is one; otherwise, and for the gradebook,
    // `nazwa` equals `krotka`. ZapewnijUcznia gets both forms.
    rekord.nazwa = !dziennik && !it->drugieImie.empty()
                       ? TFileFunctions::PoprawNazwe(it->nazwiskoImie + " " + it->drugieImie)
                       : krotka;
    // A class needs its unit and a student needs the class, so each step runs only if the one
    // before succeeded. `placed` then still holds the first error for the message.
    Status placed = ZapewnijJednostke(rekord.jednostka, wybor);
    if (placed) {
      placed = TFileFunctions::ZapewnijKlase(rekord.jednostka, rekord.klasa);
    }
    if (placed) {
      placed = ZapewnijUcznia(rekord.jednostka, rekord.klasa, krotka, rekord.nazwa, run, rozmowa,
                              rekord.miejsce);
    }
    if (!placed) {
      blad = "Nie można przygotować ucznia " + it->nazwiskoImie + ": " + placed.error();
    }
    // Reached after a failure too, but then `blad` is set and the second pass, which reads these
    // records, doesn't run.
    wybrani.push_back(std::move(rekord));
  }
  // An empty selection is told as a warning and returns Stopped, which keeps it apart from a
  // failed import.
  if (blad.empty() && wybrani.empty()) {
    rozmowa.message(std::string(kNieZaznaczono), std::string(kNieZaznaczonoCaption), Icon::Warning);
    return ImportOutcome::Stopped;
  }
  // The conditions are tested from left to right, so the question appears only in an office import
  // whose students have all been placed. Any answer but Yes means no.
  const bool osiagniecia =
      blad.empty() && !dziennik &&
      rozmowa.ask(std::string(kPytanieOsiagniecia), std::string(kPytanieOsiagnieciaCaption),
                  Icon::Question, Buttons::YesNo) == Answer::Yes;
  // The declension dialog comes after the places are secured and before the first document is
  // opened, so an error here leaves the documents unfilled.
  if (blad.empty()) {
    if (Status odmienione = odmienMiejscowosci(DBMain, odmiana, rozmowa); !odmienione) {
      blad = odmienione.error();
    }
  }
  if (blad.empty()) {
    CzytnikBazy baza(DBMain);
    WaitWindow& wait = rozmowa.waitWindow();
    wait.ShowWaitWindow("Proszę czekać", 1, static_cast<int>(wybrani.size()), 0);
    // Closes the wait window however the block is left, by `break` as well, so it is gone before
    // the final messages appear.
    const WaitWindowGuard closes(wait);
    for (const TImportSekret& rekord : wybrani) {
      wait.StepWaitProgress();
      int poziom = 0;
      Status done = Status::ok();
      // The level is needed by the gradebook import alone. A class such as "b3" stops the import
      // at this student, before the document is opened.
      if (dziennik && !poziomKlasy(rekord.klasa, poziom)) {
        done = Status::failure("nazwa klasy " + rekord.klasa + " nie zaczyna się od cyfry.");
      }
      ImportowanyUczen uczen;
      if (done) {
        done = uczen.otworz(rekord.miejsce, rekord.nazwa, rekord.klasa, run);
      }
      if (done) {
        if (dziennik) {
          zapiszUczniaDziennika(baza, uczen.dokument(), rekord.id, poziom);
        } else {
          zapiszUczniaSekretariatu(baza, DBMain, uczen.dokument(), rekord.id, osiagniecia);
        }
        // The two functions above report nothing themselves; a failed query shows only in `baza`.
        // Checking before zapisz keeps a student read in part from being saved.
        if (!baza.dobrze()) {
          done = Status::failure(baza.blad());
        }
      }
      if (done) {
        done = uczen.zapisz(run);
      }
      if (!done) {
        blad = "Nie można zaimportować ucznia " + rekord.nazwa + ": " + done.error();
        break;
      }
    }
    // Called after a failed student as well as after full success, and told which by `blad`. It
    // isn't called when the preparation failed, as no document was opened then.
    zatwierdzPrzebieg(run, blad);
  }
  // Handles errors from both passes. The message includes the number of documents already
  // committed, because a failed import may still have changed some.
  if (!blad.empty()) {
    const std::string powod =
        dziennik ? "Import danych nie powiódł się. Aby dokończyć operację konieczne jest ponowne "
                   "przeprowadzenie importu.\r\n" +
                       blad
                 : blad;
    rozmowa.message(komunikatPrzerwania(powod, run.batch.committedDocuments(), archiwum(rodzaj)),
                    "Błąd importu danych", Icon::Error);
    return ImportOutcome::Failed;
  }
  // The gradebook import leaves work for the user, assigning certificate templates and filling in
  // grades, so its success message names these steps.
  if (dziennik) {
    rozmowa.message(
        "Import danych wykonany pomyślnie. Teraz należy przypisać uczniom właściwe wzory "
        "świadectw w module UCZNIOWIE, a następnie skorzystać z funkcji UZUPEŁNIJ OCENAMI Z "
        "DZIENNIKA KRV/pliku SOU znajdującej się w module WYPEŁNIANIE. ",
        "Koniec importu", Icon::Information);
  } else {
    rozmowa.message("Import danych wykonany pomyślnie", "Koniec importu", Icon::Information);
  }
  return ImportOutcome::Done;
}

}  // namespace cenzurka

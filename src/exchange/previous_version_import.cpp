/*
 * Carries students from a Firebird certificate database into XML student documents, in steps that
 * must run in order. PrzygotujUczniowSwiad picks a year and its students, WybierzUczniowSwiad
 * turns ticked rows into records and creates absent documents, PrzypiszWzor binds templates to
 * them, and ImportujSwiad fills them. Binding has to precede filling, because the template's
 * numbers P, L and F decide which numbered field takes which grade. ImportUcznia does the filling
 * for one student in a loaded document; read errors stay in the shared CzytnikBazy, which
 * ImportujSwiad tests before it saves.
 */
#include "exchange/previous_version_import.h"

#include <algorithm>
#include <charconv>

#include "exchange/import_queries.h"
#include "filling/declension.h"
#include "registry/auto_archive.h"
#include "registry/bulk_assignment.h"
#include "store/file_functions.h"
#include "store/rozmowa.h"
#include "store/student_paths.h"
#include "store/xml_parser.h"
#include "templates/swiadparam.h"

namespace cenzurka {

namespace fs = std::filesystem;
namespace q = zapytania;

namespace {

// Numbered fields of the grade table; rows beyond them have no field and are passed over.
constexpr int kPrzedmioty = 40;
// Numbering starts at 1, so each limit is also the highest number appended to its field names:
// four profile subjects end at przedmiot_profilu4.
constexpr int kZajeciaWProfilu = 12;
constexpr int kZajeciaDodatkowe = 7;
constexpr int kPrzedmiotyPisemne = 2;
constexpr int kOcenyPisemne = 3;
constexpr int kPrzedmiotyUstne = 3;
constexpr int kOcenyUstne = 4;
constexpr int kPrzedmiotyProfilu = 4;

constexpr std::string_view kOceny = "./uczen/oceny/";

// Builds the path of a numbered grade field: pole("ocena", 3) gives "./uczen/oceny/ocena3".
std::string pole(std::string_view nazwa, int numer) {
  return std::string(kOceny) + std::string(nazwa) + std::to_string(numer);
}

std::string tekst(const FirebirdRows& rows, std::string_view kolumna, std::size_t row = 0) {
  return asText(rows.value(row, std::string(kolumna)));
}

// Null, text and other non-integer values come out as 0, so a caller that must tell a missing id
// from a real one has to test isNull first, as opisowa() does.
std::int64_t liczba(const FirebirdValue& value) {
  const auto* number = std::get_if<std::int64_t>(&value);
  return number != nullptr ? *number : 0;
}

// The text from its seventh character on: a name "język …" without the word and its space.
std::string odSiodmegoZnaku(std::string_view text) {
  // Counts characters, not bytes: in UTF-8 a byte of the form 10xxxxxx continues the letter before
  // it. "język " is six characters but seven bytes, so cutting six bytes would leave its space in
  // front. A text of six characters or fewer gives an empty result.
  std::size_t pos = 0;
  for (int chars = 0; chars < 6 && pos < text.size(); ++chars) {
    ++pos;
    while (pos < text.size() && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80) {
      ++pos;
    }
  }
  return std::string(text.substr(pos));
}

bool zawiera(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// Writes a day-and-month field and a year field from a date column, when it holds a date.
void zapiszDate(TXMLParser& doc, const FirebirdValue& value, std::string_view dzienMiesiacPole,
                std::string_view rokPole) {
  // An empty day-and-month text means the column held no usable date; both fields then keep what
  // the document already had, so they cannot end up describing two different dates.
  const std::string iso = asText(value);
  if (dzienMiesiac(iso).empty()) {
    return;
  }
  doc.writeField(dzienMiesiacPole, dzienMiesiac(iso));
  doc.writeField(rokPole, rokDaty(iso));
}

// The zero defaults stand for a student without a template: jezykiObce() then does nothing and
// przedmiotyObowiazkowe() takes the languages from its own query.
struct Parametry {
  int P = 0;  // certificate row of the first foreign language
  int L = 0;  // number of foreign-language rows
  int F = 0;  // rows whose names the template prints itself
};

// One student's import: S the student, Y the year, C the student's class.
class ImportUcznia {
 public:
  // Keeps references to the reader and the document, so both must outlive the object;
  // ImportujSwiad uses it as a temporary within one loop pass.
  ImportUcznia(CzytnikBazy& baza, TXMLParser& doc, std::int64_t S, std::int64_t Y, bool oceny,
               const Parametry& parametry)
      : baza_(baza), doc_(doc), S_(S), Y_(Y), oceny_(oceny), p_(parametry) {}

  // Runs the whole import of one student and reports no result. Queries are not checked here one
  // by one: the caller must ask the reader whether it is still good before saving the document.
  void wykonaj() {
    osoba();
    numerPromocjaRok();
    // Has to stand before jednostkaIKlasa() and the grade methods, whose queries take C_ as a
    // parameter; until this line it is 0.
    C_ = liczba(baza_.pierwszy(q::kUczen, {S_}, "KLA_ID"));
    jednostkaIKlasa();
    if (oceny_) {
      opisoweOceny();
    }
    // Exactly "T" selects the descriptive form. A missing row or other value leads to the numbered
    // subjects, whose names are written even when grades are not wanted; the descriptive branch
    // writes nothing without grades.
    const bool opisowa = asText(baza_.pierwszy(q::kKlasaUcznia, {Y_, S_}, "OCENY_OPISOWE")) == "T";
    if (!opisowa) {
      jezykiObce();
      przedmiotyObowiazkowe();
      numerowane(q::kZajeciaWProfilu, "zajecia_w_profilu", kZajeciaWProfilu);
      numerowane(q::kZajeciaDodatkowe, "zajecia_dodatkowe", kZajeciaDodatkowe);
    } else if (oceny_) {
      klasaOpisowa();
    }
    if (oceny_) {
      const FirebirdRows uwagi = baza_.wiersze(q::kDodatkoweSwiadectwo, {C_, Y_, S_});
      doc_.writeField("./uczen/oceny/szczegolne_osiagniecia",
                      tekst(uwagi, "SZCZEGOLNE_OSIAGNIECIASEM2"));
      doc_.writeField("./uczen/oceny/indywidualny_program", tekst(uwagi, "INFO2"));
    }
    // Both exam parts share one method and differ in their queries, field names and limits. The
    // subject names are imported without grades too, so the call does not depend on oceny_.
    matura(q::kMaturaPisemnaPolski, q::kMaturaPisemnaInne, "ocena_pisemna", kOcenyPisemne,
           "przedmiot_pisemny", kPrzedmiotyPisemne);
    matura(q::kMaturaUstnaPolski, q::kMaturaUstnaInne, "ocena_ustna", kOcenyUstne,
           "przedmiot_ustny", kPrzedmiotyUstne);
  }

 private:
  void osoba() {
    const FirebirdRows o = baza_.wiersze(q::kOsoba, {S_});
    zapiszDate(doc_, o.value(0, "DATAUR"), "./uczen/dzien_miesiac_urodzenia",
               "./uczen/rok_urodzenia");
    doc_.writeField("./uczen/imie_nazwisko",
                    tekst(o, "IMIE") + " " + tekst(o, "IMIE2") + " " + tekst(o, "NAZWISKO"));
    const std::string miasto = tekst(o, "MIASTOURDOP");
    // The birthplace is stored twice: here in the locative, for use inside a sentence, and below
    // in the form the database gives.
    doc_.writeField(kMiejscowoscUrodzenia, locativeOf(miasto));
    doc_.writeField("./uczen/miejscowosc_urodzenia_m", miasto);
    doc_.writeField("./uczen/wojewodztwo_urodzenia", tekst(o, "WOJEWODZTWOUR"));
    doc_.writeField(pola::kPesel, tekst(o, "PESEL"));
    zapiszKoncowkiPlci(doc_, tekst(o, "PLEC") == "K");
  }

  void numerPromocjaRok() {
    // The register number may arrive as an integer or as text, and both end up as plain decimal
    // digits. Null or another type leaves the document's number untouched.
    const FirebirdValue numer = baza_.pierwszy(q::kNumerKsiegi, {S_}, "NRKSIEGA");
    if (const auto* n = std::get_if<std::int64_t>(&numer)) {
      doc_.writeField("./uczen/numer_ucznia", std::to_string(*n));
    } else if (const auto* t = std::get_if<std::string>(&numer)) {
      long long value = 0;
      const auto [end, error] = std::from_chars(t->data(), t->data() + t->size(), value);
      // The whole text must be a number: "0012" is written as "12", while "12/3", " 12" and a
      // value too large for long long write nothing.
      if (!t->empty() && error == std::errc() && end == t->data() + t->size()) {
        doc_.writeField("./uczen/numer_ucznia", std::to_string(value));
      }
    }
    // A missing promotion row counts as not promoted, because anything but "T" gives false; the
    // two fields below must follow the same flag to agree with each other.
    const bool promowany = asText(baza_.pierwszy(q::kPromocja, {Y_, S_}, "PROMOCJA")) == "T";
    doc_.writeField("./uczen/kreskalubnie", promowany ? "-" : "nie");
    doc_.writeField("./uczen/ilube", promowany ? "ę" : "i");
    const std::string rok = asText(baza_.pierwszy(q::kRokSzkolny, {Y_}, "ROK"));
    // "2003/2004" is split into "2003" and "2004". Without a slash, substr with npos keeps the
    // whole text as the first year and the second field is emptied.
    const std::size_t slash = rok.find('/');
    doc_.writeField("./jednostka/rok_szkolny1", rok.substr(0, slash));
    doc_.writeField("./jednostka/rok_szkolny2",
                    slash == std::string::npos ? std::string() : rok.substr(slash + 1));
  }

  void jednostkaIKlasa() {
    const FirebirdRows j = baza_.wiersze(q::kJednostkaUcznia, {Y_, S_});
    doc_.writeField("./jednostka/wojewodztwo", tekst(j, "WOJEWODZTWOSW"));
    doc_.writeField("./jednostka/miejscowosc", tekst(j, "MIASTOSW"));
    doc_.writeField("./jednostka/na_podbudowie", tekst(j, "NAPODBUDOWIE"));
    doc_.writeField("./jednostka/imie_szkoly", tekst(j, "IMIENIA"));
    doc_.writeField("./jednostka/numer_szkoly", tekst(j, "NRSZKOLY"));
    doc_.writeField("./jednostka/nazwa_placowki1", tekst(j, "NAZWASW"));
    doc_.writeField("./jednostka/nazwa_placowki2", tekst(j, "NAZWASW2"));
    doc_.writeField("./jednostka/dlugosc_okresu_nauczania", tekst(j, "LICZBAPOZIOMOW"));

    // Unlike the unit query above, this one also needs the class id, hence the earlier assignment
    // of C_.
    const FirebirdRows k = baza_.wiersze(q::kKlasaSwiadectwa, {Y_, C_, S_});
    zapiszDate(doc_, k.value(0, "DATARADYSEM2"), "./jednostka/dzien_miesiac_rady",
               "./jednostka/rok_rady");
    zapiszDate(doc_, k.value(0, "WYSTDATASW"), "./jednostka/dzien_miesiac_wystawienia",
               "./jednostka/rok_wystawienia");
    doc_.writeField("./jednostka/miejscowosc_wystawienia", tekst(k, "WYSTMIEJSCOWOSCSW"));
    doc_.writeField("./klasa/uczeszczal_do_klasy", tekst(k, "UCZESZCZALSW"));
    doc_.writeField("./klasa/promowany_do_klasy", tekst(k, "PROMOCJASW"));
    doc_.writeField("./klasa/PKE_w", tekst(k, "WMATSW"));
    zapiszDate(doc_, k.value(0, "ZDALDATA"), "./klasa/egzamin_zawodowy_dzien_miesiac",
               "./klasa/egzamin_zawodowy_rok");
    doc_.writeField("./klasa/tytul_zawodowy", tekst(k, "TYTULDYP"));

    // One name from the class type fills three fields, so a change to its source affects all three
    // together.
    const std::string typ = asText(baza_.pierwszy(q::kTypKlasy, {Y_, S_}, "NAZWASW"));
    doc_.writeField("./klasa/profil_klasy", typ);
    doc_.writeField("./klasa/specjalizacja_klasy", typ);
    doc_.writeField("./klasa/zawod_klasy", typ);

    // This date is read from the student's own row, not from the class row k used for the other
    // dates.
    zapiszDate(doc_, baza_.pierwszy(q::kUczen, {S_}, "DATAEGZMATSW"),
               "./klasa/matura_dzien_miesiac", "./klasa/matura_rok");

    const FirebirdRows profil = baza_.wiersze(q::kPrzedmiotyProfiluKlasy, {Y_, S_});
    // Stops at four subjects. When the class has fewer, the remaining numbered fields are not
    // cleared and keep their earlier content.
    for (std::size_t r = 0; r < profil.rows.size() && r < kPrzedmiotyProfilu; ++r) {
      doc_.writeField("./klasa/przedmiot_profilu" + std::to_string(r + 1),
                      tekst(profil, "NAZWASW", r));
    }
  }

  // Works in two queries: the kind and subject name give the subject's id for this class, year and
  // student, and that id gives the grade. The result is empty when no subject matches.
  std::string opisowa(std::string_view rodzaj, std::string_view przedmiot) {
    const FirebirdValue id = baza_.pierwszy(
        q::kPrzedmiotOpisowy, {C_, Y_, std::string(rodzaj), std::string(przedmiot), S_}, "PRZ_ID");
    // Tested before liczba(), which would turn null into 0 and send the second query after a
    // subject with that id.
    if (isNull(id)) {
      return {};
    }
    return asText(baza_.pierwszy(q::kOcenaOpisowa, {Y_, S_, liczba(id)}, "NAZWA"));
  }

  void opisoweOceny() {
    // One lookup: the first two texts are the search keys in the database and the third is the
    // field name under "./uczen/oceny/". The keys must match the stored spelling, which may differ
    // between kind and subject, as in "funkc. osobiste i społ.".
    struct Wyszukanie {
      std::string_view rodzaj;
      std::string_view przedmiot;
      std::string_view pole;
    };
    static constexpr Wyszukanie kWyszukania[] = {
        {"plastyka", "plastyka", "plastyka_opisowe"},
        {"ocena opisowa - zachowanie", "zachowanie", "zachowanie_opisowe"},
        {"muzyka z rytmiką", "muzyka z rytmiką", "muzyka_z_rytmika_opisowe"},
        {"funkcjonowanie w środowisku", "funkcjonowanie w środowisku",
         "funkcjonowanie_w_srodowisku_opisowe"},
        {"funkcjonowanie osobiste i społeczne", "funkc. osobiste i społ.",
         "funkcjonowanie_osobiste_opisowe"},
        {"muzyka", "muzyka", "muzyka_opisowe"},
        {"technika", "technika", "technika_opisowe"},
        {"przysposobienie do pracy", "przysposobienie do pracy",
         "przysposobienie_do_pracy_opisowe"},
        {"zachowanie", "zachowanie", "ocena_zachowanie"},
        {"tradycyjna", "religia/etyka", "ocena_religia"},
    };
    for (const Wyszukanie& w : kWyszukania) {
      // The result is written even when empty, so a repeated import clears an old description;
      // zapiszOcene() by contrast leaves its field alone when no grade is found.
      doc_.writeField(std::string(kOceny) + std::string(w.pole), opisowa(w.rodzaj, w.przedmiot));
    }
    // Physical education is looked up under two spellings. The full one is tried when the short
    // one gives no subject or an empty grade, and the field is written once, after both.
    std::string wf = opisowa("WF", "WF");
    if (wf.empty()) {
      wf = opisowa("wychowanie fizyczne", "wychowanie fizyczne");
    }
    doc_.writeField("./uczen/oceny/wychowanie_fizyczne_opisowe", wf);
  }

  // The final grade of a subject; nullopt-like empty flag when there is none.
  bool ocenaKoncowa(std::string_view sql, std::int64_t przedmiot, std::string& ocena) {
    const FirebirdRows rows = baza_.wiersze(sql, {przedmiot, S_, Y_});
    // A row decides whether there is a grade, not its text. Without one, ocena is left as the
    // caller set it.
    if (rows.rows.empty()) {
      return false;
    }
    ocena = tekst(rows, "NAZWA");
    return true;
  }

  void zapiszOcene(std::string_view sql, std::int64_t przedmiot, const std::string& cel) {
    if (std::string ocena; ocenaKoncowa(sql, przedmiot, ocena)) {
      doc_.writeField(cel, ocena);
    }
  }

  // Names and grades of languages are numbered differently: names take 1 to L, grades the
  // certificate rows from P on. With P = 3 and L = 2 the first language goes to przedmiot1 and
  // ocena3, the second to przedmiot2 and ocena4.
  void jezykiObce() {
    if (p_.L < 1 || p_.P < 1) {
      return;
    }
    const FirebirdRows rows = baza_.wiersze(q::kJezykiObce, {C_, Y_, S_});
    // Languages beyond the template's L rows are dropped, and when the student has fewer, the loop
    // ends with the query's rows.
    for (int k = 1; k <= p_.L && static_cast<std::size_t>(k) <= rows.rows.size(); ++k) {
      const std::size_t r = static_cast<std::size_t>(k - 1);
      const std::string nazwa = tekst(rows, "NAZWASW", r);
      // Only the name depends on this test; the grade below is looked up for the row either way.
      if (zawiera(nazwa, "język ") && k <= kPrzedmioty) {
        doc_.writeField(pole("przedmiot", k), odSiodmegoZnaku(nazwa));
      }
      const int slot = p_.P + k - 1;
      if (oceny_ && slot <= kPrzedmioty) {
        zapiszOcene(q::kOcenaKoncowaJezyka, liczba(rows.value(r, "PRZ_ID")), pole("ocena", slot));
      }
    }
  }

  // Keeps two counters, p for the certificate row of a grade and m for the next name field. With P
  // = 3, L = 2 and F = 4 the first two subjects fill ocena1 and ocena2 without names, the third
  // jumps to ocena5 and przedmiot3, the fourth takes ocena6 and przedmiot4.
  void przedmiotyObowiazkowe() {
    // With no language rows in the template the languages come in this list; otherwise
    // jezykiObce() handles them and the query without them is used, or they would appear twice.
    const std::string_view sql =
        (p_.P != 0 || p_.L != 0) ? q::kPrzedmiotyObowiazkowe : q::kPrzedmiotyObowiazkoweZJezykami;
    const FirebirdRows rows = baza_.wiersze(sql, {C_, Y_, S_});
    int p = 1;
    // Name fields 1 to L belong to jezykiObce(), so the other subjects begin right after them.
    int m = p_.L + 1;
    for (std::size_t r = 0; r < rows.rows.size(); ++r) {
      // Steps over the rows of the foreign languages so that their grades are not overwritten.
      // With P = 0 the condition is never met, since p starts at 1.
      if (p == p_.P) {
        p = p_.P + p_.L;
      }
      const std::int64_t id = liczba(rows.value(r, "PRZ_ID"));
      const std::string nazwa = asText(baza_.pierwszy(q::kPrzedmiot, {id}, "NAZWASW"));
      // Skipped before either counter moves, so no gap appears in the numbering. opisoweOceny()
      // writes these two to fields of their own, ocena_religia and ocena_zachowanie.
      if (nazwa == "religia/etyka" || nazwa == "zachowanie") {
        continue;
      }
      if (oceny_ && p <= kPrzedmioty) {
        zapiszOcene(q::kOcenaKoncowa, id, pole("ocena", p));
      }
      // The template prints the names of rows up to F itself, so they use up no name field and m
      // stays where it is.
      if (p > p_.F) {
        if (m <= kPrzedmioty) {
          doc_.writeField(pole("przedmiot", m), tekst(rows, "NAZWASW", r));
        }
        ++m;
      }
      ++p;
    }
  }

  // Name and grade share one number here, for example zajecia_w_profilu1 and
  // zajecia_w_profilu_ocena1, and no row is skipped, so the database order is the order on the
  // certificate.
  void numerowane(std::string_view sql, std::string_view nazwaPola, int limit) {
    const FirebirdRows rows = baza_.wiersze(sql, {C_, Y_, S_});
    for (std::size_t r = 0; r < rows.rows.size() && r < static_cast<std::size_t>(limit); ++r) {
      const int l = static_cast<int>(r) + 1;
      if (oceny_) {
        zapiszOcene(q::kOcenaKoncowa, liczba(rows.value(r, "PRZ_ID")),
                    pole(std::string(nazwaPola) + "_ocena", l));
      }
      doc_.writeField(pole(nazwaPola, l), tekst(rows, "NAZWASW", r));
    }
  }

  // Gathers the descriptive grades of a class's subjects into one text, with "<BR>" after each
  // grade. The list query knows only class and year; the student comes in through ocenaKoncowa().
  std::string opisyKlasy(std::string_view sql, bool zNazwami) {
    const FirebirdRows rows = baza_.wiersze(sql, {C_, Y_});
    std::string opis;
    for (std::size_t r = 0; r < rows.rows.size(); ++r) {
      const std::int64_t id = liczba(rows.value(r, "PRZ_ID"));
      // Matches the word anywhere in the name, because opisoweOceny() gives behaviour its own
      // fields.
      if (zawiera(asText(baza_.pierwszy(q::kPrzedmiot, {id}, "NAZWA")), "zachowanie")) {
        continue;
      }
      if (zNazwami) {
        opis += tekst(rows, "NAZWASW", r) + " - ";
      }
      if (std::string ocena; ocenaKoncowa(q::kOcenaKoncowa, id, ocena)) {
        opis += ocena + "<BR>";
      }
    }
    return opis;
  }

  // Obligatory subjects are joined as bare descriptions, additional ones with the subject name in
  // front.
  void klasaOpisowa() {
    doc_.writeField("./uczen/oceny/zajecia_obowiazkowe_opisowe",
                    opisyKlasy(q::kOpisoweObowiazkowe, false));
    doc_.writeField("./uczen/oceny/zajecia_dodatkowe_opisowe",
                    opisyKlasy(q::kOpisoweDodatkowe, true));
  }

  // Looks up the grade by the row's PRZEM_ID, not the PRZ_ID used for school subjects. Returns
  // false and leaves ocena alone when there is no grade row.
  bool ocenaEgzaminu(const FirebirdRows& rows, std::size_t r, std::string& ocena) {
    const FirebirdRows grade =
        baza_.wiersze(q::kOcenaEgzaminu, {liczba(rows.value(r, "PRZEM_ID")), S_, Y_});
    if (grade.rows.empty()) {
      return false;
    }
    ocena = tekst(grade, "NAZWA");
    return true;
  }

  // Polish takes grade field 1, so the other exams are shifted by one: the second of them goes to
  // ocena_pisemna3 but przedmiot_pisemny2. The limits passed for each part fit this shift, with
  // one more grade than names.
  void matura(std::string_view polski, std::string_view inne, std::string_view polePolskiej,
              int ocenyLimit, std::string_view polePrzedmiotu, int przedmiotyLimit) {
    if (oceny_) {
      const FirebirdRows rows = baza_.wiersze(polski, {Y_, S_});
      if (std::string ocena; !rows.rows.empty() && ocenaEgzaminu(rows, 0, ocena)) {
        doc_.writeField(pole(polePolskiej, 1), ocena);
      }
    }
    const FirebirdRows rows = baza_.wiersze(inne, {Y_, S_});
    for (std::size_t r = 0; r < rows.rows.size(); ++r) {
      const int j = static_cast<int>(r) + 1;
      // The flag and the limit are tested before ocenaEgzaminu(), so no query is made for a grade
      // that would not be written.
      if (std::string ocena; oceny_ && j + 1 <= ocenyLimit && ocenaEgzaminu(rows, r, ocena)) {
        doc_.writeField(pole(polePolskiej, j + 1), ocena);
      }
      if (j <= przedmiotyLimit) {
        doc_.writeField(pole(polePrzedmiotu, j), tekst(rows, "NAZWASW", r));
      }
    }
  }

  CzytnikBazy& baza_;
  TXMLParser& doc_;
  std::int64_t S_;
  std::int64_t Y_;
  std::int64_t C_ = 0;
  bool oceny_;
  Parametry p_;
};

// An empty template name is a success that leaves the zeros in p. Otherwise the three numbers are
// read in turn, and the first failure ends the reading with a message naming the template.
Status parametryWzoru(const std::string& wzor, Parametry& p) {
  if (wzor.empty()) {
    return Status::ok();
  }
  Status read = readSwiadparamInt(wzor, kPozJezykaSwiad, p.P);
  if (read) {
    read = readSwiadparamInt(wzor, kLiczbaJezykowSwiad, p.L);
  }
  if (read) {
    read = readSwiadparamInt(wzor, kLiczbaStalychSwiad, p.F);
  }
  if (!read) {
    return Status::failure(read.error() + " Wzór " + wzor + ", plik szablony/swiadparam.ini.");
  }
  return Status::ok();
}

}  // namespace

bool PrzygotujUczniowSwiad(FirebirdAttachment& DBMain, UczniowieRoku& uczniowie, Rozmowa& rozmowa) {
  CzytnikBazy baza(DBMain);
  const FirebirdRows lata = baza.wiersze(q::kRokiSzkolne, {});
  // Takes the first year that has students, so the order of the year query decides which one it
  // is. A failed read ends the loop and is told apart below from a database without students.
  for (std::size_t r = 0; r < lata.rows.size() && baza.dobrze(); ++r) {
    const std::int64_t rok = liczba(lata.value(r, "ROK_ID"));
    const FirebirdRows rows = baza.wiersze(q::kUczniowieRoku, {rok});
    if (!rows.rows.empty()) {
      uczniowie.rokId = rok;
      uczniowie.wiersze = wierszeUczniow(rows, "IDOSOBY");
      return true;
    }
  }
  if (!baza.dobrze()) {
    rozmowa.message(baza.blad(), std::string(kImportSwiadCaption), Icon::Error);
    return false;
  }
  rozmowa.message("W podanej bazie danych nie istnieje żaden uczeń. Nie można zaimportować danych.",
                  "Nie znaleziono danych do zaimportowania.", Icon::Warning);
  return false;
}

bool WybierzUczniowSwiad(const std::vector<WierszUcznia>& wiersze, WyborJednostki& wybor,
                         Rozmowa& rozmowa, TTablicaImportSwiad& wybrani) {
  // Emptied first so that a second pass through this step does not add to the earlier choice.
  // After a failure the list may still hold the students handled so far; the return value decides
  // whether it can be used.
  wybrani.clear();
  if (std::none_of(wiersze.begin(), wiersze.end(),
                   [](const WierszUcznia& w) { return w.zaznaczony; })) {
    rozmowa.message(std::string(kNieZaznaczono), std::string(kNieZaznaczonoCaption), Icon::Warning);
    return false;
  }
  ImportRun run;
  for (auto it = wiersze.rbegin(); it != wiersze.rend(); ++it) {
    if (!it->zaznaczony) {
      continue;
    }
    TImportSwiad rekord;
    rekord.id = it->id;
    // These three become folder and file names, so they go through PoprawNazwe before a path is
    // built, and the record keeps the corrected forms for later steps.
    rekord.jednostka = TFileFunctions::PoprawNazwe(it->skrot);
    rekord.klasa = TFileFunctions::PoprawNazwe(it->kodKlasy);
    rekord.nazwa = TFileFunctions::PoprawNazwe(it->nazwiskoImie);
    Status made = ZapewnijJednostke(rekord.jednostka, wybor);
    if (made) {
      made = TFileFunctions::ZapewnijKlase(rekord.jednostka, rekord.klasa);
    }
    if (made) {
      rekord.miejsce.plik =
          TFileFunctions::SciezkaUcznia(rekord.jednostka, rekord.klasa, rekord.nazwa);
      // Appended rather than set with replace_extension, which would cut a name at its last dot:
      // "A.B" would become "A.xml" instead of "A.B.xml".
      rekord.miejsce.plik += ".xml";
      // Settled before the existence test, so that two ticked rows leading to one path find the
      // document the first of them made instead of creating it again.
      made = run.batch.settle(rekord.miejsce.plik);
    }
    std::error_code error;
    if (made && !fs::exists(rekord.miejsce.plik, error)) {
      MiejsceUcznia nowe{rekord.miejsce.plik, true, true, {}};
      ImportowanyUczen uczen;
      made = uczen.otworz(nowe, rekord.nazwa, rekord.klasa, run);
      if (made) {
        made = uczen.zapisz(run);
      }
    }
    if (!made) {
      std::string failure =
          "Nie można przygotować ucznia " + it->nazwiskoImie + ": " + made.error();
      zatwierdzPrzebieg(run, failure);
      rozmowa.message(failure, std::string(kImportSwiadCaption), Icon::Error);
      return false;
    }
    wybrani.push_back(std::move(rekord));
  }
  // The students are read back next: their templates are shown and assigned.
  if (Status committed = run.batch.commit(); !committed) {
    rozmowa.message(committed.error(), std::string(kImportSwiadCaption), Icon::Error);
    return false;
  }
  return true;
}

// Keeps the order of the chosen students and reads both templates back from their documents, so
// those must already be on disk. The rows start unticked.
std::vector<WierszWzorow> wierszeWzorow(const TTablicaImportSwiad& wybrani) {
  std::vector<WierszWzorow> wiersze;
  for (const TImportSwiad& rekord : wybrani) {
    WierszWzorow wiersz;
    wiersz.jednostka = rekord.jednostka;
    wiersz.klasa = rekord.klasa;
    wiersz.nazwa = rekord.nazwa;
    wiersz.plik = rekord.miejsce.plik;
    wiersz.wzor = TWzoryFunctions::WzorUcznia(rekord.miejsce.plik);
    wiersz.wzorArkusza = TWzoryFunctions::WzorArkuszaUcznia(rekord.miejsce.plik);
    wiersz.rodzajSzkoly = TFileFunctions::RodzajSzkolyJednostki(rekord.jednostka);
    wiersze.push_back(std::move(wiersz));
  }
  return wiersze;
}

void PrzypiszWzor(std::vector<WierszWzorow>& wiersze, TemplateKind rodzaj, std::string_view wzor,
                  Rozmowa& rozmowa) {
  const bool swiadectwo = rodzaj == TemplateKind::Certificate;
  if (wzor.empty()) {
    rozmowa.message(swiadectwo ? "Musisz wskazać wzór świadectwa!" : "Musisz wskazać wzór arkusza!",
                    "Brak wzoru.", Icon::Warning);
    return;
  }
  const std::string rodzajWzoru = TWzoryFunctions::RodzajSzkolyWzoru(wzor);
  int zaznaczone = 0;
  int inne = 0;
  std::vector<StudentRow> doZapisu;
  for (const WierszWzorow& w : wiersze) {
    if (!w.zaznaczony) {
      continue;
    }
    ++zaznaczone;
    // The template's school kind must equal that of the student's unit; other ticked rows are
    // counted and kept out of doZapisu.
    if (w.rodzajSzkoly != rodzajWzoru) {
      ++inne;
      continue;
    }
    StudentRow row;
    row.klasa = w.klasa;
    row.nazwiskoImie = w.nazwa;
    row.file = w.plik;
    row.zaznaczony = true;
    doZapisu.push_back(std::move(row));
  }
  if (inne > 0) {
    rozmowa.ask(
        std::string("Nie wszystkim zaznaczonym uczniom może zostać przypisany wybrany ") +
            (swiadectwo ? "wzór świadectwa" : "wzór arkusza") +
            ", ponieważ są oni przypisani do jednostki, dla której nie obowiązuje dany "
            "wzór.\r\nCzy kontynuować przypisywanie wzorów pomijając uczniów, dla "
            "których dany wzór jest niedostępny?",
        "Wzór " + std::string(wzor) + " nie jest dostępny dla wszystkich zaznaczonych uczniów",
        Icon::Question, Buttons::YesNo);
  }
  // Holds when no ticked row fits and also when nothing is ticked, as both counts are then 0; in
  // either case there is nothing to assign.
  if (inne == zaznaczone) {
    return;
  }
  assignBulk(doZapisu, swiadectwo ? BulkTemplate::Certificate : BulkTemplate::Sheet, wzor, rozmowa);
  if (swiadectwo) {
    for (const StudentRow& row : doZapisu) {
      // The template is read back from the document, so the page is attached just where the
      // assignment really took effect.
      if (TWzoryFunctions::WzorUcznia(row.file) == wzor) {
        TFileFunctions::PodepnijStrone(row.file, wzor, 1);
      }
    }
  }
  // Rows are refilled from the documents, unticked ones included, so the grid shows what is stored
  // and not what was requested.
  for (WierszWzorow& w : wiersze) {
    w.wzor = TWzoryFunctions::WzorUcznia(w.plik);
    w.wzorArkusza = TWzoryFunctions::WzorArkuszaUcznia(w.plik);
  }
}

bool PrzygotujImportSwiad(const std::vector<WierszWzorow>& wiersze, Rozmowa& rozmowa) {
  for (const WierszWzorow& w : wiersze) {
    // Looks at every row, ticked or not. The name is trimmed first, so one made of spaces counts
    // as missing.
    if (obetnij(w.wzor).empty()) {
      rozmowa.message("Należy przypisać każdemu uczniowi wzór świadectwa!",
                      "Brak przypisanego wzoru.", Icon::Warning);
      return false;
    }
  }
  // The archive is made after the check and before ImportujSwiad changes any document, so it holds
  // the state from before the import.
  AutoArchiwum(kImportZCenzurki54);
  return true;
}

ImportOutcome ImportujSwiad(FirebirdAttachment& DBMain, std::int64_t rokId,
                            const TTablicaImportSwiad& wybrani, bool oceny, Rozmowa& rozmowa) {
  CzytnikBazy baza(DBMain);
  WaitWindow& wait = rozmowa.waitWindow();
  ImportRun run;
  std::string blad;
  {
    wait.ShowWaitWindow("Importowanie uczniów", 1, static_cast<int>(wybrani.size()), 0);
    // Closes the wait window at the end of this block, before the closing messages are shown.
    const WaitWindowGuard closes(wait);
    for (const TImportSwiad& rekord : wybrani) {
      // A student listed twice reads what the first time wrote.
      Status done = run.batch.settle(rekord.miejsce.plik);
      Parametry parametry;
      const std::string wzor = TWzoryFunctions::WzorUcznia(rekord.miejsce.plik);
      wait.StepWaitProgress();
      if (done) {
        done = parametryWzoru(wzor, parametry);
      }
      ImportowanyUczen uczen;
      MiejsceUcznia miejsce = rekord.miejsce;
      // The document was made or found by WybierzUczniowSwiad, so it is opened as an existing one
      // and not counted as new. The flags are changed on a copy because the record is const.
      miejsce.nowy = false;
      miejsce.liczonyJakoNowy = false;
      if (done) {
        done = uczen.otworz(miejsce, rekord.nazwa, rekord.klasa, run);
      }
      if (done) {
        ImportUcznia(baza, uczen.dokument(), rekord.id, rokId, oceny, parametry).wykonaj();
        // Turns a read error during the fields into a failure before zapisz(), so a half-filled
        // document is not saved.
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
    // Runs after a failure as well, so the students finished before it are kept.
    zatwierdzPrzebieg(run, blad);
  }
  if (!blad.empty()) {
    rozmowa.message(komunikatPrzerwania(blad, run.batch.committedDocuments(), kImportZCenzurki54),
                    "Błąd importu danych", Icon::Error);
    return ImportOutcome::Failed;
  }
  rozmowa.message("Import danych wykonany pomyślnie", "Koniec importu", Icon::Information);
  return ImportOutcome::Done;
}

}  // namespace cenzurka

/*
 * Copies one student's school year from the gradebook's Firebird database into the student's XML
 * document. A check first confirms that the database holds grades at all. The per-student step
 * then reads the detail row, whose register place id is the key for the behaviour, grade and
 * achievement queries that follow.
 */
#include "exchange/gradebook_import.h"

#include "exchange/gradebook_database.h"
#include "exchange/import_queries.h"
#include "store/rozmowa.h"
#include "store/student_paths.h"
#include "store/xml_parser.h"

namespace cenzurka {

namespace q = zapytania;

namespace {

constexpr int kSloty = 40;
// Slots emptied after the last year grade.
constexpr int kSlotyCzyszczone = 18;

}  // namespace

bool SprawdzOcenyDziennika(FirebirdAttachment& DBMain, Rozmowa& rozmowa) {
  FirebirdRows rows;
  if (!DBMain.query(std::string(q::kLiczbaOcen), {}, rows)) {
    rozmowa.message("Wskazany plik nie zawiera ocen programu Dziennik KRV.",
                    "Niepoprawna baza danych", Icon::Error);
    return false;
  }
  // The query's alias is an unquoted ile, which Firebird folds to upper case. A grades table
  // without rows is refused like a missing one.
  if (asText(rows.value(0, "ILE")) == "0") {
    rozmowa.message("Wskazany plik nie zawiera bazy danych ocen programu Dziennik KRV.",
                    "Błędna baza danych", Icon::Error);
    return false;
  }
  return true;
}

void zapiszUczniaDziennika(CzytnikBazy& baza, TXMLParser& doc, std::int64_t S, int poziom) {
  const FirebirdRows d = baza.wiersze(q::kSzczegolyDziennika, {S, std::int64_t{poziom}});
  zapiszSzczegolyKrv(ImportKrv::Dziennik, d, doc);
  // Without a register place the queries below find nothing.
  const FirebirdValue miejsce = d.value(0, "ID_POZ_DZIENNIKA");
  const auto* id = std::get_if<std::int64_t>(&miejsce);

  if (id != nullptr) {
    const FirebirdValue zachowanie = baza.pierwszy(q::kZachowanie, {*id}, "ID_SL_OCENY_ZACHOWANIA");
    // Without a behaviour grade the field keeps what the document has, whereas the achievements
    // are overwritten even by an empty text.
    if (!isNull(zachowanie)) {
      doc.writeField("./uczen/oceny/ocena_zachowanie_dziennik", asText(zachowanie));
    }
  }

  const FirebirdRows oceny =
      id != nullptr ? baza.wiersze(q::kOcenyRoczne, {*id, std::int64_t{0}}) : FirebirdRows{};
  // Grades beyond the last slot have no place in the document.
  const std::size_t wypelnione = std::min<std::size_t>(oceny.rows.size(), kSloty);
  for (std::size_t r = 0; r < wypelnione; ++r) {
    const int n = static_cast<int>(r) + 1;
    // The result has two NAZWA columns; the subject's comes before the grade's and is the one
    // read.
    doc.writeField(pola::numbered("./uczen/oceny/przedmiot_dziennik", n),
                   asText(oceny.value(r, "NAZWA")));
    doc.writeField(pola::numbered("./uczen/oceny/ocena_dziennik", n),
                   asText(oceny.value(r, "WARTOSC")));
    doc.writeField(pola::numbered("./uczen/oceny/id_przedmiot_dziennik", n),
                   asText(oceny.value(r, "ID_SL_PRZEDMIOTY")));
  }
  // Goes on from the last filled slot: 12 grades fill 1 to 12 and empty 13 to 18, while 18 or more
  // leave nothing to empty.
  for (int n = static_cast<int>(wypelnione) + 1; n <= kSlotyCzyszczone; ++n) {
    doc.writeField(pola::numbered("./uczen/oceny/przedmiot_dziennik", n), "");
    doc.writeField(pola::numbered("./uczen/oceny/ocena_dziennik", n), "");
  }

  std::string osiagniecia;
  if (id != nullptr) {
    const FirebirdRows rows = baza.wiersze(q::kOsiagnieciaDziennika, {*id});
    for (std::size_t r = 0; r < rows.rows.size(); ++r) {
      osiagniecia += (r == 0 ? "" : "<BR>") + asText(rows.value(r, "OPIS"));
    }
  }
  doc.writeField("./uczen/oceny/szczegolne_osiagniecia", osiagniecia);
}

}  // namespace cenzurka

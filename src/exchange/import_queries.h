#pragma once

#include <array>
#include <string_view>

// The statements the database imports run, each with "?" for its parameters in the order given
// in its comment. Integers and texts are always bound, never pasted in. Where a joined query
// returns one column name from two tables, the first table's column is the one read.
namespace cenzurka::zapytania {

// The certificate database of the previous version.

// School years, newest first.
inline constexpr std::string_view kRokiSzkolne = "SELECT * FROM ROK_SZKOLNY R ORDER BY ROK DESC ";

// Active students of a year (year id).
inline constexpr std::string_view kUczniowieRoku =
    "SELECT cast('T' AS CHAR(1)) AS ZAZNACZENIE,U.UCZ_ID AS "
    "IDOSOBY,J.SKROT,K.POZIOM||K.NAZWA AS KOD_KLASY, O.NAZWISKO||' '||O.IMIE AS "
    "NAZWISKOIMIE FROM UCZEN U JOIN KLASA K ON K.KLA_ID=U.KLA_ID  JOIN JEDNOSTKA J ON "
    "J.JED_ID=K.JED_ID  JOIN OSOBA O ON O.OSO_ID=U.UCZ_ID JOIN ROK_SZKOLNY R ON R.ROK_ID = "
    "K.ROK_ID WHERE ( R.ROK_ID = ? AND U.STATUS = 1) ORDER BY J.SKROT DESC, K.NAZWA DESC, "
    "O.NAZWISKO DESC";

// A person's data (person id).
inline constexpr std::string_view kOsoba =
    "SELECT DATAUR, IMIE, IMIE2, NAZWISKO, MIASTOURDOP, WOJEWODZTWOUR, PESEL, PLEC FROM "
    "OSOBA O WHERE O.OSO_ID = ?";

// A student's book number (student id).
inline constexpr std::string_view kNumerKsiegi = "SELECT NRKSIEGA FROM UCZEN U WHERE U.UCZ_ID = ?";

// A student's promotion of a year (year id, student id).
inline constexpr std::string_view kPromocja =
    "SELECT PROMOCJA FROM DODATSWIADECTWO D WHERE (D.ROK_ID = ? AND D.UCZ_ID = ?)";

// The text of a school year (year id).
inline constexpr std::string_view kRokSzkolny = "SELECT ROK FROM ROK_SZKOLNY R WHERE R.ROK_ID = ?";

// The student's unit in a year (year id, student id).
inline constexpr std::string_view kJednostkaUcznia =
    "SELECT * FROM JEDNOSTKA J JOIN KLASA K ON K.JED_ID=J.JED_ID  JOIN UCZEN U ON "
    "U.KLA_ID=K.KLA_ID JOIN ROK_SZKOLNY R ON R.ROK_ID = K.ROK_ID WHERE ( R.ROK_ID = ? AND "
    "U.UCZ_ID = ? )";

// Certificate data of the student's class (year id, class id, student id).
inline constexpr std::string_view kKlasaSwiadectwa =
    "SELECT * FROM KLASASW KS JOIN KLASA K ON K.KLA_ID=KS.KLA_ID  JOIN UCZEN U ON "
    "U.KLA_ID=K.KLA_ID JOIN ROK_SZKOLNY R ON R.ROK_ID = K.ROK_ID WHERE ( R.ROK_ID = ?  AND "
    "U.KLA_ID = ?  AND U.UCZ_ID = ? )";

// The type (profile) of the student's class (year id, student id).
inline constexpr std::string_view kTypKlasy =
    "SELECT * FROM KLASATYP KT JOIN KLASA K ON K.KLAT_ID=KT.KLAT_ID  JOIN UCZEN U ON "
    "U.KLA_ID=K.KLA_ID JOIN ROK_SZKOLNY R ON R.ROK_ID = K.ROK_ID WHERE ( R.ROK_ID = ? AND "
    "U.UCZ_ID = ? )";

// A student (student id).
inline constexpr std::string_view kUczen = "SELECT * FROM UCZEN U  WHERE U.UCZ_ID = ?";

// Leading subjects of the student's class (year id, student id).
inline constexpr std::string_view kPrzedmiotyProfiluKlasy =
    "SELECT * FROM PRZEDMIOT P JOIN PRZEDMKLASA PK ON P.PRZ_ID=PK.PRZ_ID  JOIN KLASA K ON "
    "K.KLA_ID=PK.KLA_ID JOIN UCZEN U ON U.KLA_ID=K.KLA_ID JOIN ROK_SZKOLNY R ON R.ROK_ID = "
    "K.ROK_ID WHERE ( R.ROK_ID = ? AND U.UCZ_ID = ? AND PK.PRZEDMWIODOCY = 'T') ORDER BY "
    "PK.POZYCJASWIADECTWO ASC";

// The subject of a grading kind and subject name pattern (class id, year id, kind pattern, subject
// pattern, student id).
inline constexpr std::string_view kPrzedmiotOpisowy =
    "SELECT P.PRZ_ID FROM PRZEDMIOT P, PRZEDMKLASA PK, ROK_SZKOLNY R, UCZEN U, TYP_OCENY T "
    " WHERE P.PRZ_ID = PK.PRZ_ID AND PK.KLA_ID = ?  AND R.ROK_ID = ?  AND PK.TYP_ID = "
    "T.TYP_ID  AND T.NAZWA LIKE '%' || ? || '%'  AND P.NAZWA LIKE '%' || ? || '%'  AND "
    "U.UCZ_ID = ? ORDER BY POZYCJASWIADECTWO";

// The grade of a subject (year id, student id, subject id).
inline constexpr std::string_view kOcenaOpisowa =
    "SELECT * FROM OCENA O JOIN OCENYKONCOWEUCZNIA OK ON OK.OCE_ID=O.OCE_ID  JOIN "
    "PRZEDMIOT P ON P.PRZ_ID=OK.PRZ_ID WHERE ( OK.ROK_ID = ? AND OK.UCZ_ID = ?  AND "
    "P.PRZ_ID = ?  )";

// The final grade of a subject (subject id, student id, year id).
inline constexpr std::string_view kOcenaKoncowa =
    "SELECT * FROM OCENA O JOIN OCENYKONCOWEUCZNIA OK ON O.OCE_ID = OK.OCE_ID WHERE "
    "(OK.PRZ_ID = ? AND OK.UCZ_ID = ? AND OK.TYP = 3 AND OK.ROK_ID = ?)";

// The final grade of a foreign language (subject id, student id, year id).
inline constexpr std::string_view kOcenaKoncowaJezyka =
    "SELECT * FROM OCENA O JOIN OCENYKONCOWEUCZNIA OK ON O.OCE_ID = OK.OCE_ID JOIN "
    "PRZEDMIOT P ON P.PRZ_ID = OK.PRZ_ID WHERE (P.PRZ_ID = ? AND OK.UCZ_ID = ? AND OK.TYP "
    "= 3 AND OK.ROK_ID = ?)";

// The student's class in a year (year id, student id).
inline constexpr std::string_view kKlasaUcznia =
    "SELECT * FROM KLASA K  JOIN UCZEN U ON U.KLA_ID=K.KLA_ID JOIN ROK_SZKOLNY R ON "
    "R.ROK_ID = K.ROK_ID WHERE ( R.ROK_ID = ? AND U.UCZ_ID = ? )";

// Foreign languages of a class the student learns (class id, year id, student id).
inline constexpr std::string_view kJezykiObce =
    "SELECT * FROM PRZEDMIOT P, PRZEDMKLASA PK, ROK_SZKOLNY R  WHERE P.PRZ_ID = PK.PRZ_ID "
    "AND PK.KLA_ID = ? and P.JEZYK_OBCY = 'T'  AND R.ROK_ID = ? AND PK.ZAJECIA_DODATKOWE = "
    "'N' AND PK.PRZEDMWIODOCY = 'N' AND (PK.OBIERALNY='N' or (PK.OBIERALNY='T' and "
    "PK.PRZK_ID IN (SELECT PRZK_ID FROM PRZEDMUCZEN PU  WHERE PU.UCZ_ID = ?))) ORDER BY "
    "POZYCJASWIADECTWO";

// Other compulsory subjects (class id, year id, student id).
inline constexpr std::string_view kPrzedmiotyObowiazkowe =
    "SELECT * FROM PRZEDMIOT P, PRZEDMKLASA PK, ROK_SZKOLNY R  WHERE P.PRZ_ID = PK.PRZ_ID "
    "AND PK.KLA_ID = ?  AND R.ROK_ID = ? AND PK.ZAJECIA_DODATKOWE = 'N' AND P.JEZYK_OBCY = "
    "'N'  AND PK.PRZEDMWIODOCY = 'N' AND (PK.OBIERALNY='N' or (PK.OBIERALNY='T' and  "
    "PK.PRZK_ID IN (SELECT PRZK_ID FROM PRZEDMUCZEN PU  WHERE PU.UCZ_ID = ?))) ORDER BY "
    "POZYCJASWIADECTWO";

// Compulsory subjects with the languages (class id, year id, student id).
inline constexpr std::string_view kPrzedmiotyObowiazkoweZJezykami =
    "SELECT * FROM PRZEDMIOT P, PRZEDMKLASA PK, ROK_SZKOLNY R  WHERE P.PRZ_ID = PK.PRZ_ID "
    "AND PK.KLA_ID = ?  AND R.ROK_ID = ? AND PK.ZAJECIA_DODATKOWE = 'N' AND "
    "PK.PRZEDMWIODOCY = 'N' AND (PK.OBIERALNY='N' or (PK.OBIERALNY='T' and  PK.PRZK_ID IN "
    "(SELECT PRZK_ID FROM PRZEDMUCZEN PU  WHERE PU.UCZ_ID = ?))) ORDER BY POZYCJASWIADECTWO";

// A subject (subject id).
inline constexpr std::string_view kPrzedmiot = "SELECT * FROM PRZEDMIOT P  WHERE P.PRZ_ID = ?";

// Profile subjects (class id, year id, student id).
inline constexpr std::string_view kZajeciaWProfilu =
    "SELECT * FROM PRZEDMIOT P, PRZEDMKLASA PK, ROK_SZKOLNY R,UCZEN U  WHERE P.PRZ_ID = "
    "PK.PRZ_ID AND PK.KLA_ID = ?  AND R.ROK_ID = ? AND PK.PRZEDMWIODOCY = 'T' AND U.UCZ_ID "
    "= ?  ORDER BY POZYCJASWIADECTWO";

// Additional optional subjects (class id, year id, student id).
inline constexpr std::string_view kZajeciaDodatkowe =
    "SELECT * FROM PRZEDMIOT P, PRZEDMKLASA PK, ROK_SZKOLNY R,UCZEN U  WHERE P.PRZ_ID = "
    "PK.PRZ_ID AND PK.KLA_ID = ?  AND R.ROK_ID = ? AND PK.OBIERALNY = 'T' AND "
    "PK.ZAJECIA_DODATKOWE = 'T' AND U.UCZ_ID = ?  ORDER BY POZYCJASWIADECTWO";

// Descriptively graded compulsory subjects (class id, year id).
inline constexpr std::string_view kOpisoweObowiazkowe =
    "SELECT * FROM PRZEDMIOT P, PRZEDMKLASA PK, ROK_SZKOLNY R, TYP_OCENY T  WHERE P.PRZ_ID "
    "= PK.PRZ_ID AND PK.KLA_ID = ? AND R.ROK_ID = ? AND PK.ZAJECIA_DODATKOWE = 'N' AND "
    "PK.OBIERALNY='N' AND PK.TYP_ID=T.TYP_ID AND T.NAZWA LIKE '%opisowa%' ORDER BY "
    "POZYCJASWIADECTWO";

// Descriptively graded additional subjects (class id, year id).
inline constexpr std::string_view kOpisoweDodatkowe =
    "SELECT * FROM PRZEDMIOT P, PRZEDMKLASA PK, ROK_SZKOLNY R, TYP_OCENY T  WHERE P.PRZ_ID "
    "= PK.PRZ_ID AND PK.KLA_ID = ? AND R.ROK_ID = ? AND PK.ZAJECIA_DODATKOWE = 'T' AND "
    "PK.OBIERALNY='T' AND PK.TYP_ID=T.TYP_ID AND T.NAZWA LIKE '%opisowa%' ORDER BY "
    "POZYCJASWIADECTWO";

// A student's certificate remarks (class id, year id, student id).
inline constexpr std::string_view kDodatkoweSwiadectwo =
    "SELECT * FROM DODATSWIADECTWO D  WHERE D.KLA_ID = ?  AND D.ROK_ID = ? AND D.UCZ_ID = "
    "? ";

// The grade of an examination subject (examination id, student id, year id).
inline constexpr std::string_view kOcenaEgzaminu =
    "SELECT * FROM OCENA O JOIN PRZEDMEGZAMINUCZEN PE ON O.OCE_ID = PE.OCE_KON_ID WHERE "
    "(PE.PRZEM_ID = ? AND PE.UCZ_ID = ? AND PE.ROK_ID = ?)";

// Written maturity Polish (year id, student id).
inline constexpr std::string_view kMaturaPisemnaPolski =
    "SELECT * FROM PRZEDMIOT P, ROK_SZKOLNY R, PRZEDMEGZAMINUCZEN PE  WHERE ( PE.ROK_ID = "
    "R.ROK_ID AND PE.PRZ_ID = P.PRZ_ID AND PE.PISEMNY = 'T' AND R.ROK_ID = ? AND PE.UCZ_ID "
    "= ? AND PE.MATURALNY = 'T' AND P.NAZWASW = 'język polski') ORDER BY KOLEJNOSC";

// Written maturity subjects other than Polish (year id, student id).
inline constexpr std::string_view kMaturaPisemnaInne =
    "SELECT * FROM PRZEDMIOT P, ROK_SZKOLNY R, PRZEDMEGZAMINUCZEN PE  WHERE ( PE.ROK_ID = "
    "R.ROK_ID AND PE.PRZ_ID = P.PRZ_ID AND PE.PISEMNY = 'T' AND R.ROK_ID = ? AND PE.UCZ_ID "
    "= ? AND PE.MATURALNY = 'T' AND P.NAZWASW != 'język polski') ORDER BY KOLEJNOSC";

// Oral maturity Polish (year id, student id).
inline constexpr std::string_view kMaturaUstnaPolski =
    "SELECT * FROM PRZEDMIOT P, ROK_SZKOLNY R, PRZEDMEGZAMINUCZEN PE  WHERE ( PE.ROK_ID = "
    "R.ROK_ID AND PE.PRZ_ID = P.PRZ_ID AND PE.PISEMNY = 'N' AND R.ROK_ID = ? AND PE.UCZ_ID "
    "= ? AND PE.MATURALNY = 'T' AND P.NAZWASW = 'język polski') ORDER BY KOLEJNOSC";

// Oral maturity subjects other than Polish (year id, student id).
inline constexpr std::string_view kMaturaUstnaInne =
    "SELECT * FROM PRZEDMIOT P, ROK_SZKOLNY R, PRZEDMEGZAMINUCZEN PE  WHERE ( PE.ROK_ID = "
    "R.ROK_ID AND PE.PRZ_ID = P.PRZ_ID AND PE.PISEMNY = 'N' AND R.ROK_ID = ? AND PE.UCZ_ID "
    "= ? AND PE.MATURALNY = 'T' AND P.NAZWASW != 'język polski') ORDER BY KOLEJNOSC";

// The database of the gradebook and the school office.

// Current students of the gradebook.
inline constexpr std::string_view kUczniowieDziennika =
    "SELECT cast('T' AS CHAR(1)) AS ZAZNACZENIE,J.NAZWA as SKROT,K.POZIOM||K.OZNACZENIE AS "
    "KOD_KLASY, O.NAZWISKO||' '||O.IMIE AS NAZWISKOIMIE,U.ID_UCZNIOWIE FROM UCZNIOWIE U "
    "JOIN KLASY K ON K.ID_KLASY=U.ID_KLASY  JOIN JEDNOSTKI J ON "
    "J.ID_JEDNOSTKI=K.ID_JEDNOSTKI  JOIN OSOBY O ON O.ID_OSOBY=U.ID_OSOBY  WHERE "
    "U.ARCHIWALNY='N'";

// Current students of the school office.
inline constexpr std::string_view kUczniowieSekretariatu =
    "SELECT cast('T' AS CHAR(1)) AS ZAZNACZENIE,J.NAZWA AS SKROT,K.POZIOM||K.OZNACZENIE AS "
    "KOD_KLASY, O.NAZWISKO||' '||O.IMIE AS NAZWISKOIMIE,O.DRUGIE_IMIE,U.ID_UCZNIOWIE FROM "
    "UCZNIOWIE U JOIN KLASY K ON K.ID_KLASY=U.ID_KLASY  JOIN JEDNOSTKI J ON "
    "J.ID_JEDNOSTKI=K.ID_JEDNOSTKI  JOIN OSOBY O ON O.ID_OSOBY=U.ID_OSOBY  WHERE "
    "U.ARCHIWALNY='N'";

// The number of grades in the gradebook.
inline constexpr std::string_view kLiczbaOcen = "select count(*) as ile from oceny_ucznia";

// Every birth place and school town.
inline constexpr std::string_view kMiejscowosci =
    "SELECT DISTINCT  CAST(O.MIEJSCE_URODZENIA AS VARCHAR(70)) AS MIEJSCOWOSC  FROM "
    "UCZNIOWIE U JOIN OSOBY O ON O.ID_OSOBY=U.ID_OSOBY  WHERE o.MIEJSCE_URODZENIA <>''  "
    "UNION SELECT DISTINCT A.MIEJSCOWOSC  FROM UCZNIOWIE U JOIN OSOBY O ON "
    "O.ID_OSOBY=U.ID_OSOBY  JOIN KLASY K ON U.ID_KLASY=K.ID_KLASY JOIN JEDNOSTKI J ON "
    "J.ID_JEDNOSTKI=K.ID_JEDNOSTKI  JOIN ADRESY A ON A.ID_ADRESY=J.ID_ADRESY  WHERE "
    "MIEJSCOWOSC <>'' ";

// A student's details in the gradebook (student id, register level).
inline constexpr std::string_view kSzczegolyDziennika =
    "SELECT  EXTRACT(YEAR FROM O.DATA_URODZENIA) AS ROK_URODZENIA,  EXTRACT(DAY FROM "
    "O.DATA_URODZENIA) AS DZIEN_URODZENIA,EXTRACT(MONTH FROM O.DATA_URODZENIA) AS "
    "MIESIAC_URODZENIA, O.PESEL, O.IMIE,O.NAZWISKO,O.DRUGIE_IMIE,O.MIEJSCE_URODZENIA, "
    "PDZ.NUMER_W_DZIENNIKU,  "
    "O.WOJEWODZTWO_URODZENIA,O.PLEC,U.NUMER_W_KSIEDZE_UCZNIOW,U.INDYWIDUALNY_PRZYCZYNA,J.NAZ"
    "WA AS NAZWA_SZKOLY,  "
    "A.WOJEWODZTWO,A.MIEJSCOWOSC,J.NA_PODBUDOWIE,J.IMIENIA,K.ILOSC_POZIOMOW,K.POZIOM,U.ZAWOD"
    ",PROF.NAZWA AS PROFIL, SPEC.NAZWA AS SPECJALIZACJA,  ('ul. '||AZ.ULICA||' "
    "'||AZ.NUMERBUDYNKU||', '||AZ.KODPOCZTOWY||' '||AZ.MIEJSCOWOSC) AS "
    "ADRES_ZAMIESZKANIA_UCZNIA,  (OSOBAOJCIEC.IMIE||' '||OSOBAOJCIEC.NAZWISKO||', adres: "
    "ul. '||AO.ULICA||' '||AO.NUMERBUDYNKU||', '||AO.KODPOCZTOWY||' '||AO.MIEJSCOWOSC) AS "
    "OPIEKUN_OJCIEC, (OSOBAMATKA.IMIE||' '||OSOBAMATKA.NAZWISKO||', adres: ul. "
    "'||AM.ULICA||' '||AM.NUMERBUDYNKU||', '||AM.KODPOCZTOWY||' '||AM.MIEJSCOWOSC) AS "
    "OPIEKUN_MATKA,  ID_POZ_DZIENNIKA  FROM UCZNIOWIE U JOIN OSOBY O ON "
    "O.ID_OSOBY=U.ID_OSOBY  JOIN KLASY K ON U.ID_KLASY=K.ID_KLASY JOIN JEDNOSTKI J ON "
    "J.ID_JEDNOSTKI=K.ID_JEDNOSTKI  JOIN ADRESY A ON A.ID_ADRESY=J.ID_ADRESY LEFT JOIN "
    "SL_SPECJALIZACJA_KLASY SPEC ON "
    "SPEC.ID_SL_SPECJALIZACJA_KLASY=K.ID_SL_SPECJALIZACJA_KLASY  JOIN ADRESY AZ ON "
    "AZ.ID_ADRESY=O.ID_ADRESY  JOIN POZ_DZIENNIKA PDZ on PDZ.ID_UCZNIOWIE = U.ID_UCZNIOWIE "
    " JOIN DZIENNIK d on d.ID_DZIENNIK=PDZ.ID_DZIENNIK  JOIN OPIEKUNOWIE OJCIEC ON "
    "OJCIEC.ID_OPIEKUNOWIE=U.ID_OJCIEC  JOIN OPIEKUNOWIE MATKA ON "
    "MATKA.ID_OPIEKUNOWIE=U.ID_MATKA  JOIN OSOBY OSOBAMATKA ON "
    "MATKA.ID_OSOBY=OSOBAMATKA.ID_OSOBY  JOIN OSOBY OSOBAOJCIEC ON "
    "OJCIEC.ID_OSOBY=OSOBAOJCIEC.ID_OSOBY  JOIN ADRESY AM ON "
    "OSOBAMATKA.ID_ADRESY=AM.ID_ADRESY  JOIN ADRESY AO ON "
    "OSOBAOJCIEC.ID_ADRESY=AO.ID_ADRESY  LEFT JOIN SL_PROFIL_KLASY PROF ON "
    "K.ID_SL_PROFIL_KLASY=PROF.ID_SL_PROFIL_KLASY  WHERE U.ID_UCZNIOWIE=? and d.POZIOM=?";

// A student's details in the school office (student id).
inline constexpr std::string_view kSzczegolySekretariatu =
    "SELECT  EXTRACT(YEAR FROM O.DATA_URODZENIA) AS ROK_URODZENIA,  EXTRACT(DAY FROM "
    "O.DATA_URODZENIA) AS DZIEN_URODZENIA,EXTRACT(MONTH FROM O.DATA_URODZENIA) AS "
    "MIESIAC_URODZENIA, (SELECT EXTRACT(YEAR FROM MAX(DATA)) FROM HISTORIA WHERE "
    "ID_UCZNIOWIE=U.ID_UCZNIOWIE AND TYP_WYDARZENIA=1) AS ROK_PRZYJECIA,  O.PESEL, "
    "O.IMIE,O.NAZWISKO,O.DRUGIE_IMIE,O.MIEJSCE_URODZENIA,  "
    "O.WOJEWODZTWO_URODZENIA,O.PLEC,U.NUMER_W_KSIEDZE_UCZNIOW,U.INDYWIDUALNY_PRZYCZYNA,J.NAZ"
    "WA AS NAZWA_SZKOLY, "
    "A.WOJEWODZTWO,A.MIEJSCOWOSC,J.NA_PODBUDOWIE,J.IMIENIA,K.ILOSC_POZIOMOW,K.POZIOM,U.ZAWOD"
    ",PROF.NAZWA AS PROFIL, SPEC.NAZWA AS SPECJALIZACJA,U.PRZYJETY_NA_POZIOM AS PPOZIOM, "
    "AZ.KODPOCZTOWY as AZU_KODPOCZTOWY, AZ.POCZTA as AZU_POCZTA, AZ.MIEJSCOWOSC as "
    "AZU_MIEJSCOWOSC, AZ.ULICA as AZU_ULICA, AZ.NUMERBUDYNKU as AZU_NUMERBUDYNKU,  "
    "(OSOBAOJCIEC.IMIE||' '||OSOBAOJCIEC.NAZWISKO) AS OPIEKUN_OJCIEC, AO.KODPOCZTOWY as "
    "AZO_KODPOCZTOWY, AO.POCZTA as AZO_POCZTA, AO.MIEJSCOWOSC as AZO_MIEJSCOWOSC, AO.ULICA "
    "as AZO_ULICA, AO.NUMERBUDYNKU as AZO_NUMERBUDYNKU,  (OSOBAMATKA.IMIE||' "
    "'||OSOBAMATKA.NAZWISKO) AS OPIEKUN_MATKA,  AM.KODPOCZTOWY as AZM_KODPOCZTOWY, "
    "AM.POCZTA as AZM_POCZTA, AM.MIEJSCOWOSC as AZM_MIEJSCOWOSC, AM.ULICA as AZM_ULICA, "
    "AM.NUMERBUDYNKU as AZM_NUMERBUDYNKU  FROM UCZNIOWIE U JOIN OSOBY O ON "
    "O.ID_OSOBY=U.ID_OSOBY  JOIN KLASY K ON U.ID_KLASY=K.ID_KLASY JOIN JEDNOSTKI J ON "
    "J.ID_JEDNOSTKI=K.ID_JEDNOSTKI  JOIN ADRESY A ON A.ID_ADRESY=J.ID_ADRESY LEFT JOIN "
    "SL_SPECJALIZACJA_KLASY SPEC ON "
    "SPEC.ID_SL_SPECJALIZACJA_KLASY=K.ID_SL_SPECJALIZACJA_KLASY  JOIN ADRESY AZ ON "
    "AZ.ID_ADRESY=O.ID_ADRESY  JOIN OPIEKUNOWIE OJCIEC ON "
    "OJCIEC.ID_OPIEKUNOWIE=U.ID_OJCIEC  JOIN OPIEKUNOWIE MATKA ON "
    "MATKA.ID_OPIEKUNOWIE=U.ID_MATKA  JOIN OSOBY OSOBAMATKA ON "
    "MATKA.ID_OSOBY=OSOBAMATKA.ID_OSOBY  JOIN OSOBY OSOBAOJCIEC ON "
    "OJCIEC.ID_OSOBY=OSOBAOJCIEC.ID_OSOBY  JOIN ADRESY AM ON "
    "OSOBAMATKA.ID_ADRESY=AM.ID_ADRESY  JOIN ADRESY AO ON "
    "OSOBAOJCIEC.ID_ADRESY=AO.ID_ADRESY  LEFT JOIN SL_PROFIL_KLASY PROF ON "
    "K.ID_SL_PROFIL_KLASY=PROF.ID_SL_PROFIL_KLASY  WHERE U.ID_UCZNIOWIE=? ";

// The behaviour grade of a register place (register place id).
inline constexpr std::string_view kZachowanie =
    "select * from sprawowanie spraw join sl_oceny_zachowania sl on "
    "sl.id_sl_oceny_zachowania = spraw.id_sl_oceny_zachowania  where "
    "((spraw.id_poz_dziennika=?) and (sl.edytowalny='N')) and spraw.typ = 0";

// The year grades of a register place (register place id, term kind).
inline constexpr std::string_view kOcenyRoczne =
    "select slp.nazwa, so.wartosc, so.nazwa, slp.id_sl_przedmioty from przedmioty_ucznia "
    "pu join poz_dziennika pd on (pu.id_poz_dziennika = pd.id_poz_dziennika) left join "
    "oceny_ucznia ou on (ou.id_poz_dziennika = pu.id_poz_dziennika) and "
    "(ou.id_sl_przedmioty = pu.id_sl_przedmioty) join kategoria_oceny ko on "
    "ou.id_kategoria_oceny = ko.id_kategoria_oceny join sl_oceny so on ou.id_sl_oceny = "
    "so.id_sl_oceny join sl_przedmioty slp on slp.id_sl_przedmioty=pu.id_sl_przedmioty "
    "where (ou.id_poz_dziennika = ?) and (ko.typ = ?) and (pd.do_daty is null) and "
    "(so.wartosc<>0)";

// Achievements of a register place within its dates (register place id).
inline constexpr std::string_view kOsiagnieciaDziennika =
    "select h.DATA, h.OPIS from historia h join POZ_DZIENNIKA pd on "
    "h.id_uczniowie=pd.id_uczniowie where h.typ_wydarzenia = 7 and h.DATA between "
    "COALESCE(pd.OD_DATY,'NOW') and COALESCE(pd.DO_DATY,'NOW') and pd.id_poz_dziennika=? "
    "and h.OPIS <> ''";

// Every achievement of a student (student id).
inline constexpr std::string_view kOsiagnieciaSekretariatu =
    "select opis from historia where typ_wydarzenia = 7 and id_uczniowie=?";

// Every statement, for the check that each prepares against its database.
inline constexpr std::array kCenzurka5 = {
    kRokiSzkolne,
    kUczniowieRoku,
    kOsoba,
    kNumerKsiegi,
    kPromocja,
    kRokSzkolny,
    kJednostkaUcznia,
    kKlasaSwiadectwa,
    kTypKlasy,
    kUczen,
    kPrzedmiotyProfiluKlasy,
    kPrzedmiotOpisowy,
    kOcenaOpisowa,
    kOcenaKoncowa,
    kOcenaKoncowaJezyka,
    kKlasaUcznia,
    kJezykiObce,
    kPrzedmiotyObowiazkowe,
    kPrzedmiotyObowiazkoweZJezykami,
    kPrzedmiot,
    kZajeciaWProfilu,
    kZajeciaDodatkowe,
    kOpisoweObowiazkowe,
    kOpisoweDodatkowe,
    kDodatkoweSwiadectwo,
    kOcenaEgzaminu,
    kMaturaPisemnaPolski,
    kMaturaPisemnaInne,
    kMaturaUstnaPolski,
    kMaturaUstnaInne,
};
inline constexpr std::array kDziennikISekretariat = {
    kUczniowieDziennika,   kUczniowieSekretariatu,   kLiczbaOcen, kMiejscowosci,
    kSzczegolyDziennika,   kSzczegolySekretariatu,   kZachowanie, kOcenyRoczne,
    kOsiagnieciaDziennika, kOsiagnieciaSekretariatu,
};

}  // namespace cenzurka::zapytania

#pragma once

#include <string_view>

namespace cenzurka::test {

// Rows for the schemas of import_databases.h: small schools with Polish letters and the cases
// the database imports must get right.

// The previous version: the newest year (2009/2010) has only an inactive student, so 2008/2009
// is the one offered. Class 4a is graded with marks, 1b descriptively. Żółkowska (K) has every
// kind of subject, grade, remark and written maturity subject; Ćwik has the sex "X", no
// promotion row and a book number that is not a number.
inline constexpr std::string_view kWierszeCenzurki5 = R"(
insert into ROK_SZKOLNY values (1, '2008/2009');
insert into ROK_SZKOLNY values (2, '2009/2010');
insert into JEDNOSTKA values (1, 'SP Łąka', 'łódzkie', 'Łódź', 'sześcioletniej', 'Jana Żółtego',
  '7', 'Szkoła Podstawowa nr 7', 'im. Jana Żółtego', 6);
insert into KLASA values (10, 1, 1, 1, 4, 'a', 'N');
insert into KLASA values (11, 1, 1, 1, 1, 'b', 'T');
insert into KLASA values (20, 1, 2, 1, 5, 'a', 'N');
insert into KLASASW values (10, '2009-06-20', '2009-06-26', 'Łódź', 'czwartej', 'piątej', 'WM',
  '2009-05-04', 'technik żeglugi');
insert into KLASATYP values (1, 'ogólny');
insert into OSOBA values (100, '2001-03-05', 'Zofia', 'Anna', 'Żółkowska', 'Łódź', 'łódzkie',
  '01230512345', 'K');
insert into OSOBA values (101, '2000-12-24', 'Jan', '', 'Ćwik', 'Kraków', 'małopolskie',
  '00322412345', 'X');
insert into OSOBA values (102, null, 'Ola', '', 'Opisowa', '', '', '', 'K');
insert into OSOBA values (103, '2000-01-01', 'Stary', '', 'Nieaktywny', '', '', '', 'M');
insert into UCZEN values (100, 10, 1, '17', '2009-05-15');
insert into UCZEN values (101, 10, 1, 'abc', null);
insert into UCZEN values (102, 11, 1, '3', null);
insert into UCZEN values (103, 20, 0, '1', null);
insert into DODATSWIADECTWO values (1, 10, 100, 'T', 'konkurs „Mistrz ortografii”', 'brak');
insert into PRZEDMIOT values (1, 'język polski', 'język polski', 'N');
insert into PRZEDMIOT values (2, 'historia', 'historia', 'N');
insert into PRZEDMIOT values (3, 'matematyka', 'matematyka', 'N');
insert into PRZEDMIOT values (4, 'język angielski', 'język angielski', 'T');
insert into PRZEDMIOT values (5, 'język niemiecki', 'język niemiecki', 'T');
insert into PRZEDMIOT values (6, 'religia/etyka', 'religia/etyka', 'N');
insert into PRZEDMIOT values (7, 'zachowanie', 'zachowanie', 'N');
insert into PRZEDMIOT values (8, 'informatyka', 'informatyka', 'N');
insert into PRZEDMIOT values (9, 'chór', 'chór', 'N');
insert into PRZEDMIOT values (10, 'edukacja wczesnoszkolna', 'edukacja wczesnoszkolna', 'N');
insert into PRZEDMIOT values (11, 'biologia', 'biologia', 'N');
insert into TYP_OCENY values (1, 'tradycyjna');
insert into TYP_OCENY values (2, 'ocena opisowa');
insert into TYP_OCENY values (3, 'zachowanie');
insert into PRZEDMKLASA values (1, 1, 10, 1, 1, 'N', 'N', 'N');
insert into PRZEDMKLASA values (2, 2, 10, 1, 2, 'N', 'N', 'N');
insert into PRZEDMKLASA values (3, 3, 10, 1, 5, 'N', 'N', 'N');
insert into PRZEDMKLASA values (4, 4, 10, 1, 3, 'N', 'N', 'N');
insert into PRZEDMKLASA values (5, 5, 10, 1, 4, 'N', 'N', 'N');
insert into PRZEDMKLASA values (6, 6, 10, 1, 6, 'N', 'N', 'N');
insert into PRZEDMKLASA values (7, 7, 10, 3, 7, 'N', 'N', 'N');
insert into PRZEDMKLASA values (8, 8, 10, 1, 8, 'N', 'N', 'T');
insert into PRZEDMKLASA values (9, 9, 10, 1, 9, 'T', 'T', 'N');
insert into PRZEDMKLASA values (10, 10, 11, 2, 1, 'N', 'N', 'N');
insert into PRZEDMKLASA values (11, 7, 11, 2, 2, 'N', 'N', 'N');
insert into PRZEDMKLASA values (12, 9, 11, 2, 3, 'T', 'T', 'N');
insert into OCENA values (1, 'celujący');
insert into OCENA values (2, 'bardzo dobry');
insert into OCENA values (3, 'dobry');
insert into OCENA values (4, 'dostateczny');
insert into OCENA values (5, 'dopuszczający');
insert into OCENA values (6, 'wzorowe');
insert into OCENA values (7, 'Ola czyta płynnie.');
insert into OCENA values (8, 'Śpiewa czysto.');
insert into OCENYKONCOWEUCZNIA values (2, 1, 100, 1, 3);
insert into OCENYKONCOWEUCZNIA values (3, 2, 100, 1, 3);
insert into OCENYKONCOWEUCZNIA values (1, 3, 100, 1, 3);
insert into OCENYKONCOWEUCZNIA values (4, 4, 100, 1, 3);
insert into OCENYKONCOWEUCZNIA values (5, 5, 100, 1, 3);
insert into OCENYKONCOWEUCZNIA values (2, 6, 100, 1, 3);
insert into OCENYKONCOWEUCZNIA values (6, 7, 100, 1, 3);
insert into OCENYKONCOWEUCZNIA values (1, 8, 100, 1, 3);
insert into OCENYKONCOWEUCZNIA values (3, 9, 100, 1, 3);
insert into OCENYKONCOWEUCZNIA values (7, 10, 102, 1, 3);
insert into OCENYKONCOWEUCZNIA values (8, 9, 102, 1, 3);
insert into PRZEDMEGZAMINUCZEN values (1, 1, 100, 1, 'T', 'T', 1, 2);
insert into PRZEDMEGZAMINUCZEN values (2, 3, 100, 1, 'T', 'T', 2, 1);
insert into PRZEDMEGZAMINUCZEN values (3, 11, 100, 1, 'T', 'T', 3, 4);
)";

// The gradebook and school office: Kowalska Maria Anna (1A) with 12 year grades, a behaviour
// grade, two achievements and an admission; Nowak Piotr in 10A (the register of level 1) with
// the sex "X", admitted to level 3, without grades or achievements; one archived student. The
// school's name has quotes and a star; the parents live at the three address forms.
inline constexpr std::string_view kWierszeDziennika = R"(
insert into ADRESY values (1, 'Szkolna', '1', '90-001', 'Łódź', 'Łódź', 'łódzkie');
insert into ADRESY values (2, 'Polna', '5', '00-001', 'Warszawa', 'Warszawa', 'mazowieckie');
insert into ADRESY values (3, 'Polna', '5', '00-001', 'Warszawa', 'Ząbki', 'mazowieckie');
insert into ADRESY values (4, '', '5', '00-001', 'Warszawa', 'Ząbki', 'mazowieckie');
insert into JEDNOSTKI values (1, 'Gimnazjum "Orzeł" nr 2*', 1, 'podstawowej', 'Jana Pawła');
insert into SL_PROFIL_KLASY values (1, 'matematyczny');
insert into SL_SPECJALIZACJA_KLASY values (1, 'informatyka');
insert into KLASY values (1, 1, 1, 'A', 3, 1, 1);
insert into KLASY values (2, 1, 10, 'A', 3, null, null);
insert into OSOBY values (1, 'Maria', 'Anna', 'Kowalska', '2005-05-07', 'Żyrardów', 'mazowieckie',
  '05250712345', 'K', 2);
insert into OSOBY values (2, 'Jan', '', 'Kowalski', null, '', '', '', 'M', 3);
insert into OSOBY values (3, 'Ewa', '', 'Kowalska', null, '', '', '', 'K', 4);
insert into OSOBY values (4, 'Piotr', '', 'Nowak', '2004-11-30', 'Łódź', 'łódzkie', '04313012345',
  'X', 2);
insert into OSOBY values (5, 'Adam', '', 'Dawny', '2000-01-01', '', '', '', 'M', 2);
insert into OPIEKUNOWIE values (1, 2);
insert into OPIEKUNOWIE values (2, 3);
insert into UCZNIOWIE values (1, 1, 1, 'N', '12', 'nauczanie indywidualne', 'technik', 1, 2, 0);
insert into UCZNIOWIE values (2, 4, 2, 'N', '13', '', '', 1, 2, 3);
insert into UCZNIOWIE values (3, 5, 1, 'T', '1', '', '', 1, 2, 1);
insert into DZIENNIK values (1, 1);
insert into POZ_DZIENNIKA values (1, 1, 1, 4, '2020-09-01', null);
insert into POZ_DZIENNIKA values (2, 2, 1, 7, '2020-09-01', null);
insert into SL_OCENY_ZACHOWANIA values (5, 'N');
insert into SPRAWOWANIE values (1, 5, 0);
insert into KATEGORIA_OCENY values (1, 0);
insert into SL_OCENY values (5, 5, 'bardzo dobry');
insert into SL_OCENY values (4, 4, 'dobry');
insert into SL_PRZEDMIOTY values (1, 'język polski');
insert into SL_PRZEDMIOTY values (2, 'matematyka');
insert into SL_PRZEDMIOTY values (3, 'historia');
insert into SL_PRZEDMIOTY values (4, 'przyroda');
insert into SL_PRZEDMIOTY values (5, 'muzyka');
insert into SL_PRZEDMIOTY values (6, 'plastyka');
insert into SL_PRZEDMIOTY values (7, 'technika');
insert into SL_PRZEDMIOTY values (8, 'informatyka');
insert into SL_PRZEDMIOTY values (9, 'wychowanie fizyczne');
insert into SL_PRZEDMIOTY values (10, 'język angielski');
insert into SL_PRZEDMIOTY values (11, 'religia');
insert into SL_PRZEDMIOTY values (12, 'geografia');
insert into PRZEDMIOTY_UCZNIA select 1, ID_SL_PRZEDMIOTY from SL_PRZEDMIOTY;
insert into OCENY_UCZNIA select 1, ID_SL_PRZEDMIOTY, 1, 5 from SL_PRZEDMIOTY;
insert into HISTORIA values (1, 1, '2020-09-01', 'przyjęcie');
insert into HISTORIA values (1, 7, '2021-05-01', 'olimpiada „Łączność”');
insert into HISTORIA values (1, 7, '2021-06-01', 'konkurs ''Żak''');
)";

}  // namespace cenzurka::test

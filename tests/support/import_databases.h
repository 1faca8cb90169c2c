#pragma once

#include <string_view>

namespace cenzurka::test {

// Our own schemas of the databases the imports read: only the tables and columns the imports
// use, identifiers as integers and flags as CHAR(1) "T"/"N". Statements end with ";", ready for
// createFirebirdDatabase; tests add their rows.

// The previous version's certificate database.
inline constexpr std::string_view kSchematCenzurki5 = R"(
create table ROK_SZKOLNY (ROK_ID integer not null primary key, ROK varchar(9));
create table JEDNOSTKA (JED_ID integer not null primary key, SKROT varchar(60),
  WOJEWODZTWOSW varchar(40), MIASTOSW varchar(60), NAPODBUDOWIE varchar(200),
  IMIENIA varchar(200), NRSZKOLY varchar(20), NAZWASW varchar(200), NAZWASW2 varchar(200),
  LICZBAPOZIOMOW integer);
create table KLASA (KLA_ID integer not null primary key, JED_ID integer, ROK_ID integer,
  KLAT_ID integer, POZIOM integer, NAZWA varchar(20), OCENY_OPISOWE char(1));
create table KLASASW (KLA_ID integer not null, DATARADYSEM2 date, WYSTDATASW date,
  WYSTMIEJSCOWOSCSW varchar(60), UCZESZCZALSW varchar(40), PROMOCJASW varchar(40),
  WMATSW varchar(40), ZDALDATA date, TYTULDYP varchar(200));
create table KLASATYP (KLAT_ID integer not null primary key, NAZWASW varchar(200));
create table OSOBA (OSO_ID integer not null primary key, DATAUR date, IMIE varchar(40),
  IMIE2 varchar(40), NAZWISKO varchar(60), MIASTOURDOP varchar(60), WOJEWODZTWOUR varchar(40),
  PESEL varchar(11), PLEC char(1));
create table UCZEN (UCZ_ID integer not null primary key, KLA_ID integer, STATUS integer,
  NRKSIEGA varchar(20), DATAEGZMATSW date);
create table DODATSWIADECTWO (ROK_ID integer, KLA_ID integer, UCZ_ID integer, PROMOCJA char(1),
  SZCZEGOLNE_OSIAGNIECIASEM2 varchar(2000), INFO2 varchar(2000));
create table PRZEDMIOT (PRZ_ID integer not null primary key, NAZWA varchar(100),
  NAZWASW varchar(100), JEZYK_OBCY char(1));
create table PRZEDMKLASA (PRZK_ID integer not null primary key, PRZ_ID integer, KLA_ID integer,
  TYP_ID integer, POZYCJASWIADECTWO integer, ZAJECIA_DODATKOWE char(1), OBIERALNY char(1),
  PRZEDMWIODOCY char(1));
create table PRZEDMUCZEN (PRZK_ID integer, UCZ_ID integer);
create table TYP_OCENY (TYP_ID integer not null primary key, NAZWA varchar(100));
create table OCENA (OCE_ID integer not null primary key, NAZWA varchar(2000));
create table OCENYKONCOWEUCZNIA (OCE_ID integer, PRZ_ID integer, UCZ_ID integer,
  ROK_ID integer, TYP integer);
create table PRZEDMEGZAMINUCZEN (PRZEM_ID integer not null primary key, PRZ_ID integer,
  UCZ_ID integer, ROK_ID integer, PISEMNY char(1), MATURALNY char(1), KOLEJNOSC integer,
  OCE_KON_ID integer);
)";

// The database shared by the gradebook and the school-office applications.
inline constexpr std::string_view kSchematDziennika = R"(
create table UCZNIOWIE (ID_UCZNIOWIE integer not null primary key, ID_OSOBY integer,
  ID_KLASY integer, ARCHIWALNY char(1), NUMER_W_KSIEDZE_UCZNIOW varchar(20),
  INDYWIDUALNY_PRZYCZYNA varchar(500), ZAWOD varchar(200), ID_OJCIEC integer, ID_MATKA integer,
  PRZYJETY_NA_POZIOM integer);
create table OSOBY (ID_OSOBY integer not null primary key, IMIE varchar(40),
  DRUGIE_IMIE varchar(40), NAZWISKO varchar(60), DATA_URODZENIA date,
  MIEJSCE_URODZENIA varchar(60), WOJEWODZTWO_URODZENIA varchar(40), PESEL varchar(11),
  PLEC char(1), ID_ADRESY integer);
create table KLASY (ID_KLASY integer not null primary key, ID_JEDNOSTKI integer,
  POZIOM integer, OZNACZENIE varchar(10), ILOSC_POZIOMOW integer, ID_SL_PROFIL_KLASY integer,
  ID_SL_SPECJALIZACJA_KLASY integer);
create table JEDNOSTKI (ID_JEDNOSTKI integer not null primary key, NAZWA varchar(200),
  ID_ADRESY integer, NA_PODBUDOWIE varchar(200), IMIENIA varchar(200));
create table ADRESY (ID_ADRESY integer not null primary key, ULICA varchar(100),
  NUMERBUDYNKU varchar(20), KODPOCZTOWY varchar(6), POCZTA varchar(60),
  MIEJSCOWOSC varchar(60), WOJEWODZTWO varchar(40));
create table OPIEKUNOWIE (ID_OPIEKUNOWIE integer not null primary key, ID_OSOBY integer);
create table SL_PROFIL_KLASY (ID_SL_PROFIL_KLASY integer not null primary key,
  NAZWA varchar(200));
create table SL_SPECJALIZACJA_KLASY (ID_SL_SPECJALIZACJA_KLASY integer not null primary key,
  NAZWA varchar(200));
create table DZIENNIK (ID_DZIENNIK integer not null primary key, POZIOM integer);
create table POZ_DZIENNIKA (ID_POZ_DZIENNIKA integer not null primary key,
  ID_UCZNIOWIE integer, ID_DZIENNIK integer, NUMER_W_DZIENNIKU integer, OD_DATY date,
  DO_DATY date);
create table SL_OCENY_ZACHOWANIA (ID_SL_OCENY_ZACHOWANIA integer not null primary key,
  EDYTOWALNY char(1));
create table SPRAWOWANIE (ID_POZ_DZIENNIKA integer, ID_SL_OCENY_ZACHOWANIA integer,
  TYP integer);
create table SL_PRZEDMIOTY (ID_SL_PRZEDMIOTY integer not null primary key, NAZWA varchar(100));
create table PRZEDMIOTY_UCZNIA (ID_POZ_DZIENNIKA integer, ID_SL_PRZEDMIOTY integer);
create table KATEGORIA_OCENY (ID_KATEGORIA_OCENY integer not null primary key, TYP integer);
create table SL_OCENY (ID_SL_OCENY integer not null primary key, WARTOSC integer,
  NAZWA varchar(40));
create table OCENY_UCZNIA (ID_POZ_DZIENNIKA integer, ID_SL_PRZEDMIOTY integer,
  ID_KATEGORIA_OCENY integer, ID_SL_OCENY integer);
create table HISTORIA (ID_UCZNIOWIE integer, TYP_WYDARZENIA integer, DATA date,
  OPIS varchar(2000));
)";

}  // namespace cenzurka::test

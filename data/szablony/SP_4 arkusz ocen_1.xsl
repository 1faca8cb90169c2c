<?xml version="1.0" encoding="windows-1250"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
<xsl:output method="html" encoding="UTF-8"/>
<xsl:template match="/*">
<HTML>
<HEAD>
<TITLE>Cenzurka</TITLE>
<LINK rel="stylesheet" type="text/css" href="../../../szablony/szablon.css"/>
<STYLE type="text/css">@page { size: 210mm 297mm; margin: 0; } BODY { width: 210mm; height: 297mm; }</STYLE>
<SCRIPT type="text/javascript" src="../../../szablony/funkcjeWlasciwosci.js"></SCRIPT>
</HEAD>
<BODY>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_1" class="szablon" onClick="DoClick('tekst_1')" onMouseDown="DoMouseDown('tekst_1')" onDblClick="DoDblClick('tekst_1')" style="position:absolute;left:20mm;top:12mm;width:170mm;height:9mm;font-family:Times New Roman;font-size:18pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:bold;font-style:;clip:rect(0mm 170mm 9mm 0mm);">
ARKUSZ OCEN UCZNIA
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_2" class="szablon" onClick="DoClick('tekst_2')" onMouseDown="DoMouseDown('tekst_2')" onDblClick="DoDblClick('tekst_2')" style="position:absolute;left:20mm;top:25mm;width:42mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 42mm 6mm 0mm);">
Nr w księdze uczniów:
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/numer_w_ksiedze_uczniow" wspolne="nie" opis="Numer w księdze uczniów" drukTylkoNaGilosz="nie"  contenteditable="false" id="numerwksiedzeuczniow_1" class="szablon" onClick="DoClick('numerwksiedzeuczniow_1')" onMouseDown="DoMouseDown('numerwksiedzeuczniow_1')" onDblClick="DoDblClick('numerwksiedzeuczniow_1')" style="position:absolute;left:62mm;top:25mm;width:30mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 30mm 6mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/numer_w_ksiedze_uczniow"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="kropki" drukTylkoNaGilosz="tak"  contenteditable="false" id="kropki_1" class="szablon" onClick="DoClick('kropki_1')" onMouseDown="DoMouseDown('kropki_1')" onDblClick="DoDblClick('kropki_1')" style="position:absolute;left:62mm;top:26.32mm;width:30mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 30mm 5mm 0mm);">
.............................................
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/nazwa_szkoly" wspolne="jednostka" opis="Nazwa szkoły na arkuszu" drukTylkoNaGilosz="nie"  contenteditable="false" id="nazwaszkoly_1" class="szablon" onClick="DoClick('nazwaszkoly_1')" onMouseDown="DoMouseDown('nazwaszkoly_1')" onDblClick="DoDblClick('nazwaszkoly_1')" style="position:absolute;left:20mm;top:33mm;width:170mm;height:7mm;font-family:Times New Roman;font-size:13pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:bold;font-style:;clip:rect(0mm 170mm 7mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/nazwa_szkoly"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="kropki" drukTylkoNaGilosz="tak"  contenteditable="false" id="kropki_2" class="szablon" onClick="DoClick('kropki_2')" onMouseDown="DoMouseDown('kropki_2')" onDblClick="DoDblClick('kropki_2')" style="position:absolute;left:20mm;top:34.43mm;width:170mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 170mm 5mm 0mm);">
............................................................................................................................................................................................................................
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="podpis pola" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_3" class="szablon" onClick="DoClick('tekst_3')" onMouseDown="DoMouseDown('tekst_3')" onDblClick="DoDblClick('tekst_3')" style="position:absolute;left:20mm;top:40.5mm;width:170mm;height:4mm;font-family:Times New Roman;font-size:8pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:italic;clip:rect(0mm 170mm 4mm 0mm);">
(nazwa i&#160;adres szkoły)
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_4" class="szablon" onClick="DoClick('tekst_4')" onMouseDown="DoMouseDown('tekst_4')" onDblClick="DoDblClick('tekst_4')" style="position:absolute;left:20mm;top:50mm;width:130mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:bold;font-style:;clip:rect(0mm 130mm 6mm 0mm);">
DANE OSOBOWE UCZNIA
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="ramka zdjęcia" drukTylkoNaGilosz="tak"  contenteditable="false" id="ramka_zdjecia_1" class="szablon" onClick="DoClick('ramka_zdjecia_1')" onMouseDown="DoMouseDown('ramka_zdjecia_1')" onDblClick="DoDblClick('ramka_zdjecia_1')" style="position:absolute;left:160mm;top:48mm;width:30mm;height:40mm;font-family:Times New Roman;font-size:12pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 30mm 40mm 0mm);">
<svg width="30mm" height="40mm" viewBox="0 0 30 40"><path d="M0.15 0.15H29.85V39.85H0.15Z" fill="none" stroke="black" stroke-width="0.3"/></svg>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_5" class="szablon" onClick="DoClick('tekst_5')" onMouseDown="DoMouseDown('tekst_5')" onDblClick="DoDblClick('tekst_5')" style="position:absolute;left:161mm;top:66mm;width:28mm;height:8mm;font-family:Times New Roman;font-size:8pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 28mm 8mm 0mm);">
miejsce<BR/>na&#160;fotografię
</DIV>
<DIV source="xml" wartosc="./uczen/imie_nazwisko" wspolne="nie" opis="Imię i nazwisko ucznia" drukTylkoNaGilosz="nie"  contenteditable="false" id="imienazwisko_1" class="szablon" onClick="DoClick('imienazwisko_1')" onMouseDown="DoMouseDown('imienazwisko_1')" onDblClick="DoDblClick('imienazwisko_1')" style="position:absolute;left:20mm;top:59mm;width:135mm;height:7mm;font-family:Times New Roman;font-size:14pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:bold;font-style:;clip:rect(0mm 135mm 7mm 0mm);">
<xsl:value-of select="./uczen/imie_nazwisko"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="kropki" drukTylkoNaGilosz="tak"  contenteditable="false" id="kropki_3" class="szablon" onClick="DoClick('kropki_3')" onMouseDown="DoMouseDown('kropki_3')" onDblClick="DoDblClick('kropki_3')" style="position:absolute;left:20mm;top:60.54mm;width:135mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 135mm 5mm 0mm);">
................................................................................................................................................................................
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="podpis pola" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_6" class="szablon" onClick="DoClick('tekst_6')" onMouseDown="DoMouseDown('tekst_6')" onDblClick="DoDblClick('tekst_6')" style="position:absolute;left:20mm;top:66.5mm;width:135mm;height:4mm;font-family:Times New Roman;font-size:8pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:italic;clip:rect(0mm 135mm 4mm 0mm);">
imię (imiona) i nazwisko
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_7" class="szablon" onClick="DoClick('tekst_7')" onMouseDown="DoMouseDown('tekst_7')" onDblClick="DoDblClick('tekst_7')" style="position:absolute;left:20mm;top:75mm;width:30mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 30mm 6mm 0mm);">
Numer PESEL
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="kratki numeru PESEL" drukTylkoNaGilosz="tak"  contenteditable="false" id="kratki_1" class="szablon" onClick="DoClick('kratki_1')" onMouseDown="DoMouseDown('kratki_1')" onDblClick="DoDblClick('kratki_1')" style="position:absolute;left:52mm;top:74.5mm;width:55.88mm;height:7mm;font-family:Times New Roman;font-size:12pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 55.88mm 7mm 0mm);">
<svg width="55.88mm" height="7mm" viewBox="0 0 55.88 7"><path d="M0.15 0.15H55.73V6.85H0.15ZM5.08 0V7M10.16 0V7M15.24 0V7M20.32 0V7M25.4 0V7M30.48 0V7M35.56 0V7M40.64 0V7M45.72 0V7M50.8 0V7" fill="none" stroke="black" stroke-width="0.25"/></svg>
</DIV>
<DIV source="xml" wartosc="./uczen/pesel" wspolne="nie" opis="Numer PESEL" drukTylkoNaGilosz="nie"  contenteditable="false" id="pesel_1" class="szablon" onClick="DoClick('pesel_1')" onMouseDown="DoMouseDown('pesel_1')" onDblClick="DoDblClick('pesel_1')" style="position:absolute;left:52mm;top:75.2mm;width:55.88mm;height:6mm;font-family:Courier New;font-size:12pt;text-align:left;text-indent:1.27mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 55.88mm 6mm 0mm);">
<xsl:value-of select="./uczen/pesel"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_8" class="szablon" onClick="DoClick('tekst_8')" onMouseDown="DoMouseDown('tekst_8')" onDblClick="DoDblClick('tekst_8')" style="position:absolute;left:20mm;top:85mm;width:30mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 30mm 6mm 0mm);">
Data urodzenia
</DIV>
<DIV source="xml" wartosc="./uczen/dzien_miesiac_urodzenia" wspolne="nie" opis="Dzień i miesiąc urodzenia" drukTylkoNaGilosz="nie"  contenteditable="false" id="dzienmiesiacurodzenia_1" class="szablon" onClick="DoClick('dzienmiesiacurodzenia_1')" onMouseDown="DoMouseDown('dzienmiesiacurodzenia_1')" onDblClick="DoDblClick('dzienmiesiacurodzenia_1')" style="position:absolute;left:52mm;top:85mm;width:40mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 40mm 6mm 0mm);">
<xsl:value-of select="./uczen/dzien_miesiac_urodzenia"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="kropki" drukTylkoNaGilosz="tak"  contenteditable="false" id="kropki_4" class="szablon" onClick="DoClick('kropki_4')" onMouseDown="DoMouseDown('kropki_4')" onDblClick="DoDblClick('kropki_4')" style="position:absolute;left:52mm;top:86.32mm;width:40mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 40mm 5mm 0mm);">
..........................................................
</DIV>
<DIV source="xml" wartosc="./uczen/rok_urodzenia" wspolne="nie" opis="Rok urodzenia" drukTylkoNaGilosz="nie"  contenteditable="false" id="rokurodzenia_1" class="szablon" onClick="DoClick('rokurodzenia_1')" onMouseDown="DoMouseDown('rokurodzenia_1')" onDblClick="DoDblClick('rokurodzenia_1')" style="position:absolute;left:92mm;top:85mm;width:16mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 16mm 6mm 0mm);">
<xsl:value-of select="./uczen/rok_urodzenia"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="kropki" drukTylkoNaGilosz="tak"  contenteditable="false" id="kropki_5" class="szablon" onClick="DoClick('kropki_5')" onMouseDown="DoMouseDown('kropki_5')" onDblClick="DoDblClick('kropki_5')" style="position:absolute;left:92mm;top:86.32mm;width:16mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 16mm 5mm 0mm);">
............................
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_9" class="szablon" onClick="DoClick('tekst_9')" onMouseDown="DoMouseDown('tekst_9')" onDblClick="DoDblClick('tekst_9')" style="position:absolute;left:108mm;top:85mm;width:8mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 8mm 6mm 0mm);">
r.
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_10" class="szablon" onClick="DoClick('tekst_10')" onMouseDown="DoMouseDown('tekst_10')" onDblClick="DoDblClick('tekst_10')" style="position:absolute;left:20mm;top:94mm;width:32mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 32mm 6mm 0mm);">
Miejsce urodzenia
</DIV>
<DIV source="xml" wartosc="./uczen/miejscowosc_urodzenia_m" wspolne="nie" opis="Miejsce urodzenia (mianownik)" drukTylkoNaGilosz="nie"  contenteditable="false" id="miejscowoscurodzeniam_1" class="szablon" onClick="DoClick('miejscowoscurodzeniam_1')" onMouseDown="DoMouseDown('miejscowoscurodzeniam_1')" onDblClick="DoDblClick('miejscowoscurodzeniam_1')" style="position:absolute;left:52mm;top:94mm;width:60mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 60mm 6mm 0mm);">
<xsl:value-of select="./uczen/miejscowosc_urodzenia_m"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="kropki" drukTylkoNaGilosz="tak"  contenteditable="false" id="kropki_6" class="szablon" onClick="DoClick('kropki_6')" onMouseDown="DoMouseDown('kropki_6')" onDblClick="DoDblClick('kropki_6')" style="position:absolute;left:52mm;top:95.32mm;width:60mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 60mm 5mm 0mm);">
...................................................................................
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_11" class="szablon" onClick="DoClick('tekst_11')" onMouseDown="DoMouseDown('tekst_11')" onDblClick="DoDblClick('tekst_11')" style="position:absolute;left:113mm;top:94mm;width:26mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:right;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 26mm 6mm 0mm);">
województwo
</DIV>
<DIV source="xml" wartosc="./uczen/wojewodztwo_urodzenia" wspolne="nie" opis="Województwo urodzenia" drukTylkoNaGilosz="nie"  contenteditable="false" id="wojewodztwourodzenia_1" class="szablon" onClick="DoClick('wojewodztwourodzenia_1')" onMouseDown="DoMouseDown('wojewodztwourodzenia_1')" onDblClick="DoDblClick('wojewodztwourodzenia_1')" style="position:absolute;left:140mm;top:94mm;width:50mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 50mm 6mm 0mm);">
<xsl:value-of select="./uczen/wojewodztwo_urodzenia"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="kropki" drukTylkoNaGilosz="tak"  contenteditable="false" id="kropki_7" class="szablon" onClick="DoClick('kropki_7')" onMouseDown="DoMouseDown('kropki_7')" onDblClick="DoDblClick('kropki_7')" style="position:absolute;left:140mm;top:95.32mm;width:50mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 50mm 5mm 0mm);">
......................................................................
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_12" class="szablon" onClick="DoClick('tekst_12')" onMouseDown="DoMouseDown('tekst_12')" onDblClick="DoDblClick('tekst_12')" style="position:absolute;left:20mm;top:104mm;width:170mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:italic;clip:rect(0mm 170mm 5mm 0mm);">
Adres zamieszkania ucznia:
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/adres_zamieszkania_ucznia" wspolne="nie" opis="Adres zamieszkania ucznia" drukTylkoNaGilosz="nie"  contenteditable="false" id="adreszamieszkaniaucznia_1" class="szablon" onClick="DoClick('adreszamieszkaniaucznia_1')" onMouseDown="DoMouseDown('adreszamieszkaniaucznia_1')" onDblClick="DoDblClick('adreszamieszkaniaucznia_1')" style="position:absolute;left:20mm;top:109mm;width:170mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 170mm 6mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/adres_zamieszkania_ucznia"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="kropki" drukTylkoNaGilosz="tak"  contenteditable="false" id="kropki_8" class="szablon" onClick="DoClick('kropki_8')" onMouseDown="DoMouseDown('kropki_8')" onDblClick="DoDblClick('kropki_8')" style="position:absolute;left:20mm;top:110.32mm;width:170mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 170mm 5mm 0mm);">
............................................................................................................................................................................................................................
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_13" class="szablon" onClick="DoClick('tekst_13')" onMouseDown="DoMouseDown('tekst_13')" onDblClick="DoDblClick('tekst_13')" style="position:absolute;left:20mm;top:119mm;width:170mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:italic;clip:rect(0mm 170mm 5mm 0mm);">
Imiona i&#160;nazwiska rodziców (opiekunów prawnych) oraz ich adresy:
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="kropki" drukTylkoNaGilosz="tak"  contenteditable="false" id="kropki_9" class="szablon" onClick="DoClick('kropki_9')" onMouseDown="DoMouseDown('kropki_9')" onDblClick="DoDblClick('kropki_9')" style="position:absolute;left:20mm;top:125.3mm;width:170mm;height:12mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;line-height:16pt;text-decoration:;font-weight:;font-style:;clip:rect(0mm 170mm 12mm 0mm);">
............................................................................................................................................................................................................................<BR/>............................................................................................................................................................................................................................
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/imiona_nazwiska_adresy_rodzicow" wspolne="nie" opis="Rodzice (opiekunowie) i ich adresy" drukTylkoNaGilosz="nie"  contenteditable="false" id="imionanazwiskaadresyrodzicow_1" class="szablon" onClick="DoClick('imionanazwiskaadresyrodzicow_1')" onMouseDown="DoMouseDown('imionanazwiskaadresyrodzicow_1')" onDblClick="DoDblClick('imionanazwiskaadresyrodzicow_1')" style="position:absolute;left:20mm;top:124mm;width:170mm;height:12mm;font-family:Times New Roman;font-size:12pt;text-align:left;text-indent:0mm;line-height:16pt;text-decoration:;font-weight:;font-style:;clip:rect(0mm 170mm 12mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/imiona_nazwiska_adresy_rodzicow"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_14" class="szablon" onClick="DoClick('tekst_14')" onMouseDown="DoMouseDown('tekst_14')" onDblClick="DoDblClick('tekst_14')" style="position:absolute;left:20mm;top:143mm;width:13mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:right;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 13mm 6mm 0mm);">
Przyjęt
</DIV>
<DIV source="xml" wartosc="./uczen/aluby" wspolne="nie" opis="Końcówka: y/a" drukTylkoNaGilosz="nie"  contenteditable="false" id="aluby_1" class="szablon" onClick="DoClick('aluby_1')" onMouseDown="DoMouseDown('aluby_1')" onDblClick="DoDblClick('aluby_1')" style="position:absolute;left:33mm;top:143mm;width:4mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 4mm 6mm 0mm);">
<xsl:value-of select="./uczen/aluby"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_15" class="szablon" onClick="DoClick('tekst_15')" onMouseDown="DoMouseDown('tekst_15')" onDblClick="DoDblClick('tekst_15')" style="position:absolute;left:38mm;top:143mm;width:18mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 18mm 6mm 0mm);">
do klasy
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/przyjety_do_klasy" wspolne="nie" opis="Przyjęty do klasy" drukTylkoNaGilosz="nie"  contenteditable="false" id="przyjetydoklasy_1" class="szablon" onClick="DoClick('przyjetydoklasy_1')" onMouseDown="DoMouseDown('przyjetydoklasy_1')" onDblClick="DoDblClick('przyjetydoklasy_1')" style="position:absolute;left:56mm;top:143mm;width:40mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 40mm 6mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/przyjety_do_klasy"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="kropki" drukTylkoNaGilosz="tak"  contenteditable="false" id="kropki_10" class="szablon" onClick="DoClick('kropki_10')" onMouseDown="DoMouseDown('kropki_10')" onDblClick="DoDblClick('kropki_10')" style="position:absolute;left:56mm;top:144.32mm;width:40mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 40mm 5mm 0mm);">
..........................................................
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_16" class="szablon" onClick="DoClick('tekst_16')" onMouseDown="DoMouseDown('tekst_16')" onDblClick="DoDblClick('tekst_16')" style="position:absolute;left:97mm;top:143mm;width:33mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 33mm 6mm 0mm);">
w roku szkolnym
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/rok_szkolny_przyjecia1" wspolne="nie" opis="Rok szkolny przyjęcia (początek)" drukTylkoNaGilosz="nie"  contenteditable="false" id="rokszkolnyprzyjecia_1" class="szablon" onClick="DoClick('rokszkolnyprzyjecia_1')" onMouseDown="DoMouseDown('rokszkolnyprzyjecia_1')" onDblClick="DoDblClick('rokszkolnyprzyjecia_1')" style="position:absolute;left:130mm;top:143mm;width:14mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 14mm 6mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/rok_szkolny_przyjecia1"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="kropki" drukTylkoNaGilosz="tak"  contenteditable="false" id="kropki_11" class="szablon" onClick="DoClick('kropki_11')" onMouseDown="DoMouseDown('kropki_11')" onDblClick="DoDblClick('kropki_11')" style="position:absolute;left:130mm;top:144.32mm;width:14mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 14mm 5mm 0mm);">
.........................
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_17" class="szablon" onClick="DoClick('tekst_17')" onMouseDown="DoMouseDown('tekst_17')" onDblClick="DoDblClick('tekst_17')" style="position:absolute;left:144mm;top:143mm;width:4mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 4mm 6mm 0mm);">
/
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/rok_szkolny_przyjecia2" wspolne="nie" opis="Rok szkolny przyjęcia (koniec)" drukTylkoNaGilosz="nie"  contenteditable="false" id="rokszkolnyprzyjecia_2" class="szablon" onClick="DoClick('rokszkolnyprzyjecia_2')" onMouseDown="DoMouseDown('rokszkolnyprzyjecia_2')" onDblClick="DoDblClick('rokszkolnyprzyjecia_2')" style="position:absolute;left:148mm;top:143mm;width:14mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 14mm 6mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/rok_szkolny_przyjecia2"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="kropki" drukTylkoNaGilosz="tak"  contenteditable="false" id="kropki_12" class="szablon" onClick="DoClick('kropki_12')" onMouseDown="DoMouseDown('kropki_12')" onDblClick="DoDblClick('kropki_12')" style="position:absolute;left:148mm;top:144.32mm;width:14mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 14mm 5mm 0mm);">
.........................
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_18" class="szablon" onClick="DoClick('tekst_18')" onMouseDown="DoMouseDown('tekst_18')" onDblClick="DoDblClick('tekst_18')" style="position:absolute;left:20mm;top:156mm;width:170mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:italic;clip:rect(0mm 170mm 5mm 0mm);">
Adnotacje o przejściu do innej szkoły i inne uwagi:
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="kropki" drukTylkoNaGilosz="tak"  contenteditable="false" id="kropki_13" class="szablon" onClick="DoClick('kropki_13')" onMouseDown="DoMouseDown('kropki_13')" onDblClick="DoDblClick('kropki_13')" style="position:absolute;left:20mm;top:162mm;width:170mm;height:40mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;line-height:16pt;text-decoration:;font-weight:;font-style:;clip:rect(0mm 170mm 40mm 0mm);">
............................................................................................................................................................................................................................<BR/>............................................................................................................................................................................................................................<BR/>............................................................................................................................................................................................................................<BR/>............................................................................................................................................................................................................................<BR/>............................................................................................................................................................................................................................<BR/>............................................................................................................................................................................................................................<BR/>............................................................................................................................................................................................................................
</DIV>
        </BODY>
</HTML>
</xsl:template>
</xsl:stylesheet>

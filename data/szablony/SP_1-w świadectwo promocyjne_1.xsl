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
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pasek wyróżnienia" drukTylkoNaGilosz="tak"  contenteditable="false" id="pasek_1" class="szablon" onClick="DoClick('pasek_1')" onMouseDown="DoMouseDown('pasek_1')" onDblClick="DoDblClick('pasek_1')" style="position:absolute;left:0mm;top:227mm;width:70mm;height:70mm;font-family:Times New Roman;font-size:12pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 70mm 70mm 0mm);">
<svg width="70mm" height="70mm" viewBox="0 0 70 70"><path d="M0 14L56 70H47L0 23Z" fill="#ffffff" stroke="#d4213d" stroke-width="0.2"/><path d="M0 23L47 70H38L0 32Z" fill="#d4213d"/></svg>
</DIV>
<DIV source="xsl" wartosc="picture" wspolne="nie" opis="godło" drukTylkoNaGilosz="tak"  contenteditable="false" id="orzel_1" class="szablon" onClick="DoClick('orzel_1')" onMouseDown="DoMouseDown('orzel_1')" onDblClick="DoDblClick('orzel_1')" style="position:absolute;left:93mm;top:18mm;width:24mm;height:26mm;font-family:Times New Roman;font-size:12pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 24mm 26mm 0mm);">
<IMG src="../../../pictures/orzel.gif" style="width:24mm;height:26mm;" border="0">
</IMG>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_1" class="szablon" onClick="DoClick('tekst_1')" onMouseDown="DoMouseDown('tekst_1')" onDblClick="DoDblClick('tekst_1')" style="position:absolute;left:35mm;top:46mm;width:140mm;height:7mm;font-family:Times New Roman;font-size:13pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:bold;font-style:;clip:rect(0mm 140mm 7mm 0mm);">
RZECZPOSPOLITA POLSKA
</DIV>
<DIV source="xml" wartosc="./jednostka/nazwa_placowki1" wspolne="jednostka" opis="Nazwa szkoły (wiersz 1)" drukTylkoNaGilosz="nie"  contenteditable="false" id="nazwaplacowki_1" class="szablon" onClick="DoClick('nazwaplacowki_1')" onMouseDown="DoMouseDown('nazwaplacowki_1')" onDblClick="DoDblClick('nazwaplacowki_1')" style="position:absolute;left:20mm;top:60mm;width:170mm;height:7mm;font-family:Times New Roman;font-size:13pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:bold;font-style:;clip:rect(0mm 170mm 7mm 0mm);">
<xsl:value-of select="./jednostka/nazwa_placowki1"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="kropki" drukTylkoNaGilosz="tak"  contenteditable="false" id="kropki_1" class="szablon" onClick="DoClick('kropki_1')" onMouseDown="DoMouseDown('kropki_1')" onDblClick="DoDblClick('kropki_1')" style="position:absolute;left:20mm;top:61.43mm;width:170mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 170mm 5mm 0mm);">
............................................................................................................................................................................................................................
</DIV>
<DIV source="xml" wartosc="./jednostka/nazwa_placowki2" wspolne="jednostka" opis="Nazwa szkoły (wiersz 2)" drukTylkoNaGilosz="nie"  contenteditable="false" id="nazwaplacowki_2" class="szablon" onClick="DoClick('nazwaplacowki_2')" onMouseDown="DoMouseDown('nazwaplacowki_2')" onDblClick="DoDblClick('nazwaplacowki_2')" style="position:absolute;left:20mm;top:68mm;width:170mm;height:7mm;font-family:Times New Roman;font-size:13pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 170mm 7mm 0mm);">
<xsl:value-of select="./jednostka/nazwa_placowki2"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="kropki" drukTylkoNaGilosz="tak"  contenteditable="false" id="kropki_2" class="szablon" onClick="DoClick('kropki_2')" onMouseDown="DoMouseDown('kropki_2')" onDblClick="DoDblClick('kropki_2')" style="position:absolute;left:20mm;top:69.43mm;width:170mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 170mm 5mm 0mm);">
............................................................................................................................................................................................................................
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_2" class="szablon" onClick="DoClick('tekst_2')" onMouseDown="DoMouseDown('tekst_2')" onDblClick="DoDblClick('tekst_2')" style="position:absolute;left:20mm;top:77mm;width:20mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:right;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 20mm 6mm 0mm);">
nr
</DIV>
<DIV source="xml" wartosc="./jednostka/numer_szkoly" wspolne="jednostka" opis="Numer szkoły" drukTylkoNaGilosz="nie"  contenteditable="false" id="numerszkoly_1" class="szablon" onClick="DoClick('numerszkoly_1')" onMouseDown="DoMouseDown('numerszkoly_1')" onDblClick="DoDblClick('numerszkoly_1')" style="position:absolute;left:41mm;top:77mm;width:20mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 20mm 6mm 0mm);">
<xsl:value-of select="./jednostka/numer_szkoly"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="kropki" drukTylkoNaGilosz="tak"  contenteditable="false" id="kropki_3" class="szablon" onClick="DoClick('kropki_3')" onMouseDown="DoMouseDown('kropki_3')" onDblClick="DoDblClick('kropki_3')" style="position:absolute;left:41mm;top:78.32mm;width:20mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 20mm 5mm 0mm);">
.................................
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_3" class="szablon" onClick="DoClick('tekst_3')" onMouseDown="DoMouseDown('tekst_3')" onDblClick="DoDblClick('tekst_3')" style="position:absolute;left:62mm;top:77mm;width:10mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:right;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 10mm 6mm 0mm);">
im.
</DIV>
<DIV source="xml" wartosc="./jednostka/imie_szkoly" wspolne="jednostka" opis="Imię szkoły" drukTylkoNaGilosz="nie"  contenteditable="false" id="imieszkoly_1" class="szablon" onClick="DoClick('imieszkoly_1')" onMouseDown="DoMouseDown('imieszkoly_1')" onDblClick="DoDblClick('imieszkoly_1')" style="position:absolute;left:73mm;top:77mm;width:117mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 117mm 6mm 0mm);">
<xsl:value-of select="./jednostka/imie_szkoly"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="kropki" drukTylkoNaGilosz="tak"  contenteditable="false" id="kropki_4" class="szablon" onClick="DoClick('kropki_4')" onMouseDown="DoMouseDown('kropki_4')" onDblClick="DoDblClick('kropki_4')" style="position:absolute;left:73mm;top:78.32mm;width:117mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 117mm 5mm 0mm);">
..........................................................................................................................................................
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_4" class="szablon" onClick="DoClick('tekst_4')" onMouseDown="DoMouseDown('tekst_4')" onDblClick="DoDblClick('tekst_4')" style="position:absolute;left:55mm;top:85mm;width:10mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:right;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 10mm 6mm 0mm);">
w
</DIV>
<DIV source="xml" wartosc="./jednostka/miejscowosc" wspolne="jednostka" opis="Miejscowość szkoły (po „w”)" drukTylkoNaGilosz="nie"  contenteditable="false" id="miejscowoscszkoly_1" class="szablon" onClick="DoClick('miejscowoscszkoly_1')" onMouseDown="DoMouseDown('miejscowoscszkoly_1')" onDblClick="DoDblClick('miejscowoscszkoly_1')" style="position:absolute;left:65mm;top:85mm;width:90mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 90mm 6mm 0mm);">
<xsl:value-of select="./jednostka/miejscowosc"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="kropki" drukTylkoNaGilosz="tak"  contenteditable="false" id="kropki_5" class="szablon" onClick="DoClick('kropki_5')" onMouseDown="DoMouseDown('kropki_5')" onDblClick="DoDblClick('kropki_5')" style="position:absolute;left:65mm;top:86.32mm;width:90mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 90mm 5mm 0mm);">
........................................................................................................................
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="podpis pola" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_5" class="szablon" onClick="DoClick('tekst_5')" onMouseDown="DoMouseDown('tekst_5')" onDblClick="DoDblClick('tekst_5')" style="position:absolute;left:20mm;top:92mm;width:170mm;height:4mm;font-family:Times New Roman;font-size:8pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:italic;clip:rect(0mm 170mm 4mm 0mm);">
(nazwa szkoły, jej numer, imię i&#160;miejscowość)
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_6" class="szablon" onClick="DoClick('tekst_6')" onMouseDown="DoMouseDown('tekst_6')" onDblClick="DoDblClick('tekst_6')" style="position:absolute;left:10mm;top:108mm;width:190mm;height:11mm;font-family:Times New Roman;font-size:22pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:bold;font-style:;clip:rect(0mm 190mm 11mm 0mm);">
ŚWIADECTWO SZKOLNE
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_7" class="szablon" onClick="DoClick('tekst_7')" onMouseDown="DoMouseDown('tekst_7')" onDblClick="DoDblClick('tekst_7')" style="position:absolute;left:10mm;top:120mm;width:190mm;height:8mm;font-family:Times New Roman;font-size:15pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:bold;font-style:;clip:rect(0mm 190mm 8mm 0mm);">
PROMOCYJNE
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_8" class="szablon" onClick="DoClick('tekst_8')" onMouseDown="DoMouseDown('tekst_8')" onDblClick="DoDblClick('tekst_8')" style="position:absolute;left:20mm;top:129mm;width:170mm;height:7mm;font-family:Times New Roman;font-size:13pt;text-align:center;text-indent:0mm;text-decoration:underline;font-weight:bold;font-style:;clip:rect(0mm 170mm 7mm 0mm);">
Z WYRÓŻNIENIEM
</DIV>
<DIV source="xml" wartosc="./uczen/imie_nazwisko" wspolne="nie" opis="Imię i nazwisko ucznia" drukTylkoNaGilosz="nie"  contenteditable="false" id="imienazwisko_1" class="szablon" onClick="DoClick('imienazwisko_1')" onMouseDown="DoMouseDown('imienazwisko_1')" onDblClick="DoDblClick('imienazwisko_1')" style="position:absolute;left:25mm;top:142mm;width:160mm;height:8mm;font-family:Times New Roman;font-size:16pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:bold;font-style:;clip:rect(0mm 160mm 8mm 0mm);">
<xsl:value-of select="./uczen/imie_nazwisko"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="kropki" drukTylkoNaGilosz="tak"  contenteditable="false" id="kropki_6" class="szablon" onClick="DoClick('kropki_6')" onMouseDown="DoMouseDown('kropki_6')" onDblClick="DoDblClick('kropki_6')" style="position:absolute;left:25mm;top:143.76mm;width:160mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 160mm 5mm 0mm);">
................................................................................................................................................................................................................
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="podpis pola" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_9" class="szablon" onClick="DoClick('tekst_9')" onMouseDown="DoMouseDown('tekst_9')" onDblClick="DoDblClick('tekst_9')" style="position:absolute;left:25mm;top:150.5mm;width:160mm;height:4mm;font-family:Times New Roman;font-size:8pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:italic;clip:rect(0mm 160mm 4mm 0mm);">
imię (imiona) i nazwisko
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_10" class="szablon" onClick="DoClick('tekst_10')" onMouseDown="DoMouseDown('tekst_10')" onDblClick="DoDblClick('tekst_10')" style="position:absolute;left:20mm;top:166mm;width:15mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:right;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 15mm 6mm 0mm);">
urodzon
</DIV>
<DIV source="xml" wartosc="./uczen/aluby" wspolne="nie" opis="Końcówka: y/a" drukTylkoNaGilosz="nie"  contenteditable="false" id="aluby_1" class="szablon" onClick="DoClick('aluby_1')" onMouseDown="DoMouseDown('aluby_1')" onDblClick="DoDblClick('aluby_1')" style="position:absolute;left:35mm;top:166mm;width:4mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 4mm 6mm 0mm);">
<xsl:value-of select="./uczen/aluby"/>
</DIV>
<DIV source="xml" wartosc="./uczen/dzien_miesiac_urodzenia" wspolne="nie" opis="Dzień i miesiąc urodzenia" drukTylkoNaGilosz="nie"  contenteditable="false" id="dzienmiesiacurodzenia_1" class="szablon" onClick="DoClick('dzienmiesiacurodzenia_1')" onMouseDown="DoMouseDown('dzienmiesiacurodzenia_1')" onDblClick="DoDblClick('dzienmiesiacurodzenia_1')" style="position:absolute;left:40mm;top:166mm;width:42mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 42mm 6mm 0mm);">
<xsl:value-of select="./uczen/dzien_miesiac_urodzenia"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="kropki" drukTylkoNaGilosz="tak"  contenteditable="false" id="kropki_7" class="szablon" onClick="DoClick('kropki_7')" onMouseDown="DoMouseDown('kropki_7')" onDblClick="DoDblClick('kropki_7')" style="position:absolute;left:40mm;top:167.32mm;width:42mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 42mm 5mm 0mm);">
............................................................
</DIV>
<DIV source="xml" wartosc="./uczen/rok_urodzenia" wspolne="nie" opis="Rok urodzenia" drukTylkoNaGilosz="nie"  contenteditable="false" id="rokurodzenia_1" class="szablon" onClick="DoClick('rokurodzenia_1')" onMouseDown="DoMouseDown('rokurodzenia_1')" onDblClick="DoDblClick('rokurodzenia_1')" style="position:absolute;left:83mm;top:166mm;width:16mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 16mm 6mm 0mm);">
<xsl:value-of select="./uczen/rok_urodzenia"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="kropki" drukTylkoNaGilosz="tak"  contenteditable="false" id="kropki_8" class="szablon" onClick="DoClick('kropki_8')" onMouseDown="DoMouseDown('kropki_8')" onDblClick="DoDblClick('kropki_8')" style="position:absolute;left:83mm;top:167.32mm;width:16mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 16mm 5mm 0mm);">
............................
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_11" class="szablon" onClick="DoClick('tekst_11')" onMouseDown="DoMouseDown('tekst_11')" onDblClick="DoDblClick('tekst_11')" style="position:absolute;left:99mm;top:166mm;width:6mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 6mm 6mm 0mm);">
r.
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_12" class="szablon" onClick="DoClick('tekst_12')" onMouseDown="DoMouseDown('tekst_12')" onDblClick="DoDblClick('tekst_12')" style="position:absolute;left:105mm;top:166mm;width:6mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:right;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 6mm 6mm 0mm);">
w
</DIV>
<DIV source="xml" wartosc="./uczen/miejscowosc_urodzenia" wspolne="nie" opis="Miejsce urodzenia (po „w”)" drukTylkoNaGilosz="nie"  contenteditable="false" id="miejscowoscurodzenia_1" class="szablon" onClick="DoClick('miejscowoscurodzenia_1')" onMouseDown="DoMouseDown('miejscowoscurodzenia_1')" onDblClick="DoDblClick('miejscowoscurodzenia_1')" style="position:absolute;left:111mm;top:166mm;width:79mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 79mm 6mm 0mm);">
<xsl:value-of select="./uczen/miejscowosc_urodzenia"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="kropki" drukTylkoNaGilosz="tak"  contenteditable="false" id="kropki_9" class="szablon" onClick="DoClick('kropki_9')" onMouseDown="DoMouseDown('kropki_9')" onDblClick="DoDblClick('kropki_9')" style="position:absolute;left:111mm;top:167.32mm;width:79mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 79mm 5mm 0mm);">
..........................................................................................................
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_13" class="szablon" onClick="DoClick('tekst_13')" onMouseDown="DoMouseDown('tekst_13')" onDblClick="DoDblClick('tekst_13')" style="position:absolute;left:20mm;top:177mm;width:28mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 28mm 6mm 0mm);">
numer PESEL
</DIV>
<DIV source="xml" wartosc="./uczen/pesel" wspolne="nie" opis="Numer PESEL" drukTylkoNaGilosz="nie"  contenteditable="false" id="pesel_1" class="szablon" onClick="DoClick('pesel_1')" onMouseDown="DoMouseDown('pesel_1')" onDblClick="DoDblClick('pesel_1')" style="position:absolute;left:49mm;top:177mm;width:50mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 50mm 6mm 0mm);">
<xsl:value-of select="./uczen/pesel"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="kropki" drukTylkoNaGilosz="tak"  contenteditable="false" id="kropki_10" class="szablon" onClick="DoClick('kropki_10')" onMouseDown="DoMouseDown('kropki_10')" onDblClick="DoDblClick('kropki_10')" style="position:absolute;left:49mm;top:178.32mm;width:50mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 50mm 5mm 0mm);">
......................................................................
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_14" class="szablon" onClick="DoClick('tekst_14')" onMouseDown="DoMouseDown('tekst_14')" onDblClick="DoDblClick('tekst_14')" style="position:absolute;left:20mm;top:194mm;width:33mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 33mm 6mm 0mm);">
w roku szkolnym
</DIV>
<DIV source="xml" wartosc="./jednostka/rok_szkolny1" wspolne="jednostka" opis="Rok szkolny (początek)" drukTylkoNaGilosz="nie"  contenteditable="false" id="rokszkolny_1" class="szablon" onClick="DoClick('rokszkolny_1')" onMouseDown="DoMouseDown('rokszkolny_1')" onDblClick="DoDblClick('rokszkolny_1')" style="position:absolute;left:53mm;top:194mm;width:14mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 14mm 6mm 0mm);">
<xsl:value-of select="./jednostka/rok_szkolny1"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="kropki" drukTylkoNaGilosz="tak"  contenteditable="false" id="kropki_11" class="szablon" onClick="DoClick('kropki_11')" onMouseDown="DoMouseDown('kropki_11')" onDblClick="DoDblClick('kropki_11')" style="position:absolute;left:53mm;top:195.32mm;width:14mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 14mm 5mm 0mm);">
.........................
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_15" class="szablon" onClick="DoClick('tekst_15')" onMouseDown="DoMouseDown('tekst_15')" onDblClick="DoDblClick('tekst_15')" style="position:absolute;left:67mm;top:194mm;width:4mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 4mm 6mm 0mm);">
/
</DIV>
<DIV source="xml" wartosc="./jednostka/rok_szkolny2" wspolne="jednostka" opis="Rok szkolny (koniec)" drukTylkoNaGilosz="nie"  contenteditable="false" id="rokszkolny_2" class="szablon" onClick="DoClick('rokszkolny_2')" onMouseDown="DoMouseDown('rokszkolny_2')" onDblClick="DoDblClick('rokszkolny_2')" style="position:absolute;left:71mm;top:194mm;width:14mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 14mm 6mm 0mm);">
<xsl:value-of select="./jednostka/rok_szkolny2"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="kropki" drukTylkoNaGilosz="tak"  contenteditable="false" id="kropki_12" class="szablon" onClick="DoClick('kropki_12')" onMouseDown="DoMouseDown('kropki_12')" onDblClick="DoDblClick('kropki_12')" style="position:absolute;left:71mm;top:195.32mm;width:14mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 14mm 5mm 0mm);">
.........................
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_16" class="szablon" onClick="DoClick('tekst_16')" onMouseDown="DoMouseDown('tekst_16')" onDblClick="DoDblClick('tekst_16')" style="position:absolute;left:86mm;top:194mm;width:22mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:right;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 22mm 6mm 0mm);">
uczęszczał
</DIV>
<DIV source="xml" wartosc="./uczen/alubkreska" wspolne="nie" opis="Końcówka: -/a" drukTylkoNaGilosz="nie"  contenteditable="false" id="alubkreska_1" class="szablon" onClick="DoClick('alubkreska_1')" onMouseDown="DoMouseDown('alubkreska_1')" onDblClick="DoDblClick('alubkreska_1')" style="position:absolute;left:108mm;top:194mm;width:4mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 4mm 6mm 0mm);">
<xsl:value-of select="./uczen/alubkreska"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_17" class="szablon" onClick="DoClick('tekst_17')" onMouseDown="DoMouseDown('tekst_17')" onDblClick="DoDblClick('tekst_17')" style="position:absolute;left:113mm;top:194mm;width:18mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 18mm 6mm 0mm);">
do klasy
</DIV>
<DIV source="xml" wartosc="./klasa/uczeszczal_do_klasy" wspolne="klasa" opis="Klasa, do której uczęszczał" drukTylkoNaGilosz="nie"  contenteditable="false" id="uczeszczaldoklasy_1" class="szablon" onClick="DoClick('uczeszczaldoklasy_1')" onMouseDown="DoMouseDown('uczeszczaldoklasy_1')" onDblClick="DoDblClick('uczeszczaldoklasy_1')" style="position:absolute;left:131mm;top:194mm;width:50mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 50mm 6mm 0mm);">
<xsl:value-of select="./klasa/uczeszczal_do_klasy"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="kropki" drukTylkoNaGilosz="tak"  contenteditable="false" id="kropki_13" class="szablon" onClick="DoClick('kropki_13')" onMouseDown="DoMouseDown('kropki_13')" onDblClick="DoDblClick('kropki_13')" style="position:absolute;left:131mm;top:195.32mm;width:50mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 50mm 5mm 0mm);">
......................................................................
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_18" class="szablon" onClick="DoClick('tekst_18')" onMouseDown="DoMouseDown('tekst_18')" onDblClick="DoDblClick('tekst_18')" style="position:absolute;left:20mm;top:205mm;width:72mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 72mm 6mm 0mm);">
i&#160;uchwałą rady pedagogicznej z&#160;dnia
</DIV>
<DIV source="xml" wartosc="./jednostka/dzien_miesiac_rady" wspolne="jednostka" opis="Dzień i miesiąc uchwały rady" drukTylkoNaGilosz="nie"  contenteditable="false" id="dzienmiesiacrady_1" class="szablon" onClick="DoClick('dzienmiesiacrady_1')" onMouseDown="DoMouseDown('dzienmiesiacrady_1')" onDblClick="DoDblClick('dzienmiesiacrady_1')" style="position:absolute;left:92mm;top:205mm;width:44mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 44mm 6mm 0mm);">
<xsl:value-of select="./jednostka/dzien_miesiac_rady"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="kropki" drukTylkoNaGilosz="tak"  contenteditable="false" id="kropki_14" class="szablon" onClick="DoClick('kropki_14')" onMouseDown="DoMouseDown('kropki_14')" onDblClick="DoDblClick('kropki_14')" style="position:absolute;left:92mm;top:206.32mm;width:44mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 44mm 5mm 0mm);">
...............................................................
</DIV>
<DIV source="xml" wartosc="./jednostka/rok_rady" wspolne="jednostka" opis="Rok uchwały rady" drukTylkoNaGilosz="nie"  contenteditable="false" id="rokrady_1" class="szablon" onClick="DoClick('rokrady_1')" onMouseDown="DoMouseDown('rokrady_1')" onDblClick="DoDblClick('rokrady_1')" style="position:absolute;left:136mm;top:205mm;width:16mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 16mm 6mm 0mm);">
<xsl:value-of select="./jednostka/rok_rady"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="kropki" drukTylkoNaGilosz="tak"  contenteditable="false" id="kropki_15" class="szablon" onClick="DoClick('kropki_15')" onMouseDown="DoMouseDown('kropki_15')" onDblClick="DoDblClick('kropki_15')" style="position:absolute;left:136mm;top:206.32mm;width:16mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 16mm 5mm 0mm);">
............................
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_19" class="szablon" onClick="DoClick('tekst_19')" onMouseDown="DoMouseDown('tekst_19')" onDblClick="DoDblClick('tekst_19')" style="position:absolute;left:152mm;top:205mm;width:8mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 8mm 6mm 0mm);">
r.
</DIV>
<DIV source="xml" wartosc="./uczen/kreskalubnie" wspolne="nie" opis="Promocja: - lub nie" drukTylkoNaGilosz="nie"  contenteditable="false" id="kreskalubnie_1" class="szablon" onClick="DoClick('kreskalubnie_1')" onMouseDown="DoMouseDown('kreskalubnie_1')" onDblClick="DoDblClick('kreskalubnie_1')" style="position:absolute;left:20mm;top:216mm;width:10mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 10mm 6mm 0mm);">
<xsl:value-of select="./uczen/kreskalubnie"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="kropki" drukTylkoNaGilosz="tak"  contenteditable="false" id="kropki_16" class="szablon" onClick="DoClick('kropki_16')" onMouseDown="DoMouseDown('kropki_16')" onDblClick="DoDblClick('kropki_16')" style="position:absolute;left:20mm;top:217.32mm;width:10mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 10mm 5mm 0mm);">
....................
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_20" class="szablon" onClick="DoClick('tekst_20')" onMouseDown="DoMouseDown('tekst_20')" onDblClick="DoDblClick('tekst_20')" style="position:absolute;left:30mm;top:216mm;width:18mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:right;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 18mm 6mm 0mm);">
otrzymał
</DIV>
<DIV source="xml" wartosc="./uczen/alubkreska" wspolne="nie" opis="Końcówka: -/a" drukTylkoNaGilosz="nie"  contenteditable="false" id="alubkreska_2" class="szablon" onClick="DoClick('alubkreska_2')" onMouseDown="DoMouseDown('alubkreska_2')" onDblClick="DoDblClick('alubkreska_2')" style="position:absolute;left:48mm;top:216mm;width:4mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 4mm 6mm 0mm);">
<xsl:value-of select="./uczen/alubkreska"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_21" class="szablon" onClick="DoClick('tekst_21')" onMouseDown="DoMouseDown('tekst_21')" onDblClick="DoDblClick('tekst_21')" style="position:absolute;left:53mm;top:216mm;width:16mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:right;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 16mm 6mm 0mm);">
promocj
</DIV>
<DIV source="xml" wartosc="./uczen/ilube" wspolne="nie" opis="Końcówka: ę/i" drukTylkoNaGilosz="nie"  contenteditable="false" id="ilube_1" class="szablon" onClick="DoClick('ilube_1')" onMouseDown="DoMouseDown('ilube_1')" onDblClick="DoDblClick('ilube_1')" style="position:absolute;left:69mm;top:216mm;width:4mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 4mm 6mm 0mm);">
<xsl:value-of select="./uczen/ilube"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_22" class="szablon" onClick="DoClick('tekst_22')" onMouseDown="DoMouseDown('tekst_22')" onDblClick="DoDblClick('tekst_22')" style="position:absolute;left:74mm;top:216mm;width:18mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 18mm 6mm 0mm);">
do klasy
</DIV>
<DIV source="xml" wartosc="./klasa/promowany_do_klasy" wspolne="klasa" opis="Klasa, do której promowany" drukTylkoNaGilosz="nie"  contenteditable="false" id="promowanydoklasy_1" class="szablon" onClick="DoClick('promowanydoklasy_1')" onMouseDown="DoMouseDown('promowanydoklasy_1')" onDblClick="DoDblClick('promowanydoklasy_1')" style="position:absolute;left:92mm;top:216mm;width:50mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 50mm 6mm 0mm);">
<xsl:value-of select="./klasa/promowany_do_klasy"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="kropki" drukTylkoNaGilosz="tak"  contenteditable="false" id="kropki_17" class="szablon" onClick="DoClick('kropki_17')" onMouseDown="DoMouseDown('kropki_17')" onDblClick="DoDblClick('kropki_17')" style="position:absolute;left:92mm;top:217.32mm;width:50mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 50mm 5mm 0mm);">
......................................................................
</DIV>
        </BODY>
</HTML>
</xsl:template>
</xsl:stylesheet>

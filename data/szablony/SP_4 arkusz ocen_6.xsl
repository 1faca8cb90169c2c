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
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_1" class="szablon" onClick="DoClick('tekst_1')" onMouseDown="DoMouseDown('tekst_1')" onDblClick="DoDblClick('tekst_1')" style="position:absolute;left:20mm;top:12mm;width:170mm;height:8mm;font-family:Times New Roman;font-size:15pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:bold;font-style:;clip:rect(0mm 170mm 8mm 0mm);">
UKOŃCZENIE SZKOŁY
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_2" class="szablon" onClick="DoClick('tekst_2')" onMouseDown="DoMouseDown('tekst_2')" onDblClick="DoDblClick('tekst_2')" style="position:absolute;left:20mm;top:25mm;width:170mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:bold;font-style:;clip:rect(0mm 170mm 6mm 0mm);">
Wyniki egzaminu ósmoklasisty
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="tabela wyników egzaminu" drukTylkoNaGilosz="tak"  contenteditable="false" id="tabela_egzamin_1" class="szablon" onClick="DoClick('tabela_egzamin_1')" onMouseDown="DoMouseDown('tabela_egzamin_1')" onDblClick="DoDblClick('tabela_egzamin_1')" style="position:absolute;left:20mm;top:33mm;width:170mm;height:32mm;font-family:Times New Roman;font-size:12pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 170mm 32mm 0mm);">
<svg width="170mm" height="32mm" viewBox="0 0 170 32"><path d="M0.2 0.2H169.8V31.8H0.2ZM120 0.2V31.8M0.2 8H169.8M0.2 16H169.8M0.2 24H169.8" fill="none" stroke="black" stroke-width="0.3"/></svg>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_3" class="szablon" onClick="DoClick('tekst_3')" onMouseDown="DoMouseDown('tekst_3')" onDblClick="DoDblClick('tekst_3')" style="position:absolute;left:21mm;top:34.5mm;width:118mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:bold;font-style:;clip:rect(0mm 118mm 5mm 0mm);">
Przedmiot
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_4" class="szablon" onClick="DoClick('tekst_4')" onMouseDown="DoMouseDown('tekst_4')" onDblClick="DoDblClick('tekst_4')" style="position:absolute;left:141mm;top:34.5mm;width:48mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:bold;font-style:;clip:rect(0mm 48mm 5mm 0mm);">
Wynik (%)
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_5" class="szablon" onClick="DoClick('tekst_5')" onMouseDown="DoMouseDown('tekst_5')" onDblClick="DoDblClick('tekst_5')" style="position:absolute;left:22mm;top:42mm;width:96mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 96mm 6mm 0mm);">
Język polski
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/egzamin_jezyk_polski" wspolne="nie" opis="Wynik egzaminu: język polski" drukTylkoNaGilosz="nie"  contenteditable="false" id="egzaminjezykpolski_1" class="szablon" onClick="DoClick('egzaminjezykpolski_1')" onMouseDown="DoMouseDown('egzaminjezykpolski_1')" onDblClick="DoDblClick('egzaminjezykpolski_1')" style="position:absolute;left:141mm;top:42mm;width:48mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 48mm 6mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/egzamin_jezyk_polski"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_6" class="szablon" onClick="DoClick('tekst_6')" onMouseDown="DoMouseDown('tekst_6')" onDblClick="DoDblClick('tekst_6')" style="position:absolute;left:22mm;top:50mm;width:96mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 96mm 6mm 0mm);">
Matematyka
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/egzamin_matematyka" wspolne="nie" opis="Wynik egzaminu: matematyka" drukTylkoNaGilosz="nie"  contenteditable="false" id="egzaminmatematyka_1" class="szablon" onClick="DoClick('egzaminmatematyka_1')" onMouseDown="DoMouseDown('egzaminmatematyka_1')" onDblClick="DoDblClick('egzaminmatematyka_1')" style="position:absolute;left:141mm;top:50mm;width:48mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 48mm 6mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/egzamin_matematyka"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_7" class="szablon" onClick="DoClick('tekst_7')" onMouseDown="DoMouseDown('tekst_7')" onDblClick="DoDblClick('tekst_7')" style="position:absolute;left:22mm;top:58mm;width:30mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 30mm 6mm 0mm);">
Język obcy:
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/egzamin_jezyk_obcy_nazwa" wspolne="nie" opis="Język obcy nowożytny zdawany na egzaminie" drukTylkoNaGilosz="nie"  contenteditable="false" id="egzaminjezykobcynazwa_1" class="szablon" onClick="DoClick('egzaminjezykobcynazwa_1')" onMouseDown="DoMouseDown('egzaminjezykobcynazwa_1')" onDblClick="DoDblClick('egzaminjezykobcynazwa_1')" style="position:absolute;left:52mm;top:58mm;width:66mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 66mm 6mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/egzamin_jezyk_obcy_nazwa"/>
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/egzamin_jezyk_obcy" wspolne="nie" opis="Wynik egzaminu: język obcy" drukTylkoNaGilosz="nie"  contenteditable="false" id="egzaminjezykobcy_1" class="szablon" onClick="DoClick('egzaminjezykobcy_1')" onMouseDown="DoMouseDown('egzaminjezykobcy_1')" onDblClick="DoDblClick('egzaminjezykobcy_1')" style="position:absolute;left:141mm;top:58mm;width:48mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 48mm 6mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/egzamin_jezyk_obcy"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_8" class="szablon" onClick="DoClick('tekst_8')" onMouseDown="DoMouseDown('tekst_8')" onDblClick="DoDblClick('tekst_8')" style="position:absolute;left:20mm;top:77mm;width:60mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 60mm 6mm 0mm);">
Data ukończenia szkoły:
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/data_ukonczenia_szkoly" wspolne="nie" opis="Data ukończenia szkoły" drukTylkoNaGilosz="nie"  contenteditable="false" id="dataukonczeniaszkoly_1" class="szablon" onClick="DoClick('dataukonczeniaszkoly_1')" onMouseDown="DoMouseDown('dataukonczeniaszkoly_1')" onDblClick="DoDblClick('dataukonczeniaszkoly_1')" style="position:absolute;left:80mm;top:77mm;width:50mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 50mm 6mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/data_ukonczenia_szkoly"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="kropki" drukTylkoNaGilosz="tak"  contenteditable="false" id="kropki_1" class="szablon" onClick="DoClick('kropki_1')" onMouseDown="DoMouseDown('kropki_1')" onDblClick="DoDblClick('kropki_1')" style="position:absolute;left:80mm;top:78.32mm;width:50mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 50mm 5mm 0mm);">
......................................................................
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_9" class="szablon" onClick="DoClick('tekst_9')" onMouseDown="DoMouseDown('tekst_9')" onDblClick="DoDblClick('tekst_9')" style="position:absolute;left:20mm;top:87mm;width:60mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 60mm 6mm 0mm);">
Numer świadectwa:
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/numer_swiadectwa_ukonczenia" wspolne="nie" opis="Numer świadectwa ukończenia szkoły" drukTylkoNaGilosz="nie"  contenteditable="false" id="numerswiadectwaukonczenia_1" class="szablon" onClick="DoClick('numerswiadectwaukonczenia_1')" onMouseDown="DoMouseDown('numerswiadectwaukonczenia_1')" onDblClick="DoDblClick('numerswiadectwaukonczenia_1')" style="position:absolute;left:80mm;top:87mm;width:50mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 50mm 6mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/numer_swiadectwa_ukonczenia"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="kropki" drukTylkoNaGilosz="tak"  contenteditable="false" id="kropki_2" class="szablon" onClick="DoClick('kropki_2')" onMouseDown="DoMouseDown('kropki_2')" onDblClick="DoDblClick('kropki_2')" style="position:absolute;left:80mm;top:88.32mm;width:50mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 50mm 5mm 0mm);">
......................................................................
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_10" class="szablon" onClick="DoClick('tekst_10')" onMouseDown="DoMouseDown('tekst_10')" onDblClick="DoDblClick('tekst_10')" style="position:absolute;left:20mm;top:101mm;width:170mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:italic;clip:rect(0mm 170mm 5mm 0mm);">
Adnotacje o wydaniu świadectwa, duplikatu i inne uwagi:
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="kropki" drukTylkoNaGilosz="tak"  contenteditable="false" id="kropki_3" class="szablon" onClick="DoClick('kropki_3')" onMouseDown="DoMouseDown('kropki_3')" onDblClick="DoDblClick('kropki_3')" style="position:absolute;left:20mm;top:107mm;width:170mm;height:60mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;line-height:16pt;text-decoration:;font-weight:;font-style:;clip:rect(0mm 170mm 60mm 0mm);">
............................................................................................................................................................................................................................<BR/>............................................................................................................................................................................................................................<BR/>............................................................................................................................................................................................................................<BR/>............................................................................................................................................................................................................................<BR/>............................................................................................................................................................................................................................<BR/>............................................................................................................................................................................................................................<BR/>............................................................................................................................................................................................................................<BR/>............................................................................................................................................................................................................................<BR/>............................................................................................................................................................................................................................<BR/>............................................................................................................................................................................................................................
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="kropki" drukTylkoNaGilosz="tak"  contenteditable="false" id="kropki_4" class="szablon" onClick="DoClick('kropki_4')" onMouseDown="DoMouseDown('kropki_4')" onDblClick="DoDblClick('kropki_4')" style="position:absolute;left:130mm;top:250mm;width:60mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 60mm 5mm 0mm);">
...................................................................................
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="podpis pola" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_11" class="szablon" onClick="DoClick('tekst_11')" onMouseDown="DoMouseDown('tekst_11')" onDblClick="DoDblClick('tekst_11')" style="position:absolute;left:130mm;top:256mm;width:60mm;height:4mm;font-family:Times New Roman;font-size:8pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:italic;clip:rect(0mm 60mm 4mm 0mm);">
(pieczęć i podpis dyrektora)
</DIV>
        </BODY>
</HTML>
</xsl:template>
</xsl:stylesheet>

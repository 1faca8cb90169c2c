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
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_1" class="szablon" onClick="DoClick('tekst_1')" onMouseDown="DoMouseDown('tekst_1')" onDblClick="DoDblClick('tekst_1')" style="position:absolute;left:12mm;top:12mm;width:90mm;height:7mm;font-family:Times New Roman;font-size:13pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:bold;font-style:;clip:rect(0mm 90mm 7mm 0mm);">
KLASA VII
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_2" class="szablon" onClick="DoClick('tekst_2')" onMouseDown="DoMouseDown('tekst_2')" onDblClick="DoDblClick('tekst_2')" style="position:absolute;left:12mm;top:21mm;width:32mm;height:6mm;font-family:Times New Roman;font-size:11pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 32mm 6mm 0mm);">
Nr w dzienniku:
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr7/numer_w_dzienniku" wspolne="nie" opis="Numer w dzienniku" drukTylkoNaGilosz="nie"  contenteditable="false" id="numerwdzienniku_1" class="szablon" onClick="DoClick('numerwdzienniku_1')" onMouseDown="DoMouseDown('numerwdzienniku_1')" onDblClick="DoDblClick('numerwdzienniku_1')" style="position:absolute;left:44mm;top:21mm;width:20mm;height:6mm;font-family:Times New Roman;font-size:11pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 20mm 6mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr7/numer_w_dzienniku"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="kropki" drukTylkoNaGilosz="tak"  contenteditable="false" id="kropki_1" class="szablon" onClick="DoClick('kropki_1')" onMouseDown="DoMouseDown('kropki_1')" onDblClick="DoDblClick('kropki_1')" style="position:absolute;left:44mm;top:22.21mm;width:20mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 20mm 5mm 0mm);">
.................................
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="tabela ocen arkusza" drukTylkoNaGilosz="tak"  contenteditable="false" id="tabela_arkusz_1" class="szablon" onClick="DoClick('tabela_arkusz_1')" onMouseDown="DoMouseDown('tabela_arkusz_1')" onDblClick="DoDblClick('tabela_arkusz_1')" style="position:absolute;left:12mm;top:29mm;width:90mm;height:134mm;font-family:Times New Roman;font-size:12pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 90mm 134mm 0mm);">
<svg width="90mm" height="134mm" viewBox="0 0 90 134"><path d="M0.2 0.2H89.8V133.8H0.2ZM62 0.2V133.8M0.2 8H89.8M0.2 15H89.8M0.2 22H89.8M0.2 29H89.8M0.2 36H89.8M0.2 43H89.8M0.2 50H89.8M0.2 57H89.8M0.2 64H89.8M0.2 71H89.8M0.2 78H89.8M0.2 85H89.8M0.2 92H89.8M0.2 99H89.8M0.2 106H89.8M0.2 113H89.8M0.2 120H89.8M0.2 127H89.8" fill="none" stroke="black" stroke-width="0.3"/></svg>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_3" class="szablon" onClick="DoClick('tekst_3')" onMouseDown="DoMouseDown('tekst_3')" onDblClick="DoDblClick('tekst_3')" style="position:absolute;left:13mm;top:30.5mm;width:60mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:bold;font-style:;clip:rect(0mm 60mm 5mm 0mm);">
Zajęcia edukacyjne
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_4" class="szablon" onClick="DoClick('tekst_4')" onMouseDown="DoMouseDown('tekst_4')" onDblClick="DoDblClick('tekst_4')" style="position:absolute;left:75mm;top:30.5mm;width:26mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:bold;font-style:;clip:rect(0mm 26mm 5mm 0mm);">
Ocena
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr7/przedmiot1" wspolne="nie" opis="Przedmiot 1" drukTylkoNaGilosz="nie"  contenteditable="false" id="przedmiot_1" class="szablon" onClick="DoClick('przedmiot_1')" onMouseDown="DoMouseDown('przedmiot_1')" onDblClick="DoDblClick('przedmiot_1')" style="position:absolute;left:13mm;top:37.7mm;width:60mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 60mm 5.8mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr7/przedmiot1"/>
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr7/ocena1" wspolne="nie" opis="Ocena 1" drukTylkoNaGilosz="nie"  contenteditable="false" id="ocena_1" class="szablon" onClick="DoClick('ocena_1')" onMouseDown="DoMouseDown('ocena_1')" onDblClick="DoDblClick('ocena_1')" style="position:absolute;left:75mm;top:37.7mm;width:26mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 26mm 5.8mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr7/ocena1"/>
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr7/przedmiot2" wspolne="nie" opis="Przedmiot 2" drukTylkoNaGilosz="nie"  contenteditable="false" id="przedmiot_2" class="szablon" onClick="DoClick('przedmiot_2')" onMouseDown="DoMouseDown('przedmiot_2')" onDblClick="DoDblClick('przedmiot_2')" style="position:absolute;left:13mm;top:44.7mm;width:60mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 60mm 5.8mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr7/przedmiot2"/>
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr7/ocena2" wspolne="nie" opis="Ocena 2" drukTylkoNaGilosz="nie"  contenteditable="false" id="ocena_2" class="szablon" onClick="DoClick('ocena_2')" onMouseDown="DoMouseDown('ocena_2')" onDblClick="DoDblClick('ocena_2')" style="position:absolute;left:75mm;top:44.7mm;width:26mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 26mm 5.8mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr7/ocena2"/>
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr7/przedmiot3" wspolne="nie" opis="Przedmiot 3" drukTylkoNaGilosz="nie"  contenteditable="false" id="przedmiot_3" class="szablon" onClick="DoClick('przedmiot_3')" onMouseDown="DoMouseDown('przedmiot_3')" onDblClick="DoDblClick('przedmiot_3')" style="position:absolute;left:13mm;top:51.7mm;width:60mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 60mm 5.8mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr7/przedmiot3"/>
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr7/ocena3" wspolne="nie" opis="Ocena 3" drukTylkoNaGilosz="nie"  contenteditable="false" id="ocena_3" class="szablon" onClick="DoClick('ocena_3')" onMouseDown="DoMouseDown('ocena_3')" onDblClick="DoDblClick('ocena_3')" style="position:absolute;left:75mm;top:51.7mm;width:26mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 26mm 5.8mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr7/ocena3"/>
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr7/przedmiot4" wspolne="nie" opis="Przedmiot 4" drukTylkoNaGilosz="nie"  contenteditable="false" id="przedmiot_4" class="szablon" onClick="DoClick('przedmiot_4')" onMouseDown="DoMouseDown('przedmiot_4')" onDblClick="DoDblClick('przedmiot_4')" style="position:absolute;left:13mm;top:58.7mm;width:60mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 60mm 5.8mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr7/przedmiot4"/>
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr7/ocena4" wspolne="nie" opis="Ocena 4" drukTylkoNaGilosz="nie"  contenteditable="false" id="ocena_4" class="szablon" onClick="DoClick('ocena_4')" onMouseDown="DoMouseDown('ocena_4')" onDblClick="DoDblClick('ocena_4')" style="position:absolute;left:75mm;top:58.7mm;width:26mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 26mm 5.8mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr7/ocena4"/>
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr7/przedmiot5" wspolne="nie" opis="Przedmiot 5" drukTylkoNaGilosz="nie"  contenteditable="false" id="przedmiot_5" class="szablon" onClick="DoClick('przedmiot_5')" onMouseDown="DoMouseDown('przedmiot_5')" onDblClick="DoDblClick('przedmiot_5')" style="position:absolute;left:13mm;top:65.7mm;width:60mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 60mm 5.8mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr7/przedmiot5"/>
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr7/ocena5" wspolne="nie" opis="Ocena 5" drukTylkoNaGilosz="nie"  contenteditable="false" id="ocena_5" class="szablon" onClick="DoClick('ocena_5')" onMouseDown="DoMouseDown('ocena_5')" onDblClick="DoDblClick('ocena_5')" style="position:absolute;left:75mm;top:65.7mm;width:26mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 26mm 5.8mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr7/ocena5"/>
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr7/przedmiot6" wspolne="nie" opis="Przedmiot 6" drukTylkoNaGilosz="nie"  contenteditable="false" id="przedmiot_6" class="szablon" onClick="DoClick('przedmiot_6')" onMouseDown="DoMouseDown('przedmiot_6')" onDblClick="DoDblClick('przedmiot_6')" style="position:absolute;left:13mm;top:72.7mm;width:60mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 60mm 5.8mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr7/przedmiot6"/>
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr7/ocena6" wspolne="nie" opis="Ocena 6" drukTylkoNaGilosz="nie"  contenteditable="false" id="ocena_6" class="szablon" onClick="DoClick('ocena_6')" onMouseDown="DoMouseDown('ocena_6')" onDblClick="DoDblClick('ocena_6')" style="position:absolute;left:75mm;top:72.7mm;width:26mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 26mm 5.8mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr7/ocena6"/>
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr7/przedmiot7" wspolne="nie" opis="Przedmiot 7" drukTylkoNaGilosz="nie"  contenteditable="false" id="przedmiot_7" class="szablon" onClick="DoClick('przedmiot_7')" onMouseDown="DoMouseDown('przedmiot_7')" onDblClick="DoDblClick('przedmiot_7')" style="position:absolute;left:13mm;top:79.7mm;width:60mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 60mm 5.8mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr7/przedmiot7"/>
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr7/ocena7" wspolne="nie" opis="Ocena 7" drukTylkoNaGilosz="nie"  contenteditable="false" id="ocena_7" class="szablon" onClick="DoClick('ocena_7')" onMouseDown="DoMouseDown('ocena_7')" onDblClick="DoDblClick('ocena_7')" style="position:absolute;left:75mm;top:79.7mm;width:26mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 26mm 5.8mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr7/ocena7"/>
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr7/przedmiot8" wspolne="nie" opis="Przedmiot 8" drukTylkoNaGilosz="nie"  contenteditable="false" id="przedmiot_8" class="szablon" onClick="DoClick('przedmiot_8')" onMouseDown="DoMouseDown('przedmiot_8')" onDblClick="DoDblClick('przedmiot_8')" style="position:absolute;left:13mm;top:86.7mm;width:60mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 60mm 5.8mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr7/przedmiot8"/>
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr7/ocena8" wspolne="nie" opis="Ocena 8" drukTylkoNaGilosz="nie"  contenteditable="false" id="ocena_8" class="szablon" onClick="DoClick('ocena_8')" onMouseDown="DoMouseDown('ocena_8')" onDblClick="DoDblClick('ocena_8')" style="position:absolute;left:75mm;top:86.7mm;width:26mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 26mm 5.8mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr7/ocena8"/>
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr7/przedmiot9" wspolne="nie" opis="Przedmiot 9" drukTylkoNaGilosz="nie"  contenteditable="false" id="przedmiot_9" class="szablon" onClick="DoClick('przedmiot_9')" onMouseDown="DoMouseDown('przedmiot_9')" onDblClick="DoDblClick('przedmiot_9')" style="position:absolute;left:13mm;top:93.7mm;width:60mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 60mm 5.8mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr7/przedmiot9"/>
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr7/ocena9" wspolne="nie" opis="Ocena 9" drukTylkoNaGilosz="nie"  contenteditable="false" id="ocena_9" class="szablon" onClick="DoClick('ocena_9')" onMouseDown="DoMouseDown('ocena_9')" onDblClick="DoDblClick('ocena_9')" style="position:absolute;left:75mm;top:93.7mm;width:26mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 26mm 5.8mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr7/ocena9"/>
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr7/przedmiot10" wspolne="nie" opis="Przedmiot 10" drukTylkoNaGilosz="nie"  contenteditable="false" id="przedmiot_10" class="szablon" onClick="DoClick('przedmiot_10')" onMouseDown="DoMouseDown('przedmiot_10')" onDblClick="DoDblClick('przedmiot_10')" style="position:absolute;left:13mm;top:100.7mm;width:60mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 60mm 5.8mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr7/przedmiot10"/>
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr7/ocena10" wspolne="nie" opis="Ocena 10" drukTylkoNaGilosz="nie"  contenteditable="false" id="ocena_10" class="szablon" onClick="DoClick('ocena_10')" onMouseDown="DoMouseDown('ocena_10')" onDblClick="DoDblClick('ocena_10')" style="position:absolute;left:75mm;top:100.7mm;width:26mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 26mm 5.8mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr7/ocena10"/>
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr7/przedmiot11" wspolne="nie" opis="Przedmiot 11" drukTylkoNaGilosz="nie"  contenteditable="false" id="przedmiot_11" class="szablon" onClick="DoClick('przedmiot_11')" onMouseDown="DoMouseDown('przedmiot_11')" onDblClick="DoDblClick('przedmiot_11')" style="position:absolute;left:13mm;top:107.7mm;width:60mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 60mm 5.8mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr7/przedmiot11"/>
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr7/ocena11" wspolne="nie" opis="Ocena 11" drukTylkoNaGilosz="nie"  contenteditable="false" id="ocena_11" class="szablon" onClick="DoClick('ocena_11')" onMouseDown="DoMouseDown('ocena_11')" onDblClick="DoDblClick('ocena_11')" style="position:absolute;left:75mm;top:107.7mm;width:26mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 26mm 5.8mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr7/ocena11"/>
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr7/przedmiot12" wspolne="nie" opis="Przedmiot 12" drukTylkoNaGilosz="nie"  contenteditable="false" id="przedmiot_12" class="szablon" onClick="DoClick('przedmiot_12')" onMouseDown="DoMouseDown('przedmiot_12')" onDblClick="DoDblClick('przedmiot_12')" style="position:absolute;left:13mm;top:114.7mm;width:60mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 60mm 5.8mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr7/przedmiot12"/>
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr7/ocena12" wspolne="nie" opis="Ocena 12" drukTylkoNaGilosz="nie"  contenteditable="false" id="ocena_12" class="szablon" onClick="DoClick('ocena_12')" onMouseDown="DoMouseDown('ocena_12')" onDblClick="DoDblClick('ocena_12')" style="position:absolute;left:75mm;top:114.7mm;width:26mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 26mm 5.8mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr7/ocena12"/>
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr7/przedmiot13" wspolne="nie" opis="Przedmiot 13" drukTylkoNaGilosz="nie"  contenteditable="false" id="przedmiot_13" class="szablon" onClick="DoClick('przedmiot_13')" onMouseDown="DoMouseDown('przedmiot_13')" onDblClick="DoDblClick('przedmiot_13')" style="position:absolute;left:13mm;top:121.7mm;width:60mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 60mm 5.8mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr7/przedmiot13"/>
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr7/ocena13" wspolne="nie" opis="Ocena 13" drukTylkoNaGilosz="nie"  contenteditable="false" id="ocena_13" class="szablon" onClick="DoClick('ocena_13')" onMouseDown="DoMouseDown('ocena_13')" onDblClick="DoDblClick('ocena_13')" style="position:absolute;left:75mm;top:121.7mm;width:26mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 26mm 5.8mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr7/ocena13"/>
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr7/przedmiot14" wspolne="nie" opis="Przedmiot 14" drukTylkoNaGilosz="nie"  contenteditable="false" id="przedmiot_14" class="szablon" onClick="DoClick('przedmiot_14')" onMouseDown="DoMouseDown('przedmiot_14')" onDblClick="DoDblClick('przedmiot_14')" style="position:absolute;left:13mm;top:128.7mm;width:60mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 60mm 5.8mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr7/przedmiot14"/>
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr7/ocena14" wspolne="nie" opis="Ocena 14" drukTylkoNaGilosz="nie"  contenteditable="false" id="ocena_14" class="szablon" onClick="DoClick('ocena_14')" onMouseDown="DoMouseDown('ocena_14')" onDblClick="DoDblClick('ocena_14')" style="position:absolute;left:75mm;top:128.7mm;width:26mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 26mm 5.8mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr7/ocena14"/>
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr7/przedmiot15" wspolne="nie" opis="Przedmiot 15" drukTylkoNaGilosz="nie"  contenteditable="false" id="przedmiot_15" class="szablon" onClick="DoClick('przedmiot_15')" onMouseDown="DoMouseDown('przedmiot_15')" onDblClick="DoDblClick('przedmiot_15')" style="position:absolute;left:13mm;top:135.7mm;width:60mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 60mm 5.8mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr7/przedmiot15"/>
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr7/ocena15" wspolne="nie" opis="Ocena 15" drukTylkoNaGilosz="nie"  contenteditable="false" id="ocena_15" class="szablon" onClick="DoClick('ocena_15')" onMouseDown="DoMouseDown('ocena_15')" onDblClick="DoDblClick('ocena_15')" style="position:absolute;left:75mm;top:135.7mm;width:26mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 26mm 5.8mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr7/ocena15"/>
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr7/przedmiot16" wspolne="nie" opis="Przedmiot 16" drukTylkoNaGilosz="nie"  contenteditable="false" id="przedmiot_16" class="szablon" onClick="DoClick('przedmiot_16')" onMouseDown="DoMouseDown('przedmiot_16')" onDblClick="DoDblClick('przedmiot_16')" style="position:absolute;left:13mm;top:142.7mm;width:60mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 60mm 5.8mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr7/przedmiot16"/>
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr7/ocena16" wspolne="nie" opis="Ocena 16" drukTylkoNaGilosz="nie"  contenteditable="false" id="ocena_16" class="szablon" onClick="DoClick('ocena_16')" onMouseDown="DoMouseDown('ocena_16')" onDblClick="DoDblClick('ocena_16')" style="position:absolute;left:75mm;top:142.7mm;width:26mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 26mm 5.8mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr7/ocena16"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_5" class="szablon" onClick="DoClick('tekst_5')" onMouseDown="DoMouseDown('tekst_5')" onDblClick="DoDblClick('tekst_5')" style="position:absolute;left:13mm;top:149.7mm;width:60mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 60mm 5.8mm 0mm);">
Religia / etyka
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr7/ocena_religia" wspolne="nie" opis="Ocena z religii lub etyki" drukTylkoNaGilosz="nie"  contenteditable="false" id="ocenareligia_1" class="szablon" onClick="DoClick('ocenareligia_1')" onMouseDown="DoMouseDown('ocenareligia_1')" onDblClick="DoDblClick('ocenareligia_1')" style="position:absolute;left:75mm;top:149.7mm;width:26mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 26mm 5.8mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr7/ocena_religia"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_6" class="szablon" onClick="DoClick('tekst_6')" onMouseDown="DoMouseDown('tekst_6')" onDblClick="DoDblClick('tekst_6')" style="position:absolute;left:13mm;top:156.7mm;width:60mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:bold;font-style:;clip:rect(0mm 60mm 5.8mm 0mm);">
Zachowanie
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr7/ocena_zachowanie" wspolne="nie" opis="Ocena zachowania" drukTylkoNaGilosz="nie"  contenteditable="false" id="ocenazachowanie_1" class="szablon" onClick="DoClick('ocenazachowanie_1')" onMouseDown="DoMouseDown('ocenazachowanie_1')" onDblClick="DoDblClick('ocenazachowanie_1')" style="position:absolute;left:75mm;top:156.7mm;width:26mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:bold;font-style:;clip:rect(0mm 26mm 5.8mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr7/ocena_zachowanie"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_7" class="szablon" onClick="DoClick('tekst_7')" onMouseDown="DoMouseDown('tekst_7')" onDblClick="DoDblClick('tekst_7')" style="position:absolute;left:12mm;top:167mm;width:90mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:italic;clip:rect(0mm 90mm 5mm 0mm);">
Szczególne osiągnięcia:
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr7/szczegolne_osiagniecia" wspolne="nie" opis="Szczególne osiągnięcia" drukTylkoNaGilosz="nie"  contenteditable="false" id="szczegolneosiagniecia_1" class="szablon" onClick="DoClick('szczegolneosiagniecia_1')" onMouseDown="DoMouseDown('szczegolneosiagniecia_1')" onDblClick="DoDblClick('szczegolneosiagniecia_1')" style="position:absolute;left:12mm;top:172mm;width:90mm;height:18mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;line-height:13pt;text-decoration:;font-weight:;font-style:;clip:rect(0mm 90mm 18mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr7/szczegolne_osiagniecia"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_8" class="szablon" onClick="DoClick('tekst_8')" onMouseDown="DoMouseDown('tekst_8')" onDblClick="DoDblClick('tekst_8')" style="position:absolute;left:12mm;top:193mm;width:90mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:italic;clip:rect(0mm 90mm 5mm 0mm);">
Data uchwały rady pedagogicznej:
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr7/uchwala_rady_pedagogicznej" wspolne="klasa" opis="Data uchwały rady pedagogicznej" drukTylkoNaGilosz="nie"  contenteditable="false" id="uchwalaradypedagogicznej_1" class="szablon" onClick="DoClick('uchwalaradypedagogicznej_1')" onMouseDown="DoMouseDown('uchwalaradypedagogicznej_1')" onDblClick="DoDblClick('uchwalaradypedagogicznej_1')" style="position:absolute;left:12mm;top:198mm;width:60mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 60mm 6mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr7/uchwala_rady_pedagogicznej"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="kropki" drukTylkoNaGilosz="tak"  contenteditable="false" id="kropki_2" class="szablon" onClick="DoClick('kropki_2')" onMouseDown="DoMouseDown('kropki_2')" onDblClick="DoDblClick('kropki_2')" style="position:absolute;left:12mm;top:199.32mm;width:60mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 60mm 5mm 0mm);">
...................................................................................
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="kropki" drukTylkoNaGilosz="tak"  contenteditable="false" id="kropki_3" class="szablon" onClick="DoClick('kropki_3')" onMouseDown="DoMouseDown('kropki_3')" onDblClick="DoDblClick('kropki_3')" style="position:absolute;left:42mm;top:223mm;width:60mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 60mm 5mm 0mm);">
...................................................................................
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="podpis pola" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_9" class="szablon" onClick="DoClick('tekst_9')" onMouseDown="DoMouseDown('tekst_9')" onDblClick="DoDblClick('tekst_9')" style="position:absolute;left:42mm;top:229mm;width:60mm;height:4mm;font-family:Times New Roman;font-size:8pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:italic;clip:rect(0mm 60mm 4mm 0mm);">
(podpis wychowawcy klasy)
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_10" class="szablon" onClick="DoClick('tekst_10')" onMouseDown="DoMouseDown('tekst_10')" onDblClick="DoDblClick('tekst_10')" style="position:absolute;left:108mm;top:12mm;width:90mm;height:7mm;font-family:Times New Roman;font-size:13pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:bold;font-style:;clip:rect(0mm 90mm 7mm 0mm);">
KLASA VIII
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_11" class="szablon" onClick="DoClick('tekst_11')" onMouseDown="DoMouseDown('tekst_11')" onDblClick="DoDblClick('tekst_11')" style="position:absolute;left:108mm;top:21mm;width:32mm;height:6mm;font-family:Times New Roman;font-size:11pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 32mm 6mm 0mm);">
Nr w dzienniku:
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr8/numer_w_dzienniku" wspolne="nie" opis="Numer w dzienniku" drukTylkoNaGilosz="nie"  contenteditable="false" id="numerwdzienniku_2" class="szablon" onClick="DoClick('numerwdzienniku_2')" onMouseDown="DoMouseDown('numerwdzienniku_2')" onDblClick="DoDblClick('numerwdzienniku_2')" style="position:absolute;left:140mm;top:21mm;width:20mm;height:6mm;font-family:Times New Roman;font-size:11pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 20mm 6mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr8/numer_w_dzienniku"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="kropki" drukTylkoNaGilosz="tak"  contenteditable="false" id="kropki_4" class="szablon" onClick="DoClick('kropki_4')" onMouseDown="DoMouseDown('kropki_4')" onDblClick="DoDblClick('kropki_4')" style="position:absolute;left:140mm;top:22.21mm;width:20mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 20mm 5mm 0mm);">
.................................
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="tabela ocen arkusza" drukTylkoNaGilosz="tak"  contenteditable="false" id="tabela_arkusz_2" class="szablon" onClick="DoClick('tabela_arkusz_2')" onMouseDown="DoMouseDown('tabela_arkusz_2')" onDblClick="DoDblClick('tabela_arkusz_2')" style="position:absolute;left:108mm;top:29mm;width:90mm;height:134mm;font-family:Times New Roman;font-size:12pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 90mm 134mm 0mm);">
<svg width="90mm" height="134mm" viewBox="0 0 90 134"><path d="M0.2 0.2H89.8V133.8H0.2ZM62 0.2V133.8M0.2 8H89.8M0.2 15H89.8M0.2 22H89.8M0.2 29H89.8M0.2 36H89.8M0.2 43H89.8M0.2 50H89.8M0.2 57H89.8M0.2 64H89.8M0.2 71H89.8M0.2 78H89.8M0.2 85H89.8M0.2 92H89.8M0.2 99H89.8M0.2 106H89.8M0.2 113H89.8M0.2 120H89.8M0.2 127H89.8" fill="none" stroke="black" stroke-width="0.3"/></svg>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_12" class="szablon" onClick="DoClick('tekst_12')" onMouseDown="DoMouseDown('tekst_12')" onDblClick="DoDblClick('tekst_12')" style="position:absolute;left:109mm;top:30.5mm;width:60mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:bold;font-style:;clip:rect(0mm 60mm 5mm 0mm);">
Zajęcia edukacyjne
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_13" class="szablon" onClick="DoClick('tekst_13')" onMouseDown="DoMouseDown('tekst_13')" onDblClick="DoDblClick('tekst_13')" style="position:absolute;left:171mm;top:30.5mm;width:26mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:bold;font-style:;clip:rect(0mm 26mm 5mm 0mm);">
Ocena
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr8/przedmiot1" wspolne="nie" opis="Przedmiot 1" drukTylkoNaGilosz="nie"  contenteditable="false" id="przedmiot_17" class="szablon" onClick="DoClick('przedmiot_17')" onMouseDown="DoMouseDown('przedmiot_17')" onDblClick="DoDblClick('przedmiot_17')" style="position:absolute;left:109mm;top:37.7mm;width:60mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 60mm 5.8mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr8/przedmiot1"/>
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr8/ocena1" wspolne="nie" opis="Ocena 1" drukTylkoNaGilosz="nie"  contenteditable="false" id="ocena_17" class="szablon" onClick="DoClick('ocena_17')" onMouseDown="DoMouseDown('ocena_17')" onDblClick="DoDblClick('ocena_17')" style="position:absolute;left:171mm;top:37.7mm;width:26mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 26mm 5.8mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr8/ocena1"/>
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr8/przedmiot2" wspolne="nie" opis="Przedmiot 2" drukTylkoNaGilosz="nie"  contenteditable="false" id="przedmiot_18" class="szablon" onClick="DoClick('przedmiot_18')" onMouseDown="DoMouseDown('przedmiot_18')" onDblClick="DoDblClick('przedmiot_18')" style="position:absolute;left:109mm;top:44.7mm;width:60mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 60mm 5.8mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr8/przedmiot2"/>
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr8/ocena2" wspolne="nie" opis="Ocena 2" drukTylkoNaGilosz="nie"  contenteditable="false" id="ocena_18" class="szablon" onClick="DoClick('ocena_18')" onMouseDown="DoMouseDown('ocena_18')" onDblClick="DoDblClick('ocena_18')" style="position:absolute;left:171mm;top:44.7mm;width:26mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 26mm 5.8mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr8/ocena2"/>
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr8/przedmiot3" wspolne="nie" opis="Przedmiot 3" drukTylkoNaGilosz="nie"  contenteditable="false" id="przedmiot_19" class="szablon" onClick="DoClick('przedmiot_19')" onMouseDown="DoMouseDown('przedmiot_19')" onDblClick="DoDblClick('przedmiot_19')" style="position:absolute;left:109mm;top:51.7mm;width:60mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 60mm 5.8mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr8/przedmiot3"/>
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr8/ocena3" wspolne="nie" opis="Ocena 3" drukTylkoNaGilosz="nie"  contenteditable="false" id="ocena_19" class="szablon" onClick="DoClick('ocena_19')" onMouseDown="DoMouseDown('ocena_19')" onDblClick="DoDblClick('ocena_19')" style="position:absolute;left:171mm;top:51.7mm;width:26mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 26mm 5.8mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr8/ocena3"/>
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr8/przedmiot4" wspolne="nie" opis="Przedmiot 4" drukTylkoNaGilosz="nie"  contenteditable="false" id="przedmiot_20" class="szablon" onClick="DoClick('przedmiot_20')" onMouseDown="DoMouseDown('przedmiot_20')" onDblClick="DoDblClick('przedmiot_20')" style="position:absolute;left:109mm;top:58.7mm;width:60mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 60mm 5.8mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr8/przedmiot4"/>
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr8/ocena4" wspolne="nie" opis="Ocena 4" drukTylkoNaGilosz="nie"  contenteditable="false" id="ocena_20" class="szablon" onClick="DoClick('ocena_20')" onMouseDown="DoMouseDown('ocena_20')" onDblClick="DoDblClick('ocena_20')" style="position:absolute;left:171mm;top:58.7mm;width:26mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 26mm 5.8mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr8/ocena4"/>
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr8/przedmiot5" wspolne="nie" opis="Przedmiot 5" drukTylkoNaGilosz="nie"  contenteditable="false" id="przedmiot_21" class="szablon" onClick="DoClick('przedmiot_21')" onMouseDown="DoMouseDown('przedmiot_21')" onDblClick="DoDblClick('przedmiot_21')" style="position:absolute;left:109mm;top:65.7mm;width:60mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 60mm 5.8mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr8/przedmiot5"/>
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr8/ocena5" wspolne="nie" opis="Ocena 5" drukTylkoNaGilosz="nie"  contenteditable="false" id="ocena_21" class="szablon" onClick="DoClick('ocena_21')" onMouseDown="DoMouseDown('ocena_21')" onDblClick="DoDblClick('ocena_21')" style="position:absolute;left:171mm;top:65.7mm;width:26mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 26mm 5.8mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr8/ocena5"/>
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr8/przedmiot6" wspolne="nie" opis="Przedmiot 6" drukTylkoNaGilosz="nie"  contenteditable="false" id="przedmiot_22" class="szablon" onClick="DoClick('przedmiot_22')" onMouseDown="DoMouseDown('przedmiot_22')" onDblClick="DoDblClick('przedmiot_22')" style="position:absolute;left:109mm;top:72.7mm;width:60mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 60mm 5.8mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr8/przedmiot6"/>
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr8/ocena6" wspolne="nie" opis="Ocena 6" drukTylkoNaGilosz="nie"  contenteditable="false" id="ocena_22" class="szablon" onClick="DoClick('ocena_22')" onMouseDown="DoMouseDown('ocena_22')" onDblClick="DoDblClick('ocena_22')" style="position:absolute;left:171mm;top:72.7mm;width:26mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 26mm 5.8mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr8/ocena6"/>
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr8/przedmiot7" wspolne="nie" opis="Przedmiot 7" drukTylkoNaGilosz="nie"  contenteditable="false" id="przedmiot_23" class="szablon" onClick="DoClick('przedmiot_23')" onMouseDown="DoMouseDown('przedmiot_23')" onDblClick="DoDblClick('przedmiot_23')" style="position:absolute;left:109mm;top:79.7mm;width:60mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 60mm 5.8mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr8/przedmiot7"/>
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr8/ocena7" wspolne="nie" opis="Ocena 7" drukTylkoNaGilosz="nie"  contenteditable="false" id="ocena_23" class="szablon" onClick="DoClick('ocena_23')" onMouseDown="DoMouseDown('ocena_23')" onDblClick="DoDblClick('ocena_23')" style="position:absolute;left:171mm;top:79.7mm;width:26mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 26mm 5.8mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr8/ocena7"/>
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr8/przedmiot8" wspolne="nie" opis="Przedmiot 8" drukTylkoNaGilosz="nie"  contenteditable="false" id="przedmiot_24" class="szablon" onClick="DoClick('przedmiot_24')" onMouseDown="DoMouseDown('przedmiot_24')" onDblClick="DoDblClick('przedmiot_24')" style="position:absolute;left:109mm;top:86.7mm;width:60mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 60mm 5.8mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr8/przedmiot8"/>
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr8/ocena8" wspolne="nie" opis="Ocena 8" drukTylkoNaGilosz="nie"  contenteditable="false" id="ocena_24" class="szablon" onClick="DoClick('ocena_24')" onMouseDown="DoMouseDown('ocena_24')" onDblClick="DoDblClick('ocena_24')" style="position:absolute;left:171mm;top:86.7mm;width:26mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 26mm 5.8mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr8/ocena8"/>
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr8/przedmiot9" wspolne="nie" opis="Przedmiot 9" drukTylkoNaGilosz="nie"  contenteditable="false" id="przedmiot_25" class="szablon" onClick="DoClick('przedmiot_25')" onMouseDown="DoMouseDown('przedmiot_25')" onDblClick="DoDblClick('przedmiot_25')" style="position:absolute;left:109mm;top:93.7mm;width:60mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 60mm 5.8mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr8/przedmiot9"/>
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr8/ocena9" wspolne="nie" opis="Ocena 9" drukTylkoNaGilosz="nie"  contenteditable="false" id="ocena_25" class="szablon" onClick="DoClick('ocena_25')" onMouseDown="DoMouseDown('ocena_25')" onDblClick="DoDblClick('ocena_25')" style="position:absolute;left:171mm;top:93.7mm;width:26mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 26mm 5.8mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr8/ocena9"/>
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr8/przedmiot10" wspolne="nie" opis="Przedmiot 10" drukTylkoNaGilosz="nie"  contenteditable="false" id="przedmiot_26" class="szablon" onClick="DoClick('przedmiot_26')" onMouseDown="DoMouseDown('przedmiot_26')" onDblClick="DoDblClick('przedmiot_26')" style="position:absolute;left:109mm;top:100.7mm;width:60mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 60mm 5.8mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr8/przedmiot10"/>
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr8/ocena10" wspolne="nie" opis="Ocena 10" drukTylkoNaGilosz="nie"  contenteditable="false" id="ocena_26" class="szablon" onClick="DoClick('ocena_26')" onMouseDown="DoMouseDown('ocena_26')" onDblClick="DoDblClick('ocena_26')" style="position:absolute;left:171mm;top:100.7mm;width:26mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 26mm 5.8mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr8/ocena10"/>
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr8/przedmiot11" wspolne="nie" opis="Przedmiot 11" drukTylkoNaGilosz="nie"  contenteditable="false" id="przedmiot_27" class="szablon" onClick="DoClick('przedmiot_27')" onMouseDown="DoMouseDown('przedmiot_27')" onDblClick="DoDblClick('przedmiot_27')" style="position:absolute;left:109mm;top:107.7mm;width:60mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 60mm 5.8mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr8/przedmiot11"/>
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr8/ocena11" wspolne="nie" opis="Ocena 11" drukTylkoNaGilosz="nie"  contenteditable="false" id="ocena_27" class="szablon" onClick="DoClick('ocena_27')" onMouseDown="DoMouseDown('ocena_27')" onDblClick="DoDblClick('ocena_27')" style="position:absolute;left:171mm;top:107.7mm;width:26mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 26mm 5.8mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr8/ocena11"/>
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr8/przedmiot12" wspolne="nie" opis="Przedmiot 12" drukTylkoNaGilosz="nie"  contenteditable="false" id="przedmiot_28" class="szablon" onClick="DoClick('przedmiot_28')" onMouseDown="DoMouseDown('przedmiot_28')" onDblClick="DoDblClick('przedmiot_28')" style="position:absolute;left:109mm;top:114.7mm;width:60mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 60mm 5.8mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr8/przedmiot12"/>
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr8/ocena12" wspolne="nie" opis="Ocena 12" drukTylkoNaGilosz="nie"  contenteditable="false" id="ocena_28" class="szablon" onClick="DoClick('ocena_28')" onMouseDown="DoMouseDown('ocena_28')" onDblClick="DoDblClick('ocena_28')" style="position:absolute;left:171mm;top:114.7mm;width:26mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 26mm 5.8mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr8/ocena12"/>
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr8/przedmiot13" wspolne="nie" opis="Przedmiot 13" drukTylkoNaGilosz="nie"  contenteditable="false" id="przedmiot_29" class="szablon" onClick="DoClick('przedmiot_29')" onMouseDown="DoMouseDown('przedmiot_29')" onDblClick="DoDblClick('przedmiot_29')" style="position:absolute;left:109mm;top:121.7mm;width:60mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 60mm 5.8mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr8/przedmiot13"/>
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr8/ocena13" wspolne="nie" opis="Ocena 13" drukTylkoNaGilosz="nie"  contenteditable="false" id="ocena_29" class="szablon" onClick="DoClick('ocena_29')" onMouseDown="DoMouseDown('ocena_29')" onDblClick="DoDblClick('ocena_29')" style="position:absolute;left:171mm;top:121.7mm;width:26mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 26mm 5.8mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr8/ocena13"/>
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr8/przedmiot14" wspolne="nie" opis="Przedmiot 14" drukTylkoNaGilosz="nie"  contenteditable="false" id="przedmiot_30" class="szablon" onClick="DoClick('przedmiot_30')" onMouseDown="DoMouseDown('przedmiot_30')" onDblClick="DoDblClick('przedmiot_30')" style="position:absolute;left:109mm;top:128.7mm;width:60mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 60mm 5.8mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr8/przedmiot14"/>
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr8/ocena14" wspolne="nie" opis="Ocena 14" drukTylkoNaGilosz="nie"  contenteditable="false" id="ocena_30" class="szablon" onClick="DoClick('ocena_30')" onMouseDown="DoMouseDown('ocena_30')" onDblClick="DoDblClick('ocena_30')" style="position:absolute;left:171mm;top:128.7mm;width:26mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 26mm 5.8mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr8/ocena14"/>
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr8/przedmiot15" wspolne="nie" opis="Przedmiot 15" drukTylkoNaGilosz="nie"  contenteditable="false" id="przedmiot_31" class="szablon" onClick="DoClick('przedmiot_31')" onMouseDown="DoMouseDown('przedmiot_31')" onDblClick="DoDblClick('przedmiot_31')" style="position:absolute;left:109mm;top:135.7mm;width:60mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 60mm 5.8mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr8/przedmiot15"/>
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr8/ocena15" wspolne="nie" opis="Ocena 15" drukTylkoNaGilosz="nie"  contenteditable="false" id="ocena_31" class="szablon" onClick="DoClick('ocena_31')" onMouseDown="DoMouseDown('ocena_31')" onDblClick="DoDblClick('ocena_31')" style="position:absolute;left:171mm;top:135.7mm;width:26mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 26mm 5.8mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr8/ocena15"/>
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr8/przedmiot16" wspolne="nie" opis="Przedmiot 16" drukTylkoNaGilosz="nie"  contenteditable="false" id="przedmiot_32" class="szablon" onClick="DoClick('przedmiot_32')" onMouseDown="DoMouseDown('przedmiot_32')" onDblClick="DoDblClick('przedmiot_32')" style="position:absolute;left:109mm;top:142.7mm;width:60mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 60mm 5.8mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr8/przedmiot16"/>
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr8/ocena16" wspolne="nie" opis="Ocena 16" drukTylkoNaGilosz="nie"  contenteditable="false" id="ocena_32" class="szablon" onClick="DoClick('ocena_32')" onMouseDown="DoMouseDown('ocena_32')" onDblClick="DoDblClick('ocena_32')" style="position:absolute;left:171mm;top:142.7mm;width:26mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 26mm 5.8mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr8/ocena16"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_14" class="szablon" onClick="DoClick('tekst_14')" onMouseDown="DoMouseDown('tekst_14')" onDblClick="DoDblClick('tekst_14')" style="position:absolute;left:109mm;top:149.7mm;width:60mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 60mm 5.8mm 0mm);">
Religia / etyka
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr8/ocena_religia" wspolne="nie" opis="Ocena z religii lub etyki" drukTylkoNaGilosz="nie"  contenteditable="false" id="ocenareligia_2" class="szablon" onClick="DoClick('ocenareligia_2')" onMouseDown="DoMouseDown('ocenareligia_2')" onDblClick="DoDblClick('ocenareligia_2')" style="position:absolute;left:171mm;top:149.7mm;width:26mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 26mm 5.8mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr8/ocena_religia"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_15" class="szablon" onClick="DoClick('tekst_15')" onMouseDown="DoMouseDown('tekst_15')" onDblClick="DoDblClick('tekst_15')" style="position:absolute;left:109mm;top:156.7mm;width:60mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:bold;font-style:;clip:rect(0mm 60mm 5.8mm 0mm);">
Zachowanie
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr8/ocena_zachowanie" wspolne="nie" opis="Ocena zachowania" drukTylkoNaGilosz="nie"  contenteditable="false" id="ocenazachowanie_2" class="szablon" onClick="DoClick('ocenazachowanie_2')" onMouseDown="DoMouseDown('ocenazachowanie_2')" onDblClick="DoDblClick('ocenazachowanie_2')" style="position:absolute;left:171mm;top:156.7mm;width:26mm;height:5.8mm;font-family:Times New Roman;font-size:11pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:bold;font-style:;clip:rect(0mm 26mm 5.8mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr8/ocena_zachowanie"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_16" class="szablon" onClick="DoClick('tekst_16')" onMouseDown="DoMouseDown('tekst_16')" onDblClick="DoDblClick('tekst_16')" style="position:absolute;left:108mm;top:167mm;width:90mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:italic;clip:rect(0mm 90mm 5mm 0mm);">
Szczególne osiągnięcia:
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr8/szczegolne_osiagniecia" wspolne="nie" opis="Szczególne osiągnięcia" drukTylkoNaGilosz="nie"  contenteditable="false" id="szczegolneosiagniecia_2" class="szablon" onClick="DoClick('szczegolneosiagniecia_2')" onMouseDown="DoMouseDown('szczegolneosiagniecia_2')" onDblClick="DoDblClick('szczegolneosiagniecia_2')" style="position:absolute;left:108mm;top:172mm;width:90mm;height:18mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;line-height:13pt;text-decoration:;font-weight:;font-style:;clip:rect(0mm 90mm 18mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr8/szczegolne_osiagniecia"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_17" class="szablon" onClick="DoClick('tekst_17')" onMouseDown="DoMouseDown('tekst_17')" onDblClick="DoDblClick('tekst_17')" style="position:absolute;left:108mm;top:193mm;width:90mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:italic;clip:rect(0mm 90mm 5mm 0mm);">
Data uchwały rady pedagogicznej:
</DIV>
<DIV source="xml" wartosc="./uczen/arkusz_ocen/semestr8/uchwala_rady_pedagogicznej" wspolne="klasa" opis="Data uchwały rady pedagogicznej" drukTylkoNaGilosz="nie"  contenteditable="false" id="uchwalaradypedagogicznej_2" class="szablon" onClick="DoClick('uchwalaradypedagogicznej_2')" onMouseDown="DoMouseDown('uchwalaradypedagogicznej_2')" onDblClick="DoDblClick('uchwalaradypedagogicznej_2')" style="position:absolute;left:108mm;top:198mm;width:60mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 60mm 6mm 0mm);">
<xsl:value-of select="./uczen/arkusz_ocen/semestr8/uchwala_rady_pedagogicznej"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="kropki" drukTylkoNaGilosz="tak"  contenteditable="false" id="kropki_5" class="szablon" onClick="DoClick('kropki_5')" onMouseDown="DoMouseDown('kropki_5')" onDblClick="DoDblClick('kropki_5')" style="position:absolute;left:108mm;top:199.32mm;width:60mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 60mm 5mm 0mm);">
...................................................................................
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="kropki" drukTylkoNaGilosz="tak"  contenteditable="false" id="kropki_6" class="szablon" onClick="DoClick('kropki_6')" onMouseDown="DoMouseDown('kropki_6')" onDblClick="DoDblClick('kropki_6')" style="position:absolute;left:138mm;top:223mm;width:60mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 60mm 5mm 0mm);">
...................................................................................
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="podpis pola" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_18" class="szablon" onClick="DoClick('tekst_18')" onMouseDown="DoMouseDown('tekst_18')" onDblClick="DoDblClick('tekst_18')" style="position:absolute;left:138mm;top:229mm;width:60mm;height:4mm;font-family:Times New Roman;font-size:8pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:italic;clip:rect(0mm 60mm 4mm 0mm);">
(podpis wychowawcy klasy)
</DIV>
        </BODY>
</HTML>
</xsl:template>
</xsl:stylesheet>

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
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_1" class="szablon" onClick="DoClick('tekst_1')" onMouseDown="DoMouseDown('tekst_1')" onDblClick="DoDblClick('tekst_1')" style="position:absolute;left:20mm;top:14mm;width:170mm;height:7mm;font-family:Times New Roman;font-size:13pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:bold;font-style:;clip:rect(0mm 170mm 7mm 0mm);">
OCENY KLASYFIKACYJNE
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="podpis pola" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_2" class="szablon" onClick="DoClick('tekst_2')" onMouseDown="DoMouseDown('tekst_2')" onDblClick="DoDblClick('tekst_2')" style="position:absolute;left:20mm;top:22mm;width:105mm;height:4mm;font-family:Times New Roman;font-size:8pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:italic;clip:rect(0mm 105mm 4mm 0mm);">
zajęcia edukacyjne
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="podpis pola" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_3" class="szablon" onClick="DoClick('tekst_3')" onMouseDown="DoMouseDown('tekst_3')" onDblClick="DoDblClick('tekst_3')" style="position:absolute;left:130mm;top:22mm;width:60mm;height:4mm;font-family:Times New Roman;font-size:8pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:italic;clip:rect(0mm 60mm 4mm 0mm);">
ocena
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="kropki" drukTylkoNaGilosz="tak"  contenteditable="false" id="kropki_1" class="szablon" onClick="DoClick('kropki_1')" onMouseDown="DoMouseDown('kropki_1')" onDblClick="DoDblClick('kropki_1')" style="position:absolute;left:20mm;top:29.4mm;width:170mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 170mm 5mm 0mm);">
............................................................................................................................................................................................................................
</DIV>
<DIV source="xml" wartosc="./uczen/oceny/przedmiot1" wspolne="nie" opis="Przedmiot 1" drukTylkoNaGilosz="nie"  contenteditable="false" id="przedmiot_1" class="szablon" onClick="DoClick('przedmiot_1')" onMouseDown="DoMouseDown('przedmiot_1')" onDblClick="DoDblClick('przedmiot_1')" style="position:absolute;left:20mm;top:28mm;width:105mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 105mm 6mm 0mm);">
<xsl:value-of select="./uczen/oceny/przedmiot1"/>
</DIV>
<DIV source="xml" wartosc="./uczen/oceny/ocena1" wspolne="nie" opis="Ocena 1" drukTylkoNaGilosz="nie"  contenteditable="false" id="ocena_1" class="szablon" onClick="DoClick('ocena_1')" onMouseDown="DoMouseDown('ocena_1')" onDblClick="DoDblClick('ocena_1')" style="position:absolute;left:130mm;top:28mm;width:60mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 60mm 6mm 0mm);">
<xsl:value-of select="./uczen/oceny/ocena1"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="kropki" drukTylkoNaGilosz="tak"  contenteditable="false" id="kropki_2" class="szablon" onClick="DoClick('kropki_2')" onMouseDown="DoMouseDown('kropki_2')" onDblClick="DoDblClick('kropki_2')" style="position:absolute;left:20mm;top:37.4mm;width:170mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 170mm 5mm 0mm);">
............................................................................................................................................................................................................................
</DIV>
<DIV source="xml" wartosc="./uczen/oceny/przedmiot2" wspolne="nie" opis="Przedmiot 2" drukTylkoNaGilosz="nie"  contenteditable="false" id="przedmiot_2" class="szablon" onClick="DoClick('przedmiot_2')" onMouseDown="DoMouseDown('przedmiot_2')" onDblClick="DoDblClick('przedmiot_2')" style="position:absolute;left:20mm;top:36mm;width:105mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 105mm 6mm 0mm);">
<xsl:value-of select="./uczen/oceny/przedmiot2"/>
</DIV>
<DIV source="xml" wartosc="./uczen/oceny/ocena2" wspolne="nie" opis="Ocena 2" drukTylkoNaGilosz="nie"  contenteditable="false" id="ocena_2" class="szablon" onClick="DoClick('ocena_2')" onMouseDown="DoMouseDown('ocena_2')" onDblClick="DoDblClick('ocena_2')" style="position:absolute;left:130mm;top:36mm;width:60mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 60mm 6mm 0mm);">
<xsl:value-of select="./uczen/oceny/ocena2"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="kropki" drukTylkoNaGilosz="tak"  contenteditable="false" id="kropki_3" class="szablon" onClick="DoClick('kropki_3')" onMouseDown="DoMouseDown('kropki_3')" onDblClick="DoDblClick('kropki_3')" style="position:absolute;left:20mm;top:45.4mm;width:170mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 170mm 5mm 0mm);">
............................................................................................................................................................................................................................
</DIV>
<DIV source="xml" wartosc="./uczen/oceny/przedmiot3" wspolne="nie" opis="Przedmiot 3" drukTylkoNaGilosz="nie"  contenteditable="false" id="przedmiot_3" class="szablon" onClick="DoClick('przedmiot_3')" onMouseDown="DoMouseDown('przedmiot_3')" onDblClick="DoDblClick('przedmiot_3')" style="position:absolute;left:20mm;top:44mm;width:105mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 105mm 6mm 0mm);">
<xsl:value-of select="./uczen/oceny/przedmiot3"/>
</DIV>
<DIV source="xml" wartosc="./uczen/oceny/ocena3" wspolne="nie" opis="Ocena 3" drukTylkoNaGilosz="nie"  contenteditable="false" id="ocena_3" class="szablon" onClick="DoClick('ocena_3')" onMouseDown="DoMouseDown('ocena_3')" onDblClick="DoDblClick('ocena_3')" style="position:absolute;left:130mm;top:44mm;width:60mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 60mm 6mm 0mm);">
<xsl:value-of select="./uczen/oceny/ocena3"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="kropki" drukTylkoNaGilosz="tak"  contenteditable="false" id="kropki_4" class="szablon" onClick="DoClick('kropki_4')" onMouseDown="DoMouseDown('kropki_4')" onDblClick="DoDblClick('kropki_4')" style="position:absolute;left:20mm;top:53.4mm;width:170mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 170mm 5mm 0mm);">
............................................................................................................................................................................................................................
</DIV>
<DIV source="xml" wartosc="./uczen/oceny/przedmiot4" wspolne="nie" opis="Przedmiot 4" drukTylkoNaGilosz="nie"  contenteditable="false" id="przedmiot_4" class="szablon" onClick="DoClick('przedmiot_4')" onMouseDown="DoMouseDown('przedmiot_4')" onDblClick="DoDblClick('przedmiot_4')" style="position:absolute;left:20mm;top:52mm;width:105mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 105mm 6mm 0mm);">
<xsl:value-of select="./uczen/oceny/przedmiot4"/>
</DIV>
<DIV source="xml" wartosc="./uczen/oceny/ocena4" wspolne="nie" opis="Ocena 4" drukTylkoNaGilosz="nie"  contenteditable="false" id="ocena_4" class="szablon" onClick="DoClick('ocena_4')" onMouseDown="DoMouseDown('ocena_4')" onDblClick="DoDblClick('ocena_4')" style="position:absolute;left:130mm;top:52mm;width:60mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 60mm 6mm 0mm);">
<xsl:value-of select="./uczen/oceny/ocena4"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="kropki" drukTylkoNaGilosz="tak"  contenteditable="false" id="kropki_5" class="szablon" onClick="DoClick('kropki_5')" onMouseDown="DoMouseDown('kropki_5')" onDblClick="DoDblClick('kropki_5')" style="position:absolute;left:20mm;top:61.4mm;width:170mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 170mm 5mm 0mm);">
............................................................................................................................................................................................................................
</DIV>
<DIV source="xml" wartosc="./uczen/oceny/przedmiot5" wspolne="nie" opis="Przedmiot 5" drukTylkoNaGilosz="nie"  contenteditable="false" id="przedmiot_5" class="szablon" onClick="DoClick('przedmiot_5')" onMouseDown="DoMouseDown('przedmiot_5')" onDblClick="DoDblClick('przedmiot_5')" style="position:absolute;left:20mm;top:60mm;width:105mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 105mm 6mm 0mm);">
<xsl:value-of select="./uczen/oceny/przedmiot5"/>
</DIV>
<DIV source="xml" wartosc="./uczen/oceny/ocena5" wspolne="nie" opis="Ocena 5" drukTylkoNaGilosz="nie"  contenteditable="false" id="ocena_5" class="szablon" onClick="DoClick('ocena_5')" onMouseDown="DoMouseDown('ocena_5')" onDblClick="DoDblClick('ocena_5')" style="position:absolute;left:130mm;top:60mm;width:60mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 60mm 6mm 0mm);">
<xsl:value-of select="./uczen/oceny/ocena5"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="kropki" drukTylkoNaGilosz="tak"  contenteditable="false" id="kropki_6" class="szablon" onClick="DoClick('kropki_6')" onMouseDown="DoMouseDown('kropki_6')" onDblClick="DoDblClick('kropki_6')" style="position:absolute;left:20mm;top:69.4mm;width:170mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 170mm 5mm 0mm);">
............................................................................................................................................................................................................................
</DIV>
<DIV source="xml" wartosc="./uczen/oceny/przedmiot6" wspolne="nie" opis="Przedmiot 6" drukTylkoNaGilosz="nie"  contenteditable="false" id="przedmiot_6" class="szablon" onClick="DoClick('przedmiot_6')" onMouseDown="DoMouseDown('przedmiot_6')" onDblClick="DoDblClick('przedmiot_6')" style="position:absolute;left:20mm;top:68mm;width:105mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 105mm 6mm 0mm);">
<xsl:value-of select="./uczen/oceny/przedmiot6"/>
</DIV>
<DIV source="xml" wartosc="./uczen/oceny/ocena6" wspolne="nie" opis="Ocena 6" drukTylkoNaGilosz="nie"  contenteditable="false" id="ocena_6" class="szablon" onClick="DoClick('ocena_6')" onMouseDown="DoMouseDown('ocena_6')" onDblClick="DoDblClick('ocena_6')" style="position:absolute;left:130mm;top:68mm;width:60mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 60mm 6mm 0mm);">
<xsl:value-of select="./uczen/oceny/ocena6"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="kropki" drukTylkoNaGilosz="tak"  contenteditable="false" id="kropki_7" class="szablon" onClick="DoClick('kropki_7')" onMouseDown="DoMouseDown('kropki_7')" onDblClick="DoDblClick('kropki_7')" style="position:absolute;left:20mm;top:77.4mm;width:170mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 170mm 5mm 0mm);">
............................................................................................................................................................................................................................
</DIV>
<DIV source="xml" wartosc="./uczen/oceny/przedmiot7" wspolne="nie" opis="Przedmiot 7" drukTylkoNaGilosz="nie"  contenteditable="false" id="przedmiot_7" class="szablon" onClick="DoClick('przedmiot_7')" onMouseDown="DoMouseDown('przedmiot_7')" onDblClick="DoDblClick('przedmiot_7')" style="position:absolute;left:20mm;top:76mm;width:105mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 105mm 6mm 0mm);">
<xsl:value-of select="./uczen/oceny/przedmiot7"/>
</DIV>
<DIV source="xml" wartosc="./uczen/oceny/ocena7" wspolne="nie" opis="Ocena 7" drukTylkoNaGilosz="nie"  contenteditable="false" id="ocena_7" class="szablon" onClick="DoClick('ocena_7')" onMouseDown="DoMouseDown('ocena_7')" onDblClick="DoDblClick('ocena_7')" style="position:absolute;left:130mm;top:76mm;width:60mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 60mm 6mm 0mm);">
<xsl:value-of select="./uczen/oceny/ocena7"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="kropki" drukTylkoNaGilosz="tak"  contenteditable="false" id="kropki_8" class="szablon" onClick="DoClick('kropki_8')" onMouseDown="DoMouseDown('kropki_8')" onDblClick="DoDblClick('kropki_8')" style="position:absolute;left:20mm;top:85.4mm;width:170mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 170mm 5mm 0mm);">
............................................................................................................................................................................................................................
</DIV>
<DIV source="xml" wartosc="./uczen/oceny/przedmiot8" wspolne="nie" opis="Przedmiot 8" drukTylkoNaGilosz="nie"  contenteditable="false" id="przedmiot_8" class="szablon" onClick="DoClick('przedmiot_8')" onMouseDown="DoMouseDown('przedmiot_8')" onDblClick="DoDblClick('przedmiot_8')" style="position:absolute;left:20mm;top:84mm;width:105mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 105mm 6mm 0mm);">
<xsl:value-of select="./uczen/oceny/przedmiot8"/>
</DIV>
<DIV source="xml" wartosc="./uczen/oceny/ocena8" wspolne="nie" opis="Ocena 8" drukTylkoNaGilosz="nie"  contenteditable="false" id="ocena_8" class="szablon" onClick="DoClick('ocena_8')" onMouseDown="DoMouseDown('ocena_8')" onDblClick="DoDblClick('ocena_8')" style="position:absolute;left:130mm;top:84mm;width:60mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 60mm 6mm 0mm);">
<xsl:value-of select="./uczen/oceny/ocena8"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="kropki" drukTylkoNaGilosz="tak"  contenteditable="false" id="kropki_9" class="szablon" onClick="DoClick('kropki_9')" onMouseDown="DoMouseDown('kropki_9')" onDblClick="DoDblClick('kropki_9')" style="position:absolute;left:20mm;top:93.4mm;width:170mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 170mm 5mm 0mm);">
............................................................................................................................................................................................................................
</DIV>
<DIV source="xml" wartosc="./uczen/oceny/przedmiot9" wspolne="nie" opis="Przedmiot 9" drukTylkoNaGilosz="nie"  contenteditable="false" id="przedmiot_9" class="szablon" onClick="DoClick('przedmiot_9')" onMouseDown="DoMouseDown('przedmiot_9')" onDblClick="DoDblClick('przedmiot_9')" style="position:absolute;left:20mm;top:92mm;width:105mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 105mm 6mm 0mm);">
<xsl:value-of select="./uczen/oceny/przedmiot9"/>
</DIV>
<DIV source="xml" wartosc="./uczen/oceny/ocena9" wspolne="nie" opis="Ocena 9" drukTylkoNaGilosz="nie"  contenteditable="false" id="ocena_9" class="szablon" onClick="DoClick('ocena_9')" onMouseDown="DoMouseDown('ocena_9')" onDblClick="DoDblClick('ocena_9')" style="position:absolute;left:130mm;top:92mm;width:60mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 60mm 6mm 0mm);">
<xsl:value-of select="./uczen/oceny/ocena9"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="kropki" drukTylkoNaGilosz="tak"  contenteditable="false" id="kropki_10" class="szablon" onClick="DoClick('kropki_10')" onMouseDown="DoMouseDown('kropki_10')" onDblClick="DoDblClick('kropki_10')" style="position:absolute;left:20mm;top:101.4mm;width:170mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 170mm 5mm 0mm);">
............................................................................................................................................................................................................................
</DIV>
<DIV source="xml" wartosc="./uczen/oceny/przedmiot10" wspolne="nie" opis="Przedmiot 10" drukTylkoNaGilosz="nie"  contenteditable="false" id="przedmiot_10" class="szablon" onClick="DoClick('przedmiot_10')" onMouseDown="DoMouseDown('przedmiot_10')" onDblClick="DoDblClick('przedmiot_10')" style="position:absolute;left:20mm;top:100mm;width:105mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 105mm 6mm 0mm);">
<xsl:value-of select="./uczen/oceny/przedmiot10"/>
</DIV>
<DIV source="xml" wartosc="./uczen/oceny/ocena10" wspolne="nie" opis="Ocena 10" drukTylkoNaGilosz="nie"  contenteditable="false" id="ocena_10" class="szablon" onClick="DoClick('ocena_10')" onMouseDown="DoMouseDown('ocena_10')" onDblClick="DoDblClick('ocena_10')" style="position:absolute;left:130mm;top:100mm;width:60mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 60mm 6mm 0mm);">
<xsl:value-of select="./uczen/oceny/ocena10"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="kropki" drukTylkoNaGilosz="tak"  contenteditable="false" id="kropki_11" class="szablon" onClick="DoClick('kropki_11')" onMouseDown="DoMouseDown('kropki_11')" onDblClick="DoDblClick('kropki_11')" style="position:absolute;left:20mm;top:109.4mm;width:170mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 170mm 5mm 0mm);">
............................................................................................................................................................................................................................
</DIV>
<DIV source="xml" wartosc="./uczen/oceny/przedmiot11" wspolne="nie" opis="Przedmiot 11" drukTylkoNaGilosz="nie"  contenteditable="false" id="przedmiot_11" class="szablon" onClick="DoClick('przedmiot_11')" onMouseDown="DoMouseDown('przedmiot_11')" onDblClick="DoDblClick('przedmiot_11')" style="position:absolute;left:20mm;top:108mm;width:105mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 105mm 6mm 0mm);">
<xsl:value-of select="./uczen/oceny/przedmiot11"/>
</DIV>
<DIV source="xml" wartosc="./uczen/oceny/ocena11" wspolne="nie" opis="Ocena 11" drukTylkoNaGilosz="nie"  contenteditable="false" id="ocena_11" class="szablon" onClick="DoClick('ocena_11')" onMouseDown="DoMouseDown('ocena_11')" onDblClick="DoDblClick('ocena_11')" style="position:absolute;left:130mm;top:108mm;width:60mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 60mm 6mm 0mm);">
<xsl:value-of select="./uczen/oceny/ocena11"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="kropki" drukTylkoNaGilosz="tak"  contenteditable="false" id="kropki_12" class="szablon" onClick="DoClick('kropki_12')" onMouseDown="DoMouseDown('kropki_12')" onDblClick="DoDblClick('kropki_12')" style="position:absolute;left:20mm;top:117.4mm;width:170mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 170mm 5mm 0mm);">
............................................................................................................................................................................................................................
</DIV>
<DIV source="xml" wartosc="./uczen/oceny/przedmiot12" wspolne="nie" opis="Przedmiot 12" drukTylkoNaGilosz="nie"  contenteditable="false" id="przedmiot_12" class="szablon" onClick="DoClick('przedmiot_12')" onMouseDown="DoMouseDown('przedmiot_12')" onDblClick="DoDblClick('przedmiot_12')" style="position:absolute;left:20mm;top:116mm;width:105mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 105mm 6mm 0mm);">
<xsl:value-of select="./uczen/oceny/przedmiot12"/>
</DIV>
<DIV source="xml" wartosc="./uczen/oceny/ocena12" wspolne="nie" opis="Ocena 12" drukTylkoNaGilosz="nie"  contenteditable="false" id="ocena_12" class="szablon" onClick="DoClick('ocena_12')" onMouseDown="DoMouseDown('ocena_12')" onDblClick="DoDblClick('ocena_12')" style="position:absolute;left:130mm;top:116mm;width:60mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 60mm 6mm 0mm);">
<xsl:value-of select="./uczen/oceny/ocena12"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="kropki" drukTylkoNaGilosz="tak"  contenteditable="false" id="kropki_13" class="szablon" onClick="DoClick('kropki_13')" onMouseDown="DoMouseDown('kropki_13')" onDblClick="DoDblClick('kropki_13')" style="position:absolute;left:20mm;top:125.4mm;width:170mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 170mm 5mm 0mm);">
............................................................................................................................................................................................................................
</DIV>
<DIV source="xml" wartosc="./uczen/oceny/przedmiot13" wspolne="nie" opis="Przedmiot 13" drukTylkoNaGilosz="nie"  contenteditable="false" id="przedmiot_13" class="szablon" onClick="DoClick('przedmiot_13')" onMouseDown="DoMouseDown('przedmiot_13')" onDblClick="DoDblClick('przedmiot_13')" style="position:absolute;left:20mm;top:124mm;width:105mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 105mm 6mm 0mm);">
<xsl:value-of select="./uczen/oceny/przedmiot13"/>
</DIV>
<DIV source="xml" wartosc="./uczen/oceny/ocena13" wspolne="nie" opis="Ocena 13" drukTylkoNaGilosz="nie"  contenteditable="false" id="ocena_13" class="szablon" onClick="DoClick('ocena_13')" onMouseDown="DoMouseDown('ocena_13')" onDblClick="DoDblClick('ocena_13')" style="position:absolute;left:130mm;top:124mm;width:60mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 60mm 6mm 0mm);">
<xsl:value-of select="./uczen/oceny/ocena13"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="kropki" drukTylkoNaGilosz="tak"  contenteditable="false" id="kropki_14" class="szablon" onClick="DoClick('kropki_14')" onMouseDown="DoMouseDown('kropki_14')" onDblClick="DoDblClick('kropki_14')" style="position:absolute;left:20mm;top:133.4mm;width:170mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 170mm 5mm 0mm);">
............................................................................................................................................................................................................................
</DIV>
<DIV source="xml" wartosc="./uczen/oceny/przedmiot14" wspolne="nie" opis="Przedmiot 14" drukTylkoNaGilosz="nie"  contenteditable="false" id="przedmiot_14" class="szablon" onClick="DoClick('przedmiot_14')" onMouseDown="DoMouseDown('przedmiot_14')" onDblClick="DoDblClick('przedmiot_14')" style="position:absolute;left:20mm;top:132mm;width:105mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 105mm 6mm 0mm);">
<xsl:value-of select="./uczen/oceny/przedmiot14"/>
</DIV>
<DIV source="xml" wartosc="./uczen/oceny/ocena14" wspolne="nie" opis="Ocena 14" drukTylkoNaGilosz="nie"  contenteditable="false" id="ocena_14" class="szablon" onClick="DoClick('ocena_14')" onMouseDown="DoMouseDown('ocena_14')" onDblClick="DoDblClick('ocena_14')" style="position:absolute;left:130mm;top:132mm;width:60mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 60mm 6mm 0mm);">
<xsl:value-of select="./uczen/oceny/ocena14"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="podpis pola" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_4" class="szablon" onClick="DoClick('tekst_4')" onMouseDown="DoMouseDown('tekst_4')" onDblClick="DoDblClick('tekst_4')" style="position:absolute;left:20mm;top:141mm;width:105mm;height:4mm;font-family:Times New Roman;font-size:8pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:italic;clip:rect(0mm 105mm 4mm 0mm);">
zajęcia dodatkowe
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="kropki" drukTylkoNaGilosz="tak"  contenteditable="false" id="kropki_15" class="szablon" onClick="DoClick('kropki_15')" onMouseDown="DoMouseDown('kropki_15')" onDblClick="DoDblClick('kropki_15')" style="position:absolute;left:20mm;top:147.4mm;width:170mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 170mm 5mm 0mm);">
............................................................................................................................................................................................................................
</DIV>
<DIV source="xml" wartosc="./uczen/oceny/zajecia_dodatkowe1" wspolne="nie" opis="Zajęcia dodatkowe 1" drukTylkoNaGilosz="nie"  contenteditable="false" id="zajeciadodatkowe_1" class="szablon" onClick="DoClick('zajeciadodatkowe_1')" onMouseDown="DoMouseDown('zajeciadodatkowe_1')" onDblClick="DoDblClick('zajeciadodatkowe_1')" style="position:absolute;left:20mm;top:146mm;width:105mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 105mm 6mm 0mm);">
<xsl:value-of select="./uczen/oceny/zajecia_dodatkowe1"/>
</DIV>
<DIV source="xml" wartosc="./uczen/oceny/zajecia_dodatkowe_ocena1" wspolne="nie" opis="Ocena z zajęć dodatkowych 1" drukTylkoNaGilosz="nie"  contenteditable="false" id="zajeciadodatkoweocena_1" class="szablon" onClick="DoClick('zajeciadodatkoweocena_1')" onMouseDown="DoMouseDown('zajeciadodatkoweocena_1')" onDblClick="DoDblClick('zajeciadodatkoweocena_1')" style="position:absolute;left:130mm;top:146mm;width:60mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 60mm 6mm 0mm);">
<xsl:value-of select="./uczen/oceny/zajecia_dodatkowe_ocena1"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="kropki" drukTylkoNaGilosz="tak"  contenteditable="false" id="kropki_16" class="szablon" onClick="DoClick('kropki_16')" onMouseDown="DoMouseDown('kropki_16')" onDblClick="DoDblClick('kropki_16')" style="position:absolute;left:20mm;top:155.4mm;width:170mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 170mm 5mm 0mm);">
............................................................................................................................................................................................................................
</DIV>
<DIV source="xml" wartosc="./uczen/oceny/zajecia_dodatkowe2" wspolne="nie" opis="Zajęcia dodatkowe 2" drukTylkoNaGilosz="nie"  contenteditable="false" id="zajeciadodatkowe_2" class="szablon" onClick="DoClick('zajeciadodatkowe_2')" onMouseDown="DoMouseDown('zajeciadodatkowe_2')" onDblClick="DoDblClick('zajeciadodatkowe_2')" style="position:absolute;left:20mm;top:154mm;width:105mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 105mm 6mm 0mm);">
<xsl:value-of select="./uczen/oceny/zajecia_dodatkowe2"/>
</DIV>
<DIV source="xml" wartosc="./uczen/oceny/zajecia_dodatkowe_ocena2" wspolne="nie" opis="Ocena z zajęć dodatkowych 2" drukTylkoNaGilosz="nie"  contenteditable="false" id="zajeciadodatkoweocena_2" class="szablon" onClick="DoClick('zajeciadodatkoweocena_2')" onMouseDown="DoMouseDown('zajeciadodatkoweocena_2')" onDblClick="DoDblClick('zajeciadodatkoweocena_2')" style="position:absolute;left:130mm;top:154mm;width:60mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 60mm 6mm 0mm);">
<xsl:value-of select="./uczen/oceny/zajecia_dodatkowe_ocena2"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_5" class="szablon" onClick="DoClick('tekst_5')" onMouseDown="DoMouseDown('tekst_5')" onDblClick="DoDblClick('tekst_5')" style="position:absolute;left:20mm;top:164mm;width:105mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 105mm 6mm 0mm);">
Religia / etyka
</DIV>
<DIV source="xml" wartosc="./uczen/oceny/ocena_religia" wspolne="nie" opis="Ocena z religii lub etyki" drukTylkoNaGilosz="nie"  contenteditable="false" id="ocenareligia_1" class="szablon" onClick="DoClick('ocenareligia_1')" onMouseDown="DoMouseDown('ocenareligia_1')" onDblClick="DoDblClick('ocenareligia_1')" style="position:absolute;left:130mm;top:164mm;width:60mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 60mm 6mm 0mm);">
<xsl:value-of select="./uczen/oceny/ocena_religia"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="kropki" drukTylkoNaGilosz="tak"  contenteditable="false" id="kropki_17" class="szablon" onClick="DoClick('kropki_17')" onMouseDown="DoMouseDown('kropki_17')" onDblClick="DoDblClick('kropki_17')" style="position:absolute;left:130mm;top:165.32mm;width:60mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 60mm 5mm 0mm);">
...................................................................................
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_6" class="szablon" onClick="DoClick('tekst_6')" onMouseDown="DoMouseDown('tekst_6')" onDblClick="DoDblClick('tekst_6')" style="position:absolute;left:20mm;top:173mm;width:105mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:bold;font-style:;clip:rect(0mm 105mm 6mm 0mm);">
Zachowanie
</DIV>
<DIV source="xml" wartosc="./uczen/oceny/ocena_zachowanie" wspolne="nie" opis="Ocena zachowania" drukTylkoNaGilosz="nie"  contenteditable="false" id="ocenazachowanie_1" class="szablon" onClick="DoClick('ocenazachowanie_1')" onMouseDown="DoMouseDown('ocenazachowanie_1')" onDblClick="DoDblClick('ocenazachowanie_1')" style="position:absolute;left:130mm;top:173mm;width:60mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:bold;font-style:;clip:rect(0mm 60mm 6mm 0mm);">
<xsl:value-of select="./uczen/oceny/ocena_zachowanie"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="kropki" drukTylkoNaGilosz="tak"  contenteditable="false" id="kropki_18" class="szablon" onClick="DoClick('kropki_18')" onMouseDown="DoMouseDown('kropki_18')" onDblClick="DoDblClick('kropki_18')" style="position:absolute;left:130mm;top:174.32mm;width:60mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 60mm 5mm 0mm);">
...................................................................................
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_7" class="szablon" onClick="DoClick('tekst_7')" onMouseDown="DoMouseDown('tekst_7')" onDblClick="DoDblClick('tekst_7')" style="position:absolute;left:20mm;top:185mm;width:170mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:italic;clip:rect(0mm 170mm 5mm 0mm);">
Szczególne osiągnięcia:
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="kropki" drukTylkoNaGilosz="tak"  contenteditable="false" id="kropki_19" class="szablon" onClick="DoClick('kropki_19')" onMouseDown="DoMouseDown('kropki_19')" onDblClick="DoDblClick('kropki_19')" style="position:absolute;left:20mm;top:191.3mm;width:170mm;height:11.99mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;line-height:16pt;text-decoration:;font-weight:;font-style:;clip:rect(0mm 170mm 11.99mm 0mm);">
............................................................................................................................................................................................................................<BR/>............................................................................................................................................................................................................................
</DIV>
<DIV source="xml" wartosc="./uczen/oceny/szczegolne_osiagniecia" wspolne="nie" opis="Szczególne osiągnięcia" drukTylkoNaGilosz="nie"  contenteditable="false" id="szczegolneosiagniecia_1" class="szablon" onClick="DoClick('szczegolneosiagniecia_1')" onMouseDown="DoMouseDown('szczegolneosiagniecia_1')" onDblClick="DoDblClick('szczegolneosiagniecia_1')" style="position:absolute;left:20mm;top:190mm;width:170mm;height:11.99mm;font-family:Times New Roman;font-size:12pt;text-align:justify;text-indent:0mm;line-height:16pt;text-decoration:;font-weight:;font-style:;clip:rect(0mm 170mm 11.99mm 0mm);">
<xsl:value-of select="./uczen/oceny/szczegolne_osiagniecia"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_8" class="szablon" onClick="DoClick('tekst_8')" onMouseDown="DoMouseDown('tekst_8')" onDblClick="DoDblClick('tekst_8')" style="position:absolute;left:20mm;top:203.99mm;width:170mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:italic;clip:rect(0mm 170mm 5mm 0mm);">
Realizowany indywidualny program lub tok nauki:
</DIV>
<DIV source="xml" wartosc="./uczen/oceny/indywidualny_program" wspolne="nie" opis="Indywidualny program lub tok nauki" drukTylkoNaGilosz="nie"  contenteditable="false" id="indywidualnyprogram_1" class="szablon" onClick="DoClick('indywidualnyprogram_1')" onMouseDown="DoMouseDown('indywidualnyprogram_1')" onDblClick="DoDblClick('indywidualnyprogram_1')" style="position:absolute;left:20mm;top:208.99mm;width:170mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 170mm 6mm 0mm);">
<xsl:value-of select="./uczen/oceny/indywidualny_program"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="kropki" drukTylkoNaGilosz="tak"  contenteditable="false" id="kropki_20" class="szablon" onClick="DoClick('kropki_20')" onMouseDown="DoMouseDown('kropki_20')" onDblClick="DoDblClick('kropki_20')" style="position:absolute;left:20mm;top:210.31mm;width:170mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 170mm 5mm 0mm);">
............................................................................................................................................................................................................................
</DIV>
<DIV source="xml" wartosc="./jednostka/miejscowosc_wystawienia" wspolne="jednostka" opis="Miejscowość wystawienia" drukTylkoNaGilosz="nie"  contenteditable="false" id="miejscowoscwystawienia_1" class="szablon" onClick="DoClick('miejscowoscwystawienia_1')" onMouseDown="DoMouseDown('miejscowoscwystawienia_1')" onDblClick="DoDblClick('miejscowoscwystawienia_1')" style="position:absolute;left:20mm;top:232mm;width:60mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 60mm 6mm 0mm);">
<xsl:value-of select="./jednostka/miejscowosc_wystawienia"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="kropki" drukTylkoNaGilosz="tak"  contenteditable="false" id="kropki_21" class="szablon" onClick="DoClick('kropki_21')" onMouseDown="DoMouseDown('kropki_21')" onDblClick="DoDblClick('kropki_21')" style="position:absolute;left:20mm;top:233.32mm;width:60mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 60mm 5mm 0mm);">
...................................................................................
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_9" class="szablon" onClick="DoClick('tekst_9')" onMouseDown="DoMouseDown('tekst_9')" onDblClick="DoDblClick('tekst_9')" style="position:absolute;left:81mm;top:232mm;width:10mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 10mm 6mm 0mm);">
dnia
</DIV>
<DIV source="xml" wartosc="./jednostka/dzien_miesiac_wystawienia" wspolne="jednostka" opis="Dzień i miesiąc wystawienia" drukTylkoNaGilosz="nie"  contenteditable="false" id="dzienmiesiacwystawienia_1" class="szablon" onClick="DoClick('dzienmiesiacwystawienia_1')" onMouseDown="DoMouseDown('dzienmiesiacwystawienia_1')" onDblClick="DoDblClick('dzienmiesiacwystawienia_1')" style="position:absolute;left:92mm;top:232mm;width:40mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 40mm 6mm 0mm);">
<xsl:value-of select="./jednostka/dzien_miesiac_wystawienia"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="kropki" drukTylkoNaGilosz="tak"  contenteditable="false" id="kropki_22" class="szablon" onClick="DoClick('kropki_22')" onMouseDown="DoMouseDown('kropki_22')" onDblClick="DoDblClick('kropki_22')" style="position:absolute;left:92mm;top:233.32mm;width:40mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 40mm 5mm 0mm);">
..........................................................
</DIV>
<DIV source="xml" wartosc="./jednostka/rok_wystawienia" wspolne="jednostka" opis="Rok wystawienia" drukTylkoNaGilosz="nie"  contenteditable="false" id="rokwystawienia_1" class="szablon" onClick="DoClick('rokwystawienia_1')" onMouseDown="DoMouseDown('rokwystawienia_1')" onDblClick="DoDblClick('rokwystawienia_1')" style="position:absolute;left:132mm;top:232mm;width:16mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 16mm 6mm 0mm);">
<xsl:value-of select="./jednostka/rok_wystawienia"/>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="kropki" drukTylkoNaGilosz="tak"  contenteditable="false" id="kropki_23" class="szablon" onClick="DoClick('kropki_23')" onMouseDown="DoMouseDown('kropki_23')" onDblClick="DoDblClick('kropki_23')" style="position:absolute;left:132mm;top:233.32mm;width:16mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 16mm 5mm 0mm);">
............................
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="pole tekstowe" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_10" class="szablon" onClick="DoClick('tekst_10')" onMouseDown="DoMouseDown('tekst_10')" onDblClick="DoDblClick('tekst_10')" style="position:absolute;left:148mm;top:232mm;width:8mm;height:6mm;font-family:Times New Roman;font-size:12pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 8mm 6mm 0mm);">
r.
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="podpis pola" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_11" class="szablon" onClick="DoClick('tekst_11')" onMouseDown="DoMouseDown('tekst_11')" onDblClick="DoDblClick('tekst_11')" style="position:absolute;left:20mm;top:238.5mm;width:60mm;height:4mm;font-family:Times New Roman;font-size:8pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:italic;clip:rect(0mm 60mm 4mm 0mm);">
(miejscowość)
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="podpis pola" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_12" class="szablon" onClick="DoClick('tekst_12')" onMouseDown="DoMouseDown('tekst_12')" onDblClick="DoDblClick('tekst_12')" style="position:absolute;left:92mm;top:238.5mm;width:56mm;height:4mm;font-family:Times New Roman;font-size:8pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:italic;clip:rect(0mm 56mm 4mm 0mm);">
(data wystawienia)
</DIV>
<DIV source="xsl" wartosc="picture" wspolne="nie" opis="miejsce pieczęci" drukTylkoNaGilosz="tak"  contenteditable="false" id="pieczec_1" class="szablon" onClick="DoClick('pieczec_1')" onMouseDown="DoMouseDown('pieczec_1')" onDblClick="DoDblClick('pieczec_1')" style="position:absolute;left:90mm;top:248mm;width:30mm;height:30mm;font-family:Times New Roman;font-size:12pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 30mm 30mm 0mm);">
<IMG src="../../../pictures/pieczec.gif" style="width:30mm;height:30mm;" border="0">
</IMG>
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="kropki" drukTylkoNaGilosz="tak"  contenteditable="false" id="kropki_24" class="szablon" onClick="DoClick('kropki_24')" onMouseDown="DoMouseDown('kropki_24')" onDblClick="DoDblClick('kropki_24')" style="position:absolute;left:20mm;top:268mm;width:60mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 60mm 5mm 0mm);">
...................................................................................
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="podpis pola" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_13" class="szablon" onClick="DoClick('tekst_13')" onMouseDown="DoMouseDown('tekst_13')" onDblClick="DoDblClick('tekst_13')" style="position:absolute;left:20mm;top:274mm;width:60mm;height:4mm;font-family:Times New Roman;font-size:8pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:italic;clip:rect(0mm 60mm 4mm 0mm);">
(podpis wychowawcy klasy)
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="kropki" drukTylkoNaGilosz="tak"  contenteditable="false" id="kropki_25" class="szablon" onClick="DoClick('kropki_25')" onMouseDown="DoMouseDown('kropki_25')" onDblClick="DoDblClick('kropki_25')" style="position:absolute;left:130mm;top:268mm;width:60mm;height:5mm;font-family:Times New Roman;font-size:10pt;text-align:left;text-indent:0mm;text-decoration:;font-weight:;font-style:;clip:rect(0mm 60mm 5mm 0mm);">
...................................................................................
</DIV>
<DIV source="xsl" wartosc="text" wspolne="nie" opis="podpis pola" drukTylkoNaGilosz="tak"  contenteditable="false" id="tekst_14" class="szablon" onClick="DoClick('tekst_14')" onMouseDown="DoMouseDown('tekst_14')" onDblClick="DoDblClick('tekst_14')" style="position:absolute;left:130mm;top:274mm;width:60mm;height:4mm;font-family:Times New Roman;font-size:8pt;text-align:center;text-indent:0mm;text-decoration:;font-weight:;font-style:italic;clip:rect(0mm 60mm 4mm 0mm);">
(pieczęć i podpis dyrektora)
</DIV>
        </BODY>
</HTML>
</xsl:template>
</xsl:stylesheet>

<?xml version="1.0" encoding="UTF-8"?>
<!-- Parts shared by the report layouts: the page style, the header with the institution and the
     date, tables of rows and the bar chart. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">

  <xsl:decimal-format name="pl" decimal-separator="," grouping-separator=" "/>

  <xsl:template name="styl">
    <style>
      @page { size: A4 portrait; margin: 15mm; }
      body { font-family: Arial, "DejaVu Sans", sans-serif; font-size: 10.5pt; color: #000; margin: 0;
             padding: 12mm 15mm; }
      .naglowek { display: flex; justify-content: space-between; border-bottom: 1.5px solid #000;
                  padding-bottom: 2mm; margin-bottom: 6mm; }
      .wlasciciel { font-weight: bold; font-size: 11.5pt; }
      .data { text-align: right; }
      h1 { font-size: 15pt; margin: 0 0 1mm 0; text-align: center; }
      h2 { font-size: 11pt; font-weight: normal; margin: 0 0 5mm 0; text-align: center; }
      table.dane { border-collapse: collapse; width: 100%; margin-bottom: 6mm; }
      table.dane th, table.dane td { border: 1px solid #444; padding: 1.2mm 2mm; vertical-align: top; }
      table.dane th { background: #e4e4e4; text-align: left; }
      td.liczba, th.liczba { text-align: right; white-space: nowrap; }
      td.ocena { white-space: pre-wrap; }
      tr { page-break-inside: avoid; }
      .wykres { margin: 2mm 0 6mm 0; page-break-inside: avoid; }
      .podsumowanie { font-weight: bold; }
      .stopka { margin-top: 10mm; font-size: 9pt; color: #333; }
    </style>
  </xsl:template>

  <xsl:template name="naglowek">
    <xsl:param name="tytul"/>
    <xsl:param name="podtytul"/>
    <div class="naglowek">
      <div>
        <div class="wlasciciel"><xsl:value-of select="/raport/zmienne/nazwaWlasciciela"/></div>
        <div><xsl:value-of select="/raport/zmienne/miejscowoscWlasciciela"/></div>
      </div>
      <div class="data">Data sporządzenia wydruku:<br/><xsl:value-of select="/raport/zmienne/data"/></div>
    </div>
    <h1><xsl:value-of select="$tytul"/></h1>
    <h2><xsl:value-of select="$podtytul"/></h2>
  </xsl:template>

  <!-- Horizontal bars of rows with `nazwa` and `ile`, scaled to the largest value. -->
  <xsl:template name="wykres">
    <xsl:param name="wiersze"/>
    <xsl:param name="wzor" select="'0'"/>
    <xsl:variable name="max">
      <xsl:for-each select="$wiersze">
        <xsl:sort select="ile" data-type="number" order="descending"/>
        <xsl:if test="position() = 1"><xsl:value-of select="ile"/></xsl:if>
      </xsl:for-each>
    </xsl:variable>
    <xsl:variable name="szerokosc" select="330"/>
    <xsl:variable name="wysokosc" select="22"/>
    <svg class="wykres" xmlns="http://www.w3.org/2000/svg" width="640"
         height="{count($wiersze) * $wysokosc + 8}" viewBox="0 0 640 {count($wiersze) * $wysokosc + 8}">
      <xsl:for-each select="$wiersze">
        <xsl:variable name="y" select="(position() - 1) * $wysokosc + 4"/>
        <xsl:variable name="dlugosc">
          <xsl:choose>
            <xsl:when test="number($max) &gt; 0"><xsl:value-of select="ile * $szerokosc div $max"/></xsl:when>
            <xsl:otherwise>0</xsl:otherwise>
          </xsl:choose>
        </xsl:variable>
        <text x="250" y="{$y + 15}" text-anchor="end" font-size="12" font-family="Arial, DejaVu Sans, sans-serif"><xsl:value-of select="nazwa"/></text>
        <rect x="258" y="{$y + 2}" width="{$dlugosc}" height="{$wysokosc - 6}" fill="#3d6fb6"/>
        <text x="{262 + $dlugosc}" y="{$y + 15}" font-size="12" font-family="Arial, DejaVu Sans, sans-serif"><xsl:value-of select="format-number(ile, $wzor, 'pl')"/></text>
      </xsl:for-each>
      <line x1="258" y1="0" x2="258" y2="{count($wiersze) * $wysokosc + 8}" stroke="#000" stroke-width="1"/>
    </svg>
  </xsl:template>

</xsl:stylesheet>

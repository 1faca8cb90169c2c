<?xml version="1.0" encoding="UTF-8"?>
<!-- "Zestawienie średnich w klasie": the students of a class by the band of their average. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:include href="wspolne.xsl"/>
  <xsl:output method="html" encoding="UTF-8" doctype-system="about:legacy-compat"/>

  <xsl:template match="/raport">
    <xsl:variable name="z" select="zmienne"/>
    <html lang="pl">
      <head><title>Zestawienie średnich w klasie</title><xsl:call-template name="styl"/></head>
      <body>
        <xsl:call-template name="naglowek">
          <xsl:with-param name="tytul" select="'Zestawienie średnich w klasie'"/>
          <xsl:with-param name="podtytul" select="concat('Jednostka: ', $z/jednostka, ', klasa: ', $z/klasa)"/>
        </xsl:call-template>
        <table class="dane">
          <tr><th>Średnia</th><th class="liczba">Liczba uczniów</th><th class="liczba">Procent</th></tr>
          <tr><td>średnia piątkowa</td><td class="liczba"><xsl:value-of select="$z/piec"/></td><td class="liczba"><xsl:value-of select="$z/piec_pr"/></td></tr>
          <tr><td>średnia czwórkowa</td><td class="liczba"><xsl:value-of select="$z/cztery"/></td><td class="liczba"><xsl:value-of select="$z/cztery_pr"/></td></tr>
          <tr><td>średnia trójkowa</td><td class="liczba"><xsl:value-of select="$z/trzy"/></td><td class="liczba"><xsl:value-of select="$z/trzy_pr"/></td></tr>
          <tr><td>średnia dwójkowa</td><td class="liczba"><xsl:value-of select="$z/dwa"/></td><td class="liczba"><xsl:value-of select="$z/dwa_pr"/></td></tr>
          <tr class="podsumowanie"><td>Razem</td><td class="liczba"><xsl:value-of select="$z/razem"/></td><td class="liczba"></td></tr>
        </table>
        <xsl:call-template name="wykres">
          <xsl:with-param name="wiersze" select="tabela[@powiazanie = 'frxDB2']/wiersz"/>
        </xsl:call-template>
        <div class="stopka">* zestawienie uwzględnia tylko świadectwa gotowe</div>
      </body>
    </html>
  </xsl:template>
</xsl:stylesheet>

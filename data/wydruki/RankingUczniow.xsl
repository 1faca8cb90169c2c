<?xml version="1.0" encoding="UTF-8"?>
<!-- "Ranking uczniów": the students of a class by average. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:include href="wspolne.xsl"/>
  <xsl:output method="html" encoding="UTF-8" doctype-system="about:legacy-compat"/>

  <xsl:template match="/raport">
    <xsl:variable name="z" select="zmienne"/>
    <html lang="pl">
      <head><title>Ranking uczniów</title><xsl:call-template name="styl"/></head>
      <body>
        <xsl:call-template name="naglowek">
          <xsl:with-param name="tytul" select="'Ranking uczniów'"/>
          <xsl:with-param name="podtytul" select="concat('Jednostka: ', $z/jednostka, ', klasa: ', $z/klasa)"/>
        </xsl:call-template>
        <table class="dane">
          <tr><th class="liczba">Lp.</th><th>Uczeń</th><th class="liczba">Średnia</th><th>Świadectwo</th></tr>
          <xsl:for-each select="tabela[@powiazanie = 'frxDB']/wiersz">
            <tr>
              <td class="liczba"><xsl:value-of select="position()"/>.</td>
              <td><xsl:value-of select="uczen"/></td>
              <td class="liczba"><xsl:value-of select="format-number(srednia, '0,00', 'pl')"/></td>
              <td><xsl:value-of select="swiadectwo"/></td>
            </tr>
          </xsl:for-each>
        </table>
        <xsl:call-template name="wykres">
          <xsl:with-param name="wiersze" select="tabela[@powiazanie = 'frxDB2']/wiersz"/>
          <xsl:with-param name="wzor" select="'0,00'"/>
        </xsl:call-template>
        <div class="stopka">* zestawienie uwzględnia tylko świadectwa gotowe</div>
      </body>
    </html>
  </xsl:template>
</xsl:stylesheet>
